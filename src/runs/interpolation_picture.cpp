/*
 * Draws the interpolation polynomial with its nodes and the run's answers.
 * AddInterpolationPolynomial takes the curve as a function, so the derivative's picture can use it
 * too, while DrawInterpolationPicture passes the run's own method, called for one x at a time.
 */
#include "runs/interpolation_picture.h"

#include "runs/picture_support.h"

using namespace picture_support;

// Reads n nodes from index 1, x in row 0 and y in row 1. `extra` only stretches the view; its
// points are not drawn here.
void AddInterpolationPolynomial(Picture& picture, const NodeTable& table, std::int32_t n,
                                const std::vector<double>& extra, const std::function<double(double)>& p) {
    Range range;
    PlotSeries nodes{"Вузли таблиці", PlotRole::Node, PlotShape::Dots, {}};
    for (std::int32_t i = 1; i <= n; ++i) {
        const double x = static_cast<double>(table[0][static_cast<std::size_t>(i)]);
        nodes.points.push_back({x, static_cast<double>(table[1][static_cast<std::size_t>(i)])});
        range.Take(x);
    }
    // A query beyond the nodes widens the curve to reach it: nodes from 1 to 3 with a query at 5
    // give 1 to 5 before the margin.
    for (double x : extra) range.Take(x);
    const Range view = range.Wider(0.1);
    // The polynomial costs n² per point: fewer samples for a long table.
    picture.Add("Інтерполяційний многочлен", PlotRole::Function, PlotShape::Line,
                SampleCurve(view.lo, view.hi, p, n > 60 ? 100 : kCurveSamples));
    // The nodes join the series after the curve, though they were gathered first to find its
    // range.
    picture.series.push_back(std::move(nodes));
}

void DrawInterpolationPicture(const NodeTable& table, std::int32_t n, InterpolationPicture kind,
                              InterpolationMethod method, const MethodContext& context,
                              const std::vector<double>& queries, const std::vector<double>& values) {
    if (!CollectingPicture() || n < 1) return;
    // The samples are extra calls to the method, so they run in a context apart from the run's
    // own.
    const MethodContext aside = context.Unheard();
    DrawPicture([&](Picture& picture) {
        picture.title = "Інтерполяція";
        AddInterpolationPolynomial(picture, table, n, queries, [&](double x) {
            // The query is passed by address with a count of 1, so it must outlive the call, and
            // the one answer is then at index 0.
            const Extended at = x;
            return static_cast<double>(method({table, n, {&at, 1}}, aside).values.at(0));
        });
        PlotSeries& found = picture.Add("Шукані точки", PlotRole::Result, PlotShape::Dots);
        // Stopping at the shorter list means a query without a value gets neither dot nor label.
        for (std::size_t k = 0; k < queries.size() && k < values.size(); ++k) {
            found.points.push_back({queries[k], values[k]});
            picture.labels.push_back({{queries[k], values[k]}, "P(" + Short(queries[k]) + ") ≈ " + Short(values[k]),
                                      PlotRole::Result});
        }
        if (kind == InterpolationPicture::Newton)
            picture.notes.push_back("Формули Ньютона і Лагранжа дають той самий многочлен через ці вузли.");
    });
}
