/*
 * Draws derivatives as tangents to the interpolation polynomial. The curve and nodes come from
 * AddInterpolationPolynomial, shared with the interpolation picture; the tangents' heights come
 * from the same polynomial and their slopes from the run's derivatives.
 */
#include "runs/differentiation_picture.h"

#include "methods/interpolation.h"
#include "runs/interpolation_picture.h"
#include "runs/picture_support.h"

using namespace picture_support;

void DrawDifferentiationPicture(const NodeTable& table, std::int32_t n, const MethodContext& context,
                                const std::vector<double>& queries, const std::vector<double>& derivatives) {
    if (!CollectingPicture() || n < 1) return;
    // Sampling the curve calls the method once per sample, so these calls get a context apart from
    // the run's own.
    const MethodContext aside = context.Unheard();
    DrawPicture([&](Picture& picture) {
        picture.title = "Похідна як нахил дотичної";
        // The polynomial the derivative is taken of, through every node.
        const auto p = [&](double x) {
            // The method takes its queries as a pointer and a count, so the single x needs a
            // variable of its own that lives through the call.
            const Extended at = x;
            return static_cast<double>(LagrangeMethod({table, n, {&at, 1}}, aside).values.at(0));
        };
        AddInterpolationPolynomial(picture, table, n, queries, p);
        Range range;
        for (std::int32_t i = 1; i <= n; ++i) range.Take(static_cast<double>(table[0][static_cast<std::size_t>(i)]));
        // Half a tangent spans a sixth of the nodes' width: nodes from 1 to 4 give 0.5. The
        // queries do not count here, and a table with no width falls back to 0.5.
        const double half = range.Valid() && range.hi > range.lo ? (range.hi - range.lo) / 6 : 0.5;
        PlotSeries& tangents = picture.Add("Дотичні", PlotRole::Method, PlotShape::Segments);
        PlotSeries& touch = picture.Add("Точки дотику", PlotRole::Result, PlotShape::Dots);
        for (std::size_t k = 0; k < queries.size() && k < derivatives.size(); ++k) {
            const double x = queries[k], y = p(x), d = derivatives[k];
            // Moving `half` sideways changes the height by d·half, which gives the segment exactly
            // the slope d around the touching point.
            tangents.points.insert(tangents.points.end(), {{x - half, y - d * half}, {x + half, y + d * half}});
            touch.points.push_back({x, y});
            picture.labels.push_back({{x, y}, "f′(" + Short(x) + ") ≈ " + Short(d), PlotRole::Result});
        }
    });
}
