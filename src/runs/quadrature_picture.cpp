/*
 * Turns a finished integration into a plot: the sampled curve and the axis come first, then the
 * shapes of the rule laid over them. The cell rules are not replayed from stored nodes; their grid
 * is rebuilt from the interval and the cell count, and f is evaluated again at each node. Monte
 * Carlo instead takes its box and points from the result, since random points cannot be recomputed
 * from the interval. Shapes are gathered into local series split by sign, which are named and
 * moved into the picture only once the drawing loop has ended.
 */
#include "runs/quadrature_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Plural.h"
#include "runs/Picture.h"
#include "runs/picture_support.h"

using namespace picture_support;

namespace {

// Expects lo <= hi and draws over the curve already in the picture. The outline repeats its first
// corner as a fifth point, so the line closes.
void DrawMonteCarlo(Picture& picture, double lo, double hi, const QuadratureResult& result) {
    const double floor = result.box.min, ceiling = result.box.max;
    picture.Add("Прямокутник випробувань", PlotRole::Guide, PlotShape::Line,
                {{lo, floor}, {hi, floor}, {hi, ceiling}, {lo, ceiling}, {lo, floor}});
    // The method's own first points, as it drew them.
    const std::size_t shown = std::min(result.points.size(), kPicturePoints);
    PlotSeries counted{"Точки між кривою і віссю", PlotRole::Positive, PlotShape::Dots, {}};
    PlotSeries other{"Інші точки", PlotRole::Negative, PlotShape::Dots, {}};
    for (std::size_t i = 0; i < shown; ++i) {
        const RandomPoint& point = result.points[i];
        (point.counted ? counted : other).points.push_back({point.x, point.y});
    }
    picture.series.push_back(std::move(counted));
    picture.series.push_back(std::move(other));
    // The note gives the run's full work as the total, not the number of kept points, which may be
    // smaller.
    const std::int64_t all = result.work;
    picture.notes.push_back("Показано " + std::to_string(shown) + " з " + std::to_string(all) + " " +
                            PluralForm(all, "випадкової точки", "випадкових точок", "випадкових точок") + ".");
}

}  // namespace

void DrawQuadraturePicture(const CompiledFormula& f, double a, double b, QuadraturePicture kind,
                           const QuadratureResult& result) {
    if (!CollectingPicture()) return;
    const auto F = [&f](double x) { return f(x); };
    const auto FOrNan = [&f](double x) { return ValueOrNan(f, x); };
    DrawPicture([&](Picture& picture) {
        // The limits may come reversed, so the view uses the sorted pair while the cells below
        // keep the direction from a to b.
        const double lo = std::min(a, b), hi = std::max(a, b);
        const Range view = Range{lo, hi}.Wider(0.03);
        picture.title = "S ≈ " + Short(result.value);
        picture.yTitle = "f(x)";
        picture.Add("f(x)", PlotRole::Function, PlotShape::Line, SampleCurve(view.lo, view.hi, F));
        AddAxis(picture, view.lo, view.hi);
        // With equal limits h would be 0 and each cell would collapse to a vertical line, so only
        // the curve and the axis remain.
        if (a == b) return;
        if (kind == QuadraturePicture::MonteCarlo) return DrawMonteCarlo(picture, lo, hi, result);

        // The cells the run took, or kPictureCells of them when there are too many to see.
        const std::int64_t used = result.cells;
        // A run of 20 cells is drawn as it was, one of 21 is drawn with 16, and a count below 1
        // also falls back to 16, which keeps the division for h valid.
        const std::int64_t cells = used >= 1 && used <= kPictureMostCells ? used : kPictureCells;
        // Negative when a > b: the left end of a cell then means the end nearer to a, as k counts
        // from a.
        const double h = (b - a) / static_cast<double>(cells);
        const auto X = [&](double k) { return a + k * h; };
        PlotSeries above{"", PlotRole::Positive, PlotShape::Polygons, {}};
        PlotSeries below{"", PlotRole::Negative, PlotShape::Polygons, {}};
        PlotSeries samples{"Точки обчислення f", PlotRole::Method, PlotShape::Dots, {}};
        // Appends one polygon to the series of its sign, with a break between polygons so that
        // neighbours are not joined into one outline. A NaN height fails the comparison and lands
        // in `below`.
        const auto cell = [&](std::vector<PlotPoint> corners, double signedHeight) {
            PlotSeries& into = signedHeight >= 0 ? above : below;
            if (!into.points.empty()) into.points.push_back(kPlotBreak);
            into.points.insert(into.points.end(), corners.begin(), corners.end());
        };
        std::string rule;
        if (kind == QuadraturePicture::SimpsonArcs) {
            rule = "Параболи Сімпсона";
            // Cells are taken in pairs, and a last cell without a partner is not drawn.
            for (std::int64_t k = 0; k + 1 < cells; k += 2) {
                const double x0 = X(double(k)), x1 = X(double(k + 1)), x2 = X(double(k + 2));
                const double f0 = FOrNan(x0), f1 = FOrNan(x1), f2 = FOrNan(x2);
                std::vector<PlotPoint> arc{{x0, 0}};
                constexpr int kArcPoints = 16;
                for (int j = 0; j <= kArcPoints; ++j) {
                    const double t = double(j) / kArcPoints;  // the parabola through the three nodes
                    // Lagrange's form with nodes at t = 0, 1/2 and 1, where the weights become (1,
                    // 0, 0), (0, 1, 0) and (0, 0, 1). For f0 = 0, f1 = 1, f2 = 0 it gives 0.75 at
                    // t = 0.25.
                    const double y = f0 * (1 - t) * (1 - 2 * t) + f1 * 4 * t * (1 - t) + f2 * t * (2 * t - 1);
                    arc.push_back({x0 + (x2 - x0) * t, y});
                }
                arc.push_back({x2, 0});
                // Simpson's weighted sum decides the shade of the whole pair, even if the arc
                // crosses the axis: values 1, -1, 1 give -2, so the pair is shaded as negative.
                cell(std::move(arc), f0 + 4 * f1 + f2);
                samples.points.insert(samples.points.end(), {{x0, f0}, {x1, f1}, {x2, f2}});
            }
        } else {
            for (std::int64_t k = 0; k < cells; ++k) {
                const double x0 = X(double(k)), x1 = X(double(k + 1));
                if (kind == QuadraturePicture::Trapezoids) {
                    const double f0 = FOrNan(x0), f1 = FOrNan(x1);
                    cell({{x0, 0}, {x0, f0}, {x1, f1}, {x1, 0}}, f0 + f1);
                    samples.points.push_back({x0, f0});
                    // Neighbouring cells share a node, so each adds its first one and the last
                    // cell closes the row: 4 cells give 5 dots.
                    if (k + 1 == cells) samples.points.push_back({x1, f1});
                    continue;
                }
                const double at = kind == QuadraturePicture::LeftCells    ? x0
                                  : kind == QuadraturePicture::RightCells ? x1
                                                                          : X(double(k) + 0.5);
                const double y = FOrNan(at);
                cell({{x0, 0}, {x0, y}, {x1, y}, {x1, 0}}, y);
                samples.points.push_back({at, y});
            }
            rule = kind == QuadraturePicture::Trapezoids ? "Трапеції" : "Прямокутники";
        }
        above.name = rule + ", " +
                     (cells == used ? CountText(cells, "комірка", "комірки", "комірок")
                                    : std::to_string(cells) + " з " + std::to_string(used) + " " +
                                          PluralForm(used, "комірки", "комірок", "комірок"));
        below.name = rule + " під віссю";
        if (cells != used)
            picture.notes.push_back("Правило намальовано на " + std::to_string(cells) + " " +
                                    PluralForm(cells, "комірці", "комірках", "комірках") +
                                    " для наочності; у розрахунку їх " + std::to_string(used) + ".");
        // An empty series is left out, so a curve that stays above the axis brings no entry for
        // shapes below it.
        if (!above.points.empty()) picture.series.push_back(std::move(above));
        if (!below.points.empty()) picture.series.push_back(std::move(below));
        picture.series.push_back(std::move(samples));
        if (!result.passes.empty()) {
            std::string passes = "Значення за проходами:";
            for (const QuadraturePass& pass : result.passes)
                passes += " n=" + Num(static_cast<double>(pass.cells)) + ": " + Short(pass.value) + ";";
            picture.notes.push_back(passes);
        }
    });
}
