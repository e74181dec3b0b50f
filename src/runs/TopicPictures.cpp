/*
 * Turns a finished run's input, answer and reported rows into a Picture of series, labels and
 * notes. Four of the functions return at once unless a picture is being collected, and otherwise
 * fill theirs inside the callback given to DrawPicture; LineprogPlot instead builds a Picture from
 * a solved graph and returns it to its caller. The interpolation and derivative pictures share
 * AddPolynomial, which samples the curve and places the nodes. Tables, matrices and solution
 * vectors are read from index 1, while queries and their results are paired from index 0. Points
 * of a Segments series are given in pairs, the two ends of each segment.
 */
#include "runs/TopicPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "runs/DiffequaRun.h"
#include "runs/picture_support.h"

namespace {

using namespace picture_support;

}  // namespace

// Two unknowns give a plane picture whatever the method; for other sizes, methods 4 and 5 get the
// convergence curve and the rest get the solution by component. The matrix and vectors are read
// from index 1.
void LinearPicture(const Vector2D& A, const Vector1D& B, std::int32_t n, int method, const Vector1D& X,
                   PictureSteps& steps) {
    if (!CollectingPicture()) return;
    constexpr int kSeidel = 4, kSimpleIteration = 5;
    const bool iterative = method == kSeidel || method == kSimpleIteration;
    const auto rows = steps.LastRows();
    DrawPicture([&](Picture& picture) {
        if (n == 2) {
            picture.title = "Два рівняння — дві прямі";
            picture.xTitle = "x1";
            picture.yTitle = "x2";
            // The view grows from the solution first, so the crossing point counts even when a
            // direct method leaves no path.
            Range xr, yr;
            xr.Take(X[1]);
            yr.Take(X[2]);
            std::vector<PlotPoint> path;
            if (iterative)
                for (const auto& row : rows) {
                    const PlotPoint p{CellNumber(row, 1), CellNumber(row, 2)};
                    // A row without two finite numbers gives no point; letting it through would
                    // also spoil the ranges that set the view.
                    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                    path.push_back(p);
                    xr.Take(p.x);
                    yr.Take(p.y);
                }
            const Range xv = xr.Wider(0.3), yv = yr.Wider(0.3);
            for (int i = 1; i <= 2; ++i) {
                // The two ends are found by solving for one unknown at the view's edges. With a
                // view of x1 from 0 to 4 and x2 from 0 to 2, the equation 3·x1 + x2 = 5 compares
                // 1·2 with 3·4, so x1 is solved for: the ends are (5/3, 0) and (1, 2). When both
                // coefficients are 0 the line stays empty, and nothing is divided by zero.
                const double a1 = A[i][1], a2 = A[i][2], b = B[i];
                std::vector<PlotPoint> line;
                // Along the axis the line is steeper to: a line never runs off the view in a single step.
                if (std::fabs(a2) * (yv.hi - yv.lo) >= std::fabs(a1) * (xv.hi - xv.lo) && a2 != 0)
                    line = {{xv.lo, (b - a1 * xv.lo) / a2}, {xv.hi, (b - a1 * xv.hi) / a2}};
                else if (a1 != 0)
                    line = {{(b - a2 * yv.lo) / a1, yv.lo}, {(b - a2 * yv.hi) / a1, yv.hi}};
                picture.Add("Рівняння " + std::to_string(i) + ": " + Short(a1) + "·x1 + " + Short(a2) + "·x2 = " + Short(b),
                            i == 1 ? PlotRole::Method : PlotRole::Second, PlotShape::Line, std::move(line));
            }
            if (!path.empty()) {
                const std::size_t count = path.size();
                picture.Add("Наближення", PlotRole::Guide, PlotShape::LineDots, path);
                // Labels stop after index kPictureIterations, though the path itself is drawn
                // whole. The number shown is the position among the points kept, counted from 0,
                // not the row's own first cell.
                for (std::size_t k = 0; k < count && k <= static_cast<std::size_t>(kPictureIterations); ++k)
                    picture.labels.push_back({path[k], std::to_string(k), PlotRole::Guide});
            }
            picture.Add("Розв'язок", PlotRole::Result, PlotShape::Dots, {{X[1], X[2]}});
            picture.labels.push_back({{X[1], X[2]}, "(" + Short(X[1]) + "; " + Short(X[2]) + ")", PlotRole::Result});
            return;
        }
        if (iterative) {
            picture.title = "Збіжність ітерацій";
            picture.xTitle = "ітерація k";
            picture.yTitle = "найбільша зміна |Δx|";
            picture.logY = true;
            PlotSeries& changes = picture.Add("Найбільша зміна за ітерацію", PlotRole::Method, PlotShape::LineDots);
            for (const auto& row : rows) {
                const double k = CellNumber(row, 0), change = CellNumber(row, row.size() - 1);
                // A logarithmic axis has no place for 0, so a sweep that changed nothing is left
                // out.
                if (std::isfinite(change) && change > 0) changes.points.push_back({k, change});
            }
            return;
        }
        picture.title = "Розв'язок за змінними";
        picture.xTitle = "номер змінної i";
        picture.yTitle = "xᵢ";
        PlotSeries& values = picture.Add("Розв'язок", PlotRole::Result, PlotShape::Dots);
        PlotSeries& stems = picture.Add("", PlotRole::Guide, PlotShape::Segments);
        // Each component gives one dot and one stem from the axis up or down to it: x₂ = −3 gives
        // the dot (2, −3) and the segment (2, 0) to (2, −3).
        for (int i = 1; i <= n; ++i) {
            values.points.push_back({double(i), X[i]});
            stems.points.insert(stems.points.end(), {{double(i), 0}, {double(i), X[i]}});
        }
        // Half a unit is left on both sides, so for n = 3 the axis runs from 0.5 to 3.5 and the
        // end stems stand clear of its ends.
        AddAxis(picture, 0.5, n + 0.5);
    });
}

namespace {
// The table's nodes, the polynomial `p` over their range a tenth beyond (and the extra points), sampled.
void AddPolynomial(Picture& picture, const TPointTable& table, std::int32_t n, const std::vector<double>& extra,
                   const std::function<double(double)>& p) {
    // The range covers the nodes and the extra points together, so a query outside the table still
    // lies on the drawn curve: nodes from 0 to 10 with a query at 12 give 0 to 12 before widening.
    Range range;
    PlotSeries nodes{"Вузли таблиці", PlotRole::Node, PlotShape::Dots, {}};
    for (std::int32_t i = 1; i <= n; ++i) {
        const double x = static_cast<double>(table[0][static_cast<std::size_t>(i)]);
        nodes.points.push_back({x, static_cast<double>(table[1][static_cast<std::size_t>(i)])});
        range.Take(x);
    }
    for (double x : extra) range.Take(x);
    const Range view = range.Wider(0.1);
    // The polynomial costs n² per point: fewer samples for a long table.
    picture.Add("Інтерполяційний многочлен", PlotRole::Function, PlotShape::Line,
                SampleCurve(view.lo, view.hi, p, n > 60 ? 100 : kCurveSamples));
    picture.series.push_back(std::move(nodes));
}
}  // namespace

void InterpolPicture(const TPointTable& table, std::int32_t n, TInterpolMethod method,
                     const std::vector<double>& queries, const std::vector<double>& values) {
    if (!CollectingPicture() || n < 1) return;
    DrawPicture([&](Picture& picture) {
        picture.title = "Інтерполяція";
        AddPolynomial(picture, table, n, queries,
                      [&](double x) { return static_cast<double>(method(x, table, n)); });
        PlotSeries& found = picture.Add("Шукані точки", PlotRole::Result, PlotShape::Dots);
        // The values are the run's own answers, not computed again here; the shorter of the two
        // lists sets how many are drawn.
        for (std::size_t k = 0; k < queries.size() && k < values.size(); ++k) {
            found.points.push_back({queries[k], values[k]});
            picture.labels.push_back({{queries[k], values[k]}, "P(" + Short(queries[k]) + ") ≈ " + Short(values[k]),
                                      PlotRole::Result});
        }
        if (method != LagrangeMethod)
            picture.notes.push_back("Формули Ньютона і Лагранжа дають той самий многочлен через ці вузли.");
    });
}

void DifferentialPicture(const TPointTable& table, std::int32_t n, const std::vector<double>& queries,
                         const std::vector<double>& derivatives) {
    if (!CollectingPicture() || n < 1) return;
    DrawPicture([&](Picture& picture) {
        picture.title = "Похідна як нахил дотичної";
        // The tangent has to touch the drawn curve, so its height comes from the same polynomial
        // that is sampled for the curve; only the slope is taken from the run.
        const auto p = [&](double x) { return static_cast<double>(LagrangeMethod(x, table, n)); };
        AddPolynomial(picture, table, n, queries, p);
        Range range;
        for (std::int32_t i = 1; i <= n; ++i) range.Take(static_cast<double>(table[0][static_cast<std::size_t>(i)]));
        // The tangent reaches a sixth of the table's width to each side. For nodes from 0 to 6
        // that is 1, so at x = 2 with y = 4 and slope 3 it runs from (1, 1) to (3, 7). A single
        // node has no width, and 0.5 keeps the segment from shrinking to a point.
        const double half = range.Valid() && range.hi > range.lo ? (range.hi - range.lo) / 6 : 0.5;
        PlotSeries& tangents = picture.Add("Дотичні", PlotRole::Method, PlotShape::Segments);
        PlotSeries& touch = picture.Add("Точки дотику", PlotRole::Result, PlotShape::Dots);
        for (std::size_t k = 0; k < queries.size() && k < derivatives.size(); ++k) {
            const double x = queries[k], y = p(x), d = derivatives[k];
            tangents.points.insert(tangents.points.end(), {{x - half, y - d * half}, {x + half, y + d * half}});
            touch.points.push_back({x, y});
            picture.labels.push_back({{x, y}, "f′(" + Short(x) + ") ≈ " + Short(d), PlotRole::Result});
        }
    });
}

void DiffequaPicture(double a, double b, double y0, int method, double y, PictureSteps& steps,
                     const std::vector<PlotPoint>* exact) {
    if (!CollectingPicture()) return;
    const auto rows = steps.LastRows();
    DrawPicture([&](Picture& picture) {
        // Clamping keeps the index within the four names from 0 to 3 for any method number.
        picture.title = "Розв'язок методом " + kDiffequaMethods[std::clamp(method, 0, 3)];
        picture.yTitle = "y(x)";
        // Euler and Runge-Kutta write y in column 2, the predictor-corrector methods in column 3.
        const std::size_t yColumn = method >= 2 ? 3 : 2;
        std::vector<PlotPoint> line;
        for (const auto& row : rows) {
            // A row too short to have column 3 is read from column 2 instead, so the index stays
            // inside rows of three cells or more.
            const double x = CellNumber(row, 1), yk = CellNumber(row, row.size() > yColumn ? yColumn : 2);
            if (std::isfinite(x) && std::isfinite(yk)) line.push_back({x, yk});
        }
        // With no usable rows, the two known ends still give a straight line to show.
        if (line.empty()) line = {{a, y0}, {b, y}};
        // The size is read before the next call, which moves the points out of `line`. Up to 60
        // points get dots; beyond that only the line is drawn.
        const bool few = line.size() <= 60;
        picture.Add("Ламана (xₖ; yₖ)", PlotRole::Method, few ? PlotShape::LineDots : PlotShape::Line, std::move(line));
        picture.Add("y(A)", PlotRole::Node, PlotShape::Dots, {{a, y0}});
        picture.Add("y(B)", PlotRole::Result, PlotShape::Dots, {{b, y}});
        picture.labels.push_back({{b, y}, "y(B) ≈ " + Short(y), PlotRole::Result});
        if (exact && !exact->empty()) {
            picture.Add("Точний розв'язок", PlotRole::Function, PlotShape::Line, *exact);
            // The last sample stands at B, so it is the one to compare with y. The difference
            // keeps its sign: 2.5 against an exact 2.75 is reported as −0.25. A sample that is not
            // finite gives no note.
            if (const double atB = exact->back().y; std::isfinite(atB))
                picture.notes.push_back("Похибка в B: y(B) − y точне(B) = " + Short(y - atB));
        }
    });
}

// Works from the geometry already solved in source.graph and computes only label places and arrow
// lengths. It does not ask whether a picture is being collected.
Picture LineprogPlot(const LineprogPicture& source) {
    const LpGraph& graph = source.graph;
    Picture picture;
    picture.title = "Графічний метод";
    picture.legendRight = true;  // the region lies at the origin, bottom left
    picture.xTitle = "x1";
    picture.yTitle = "x2";
    if (!source.note.empty()) picture.notes.push_back(source.note);
    const LpPoint lo = graph.viewMin, hi = graph.viewMax;
    picture.Add("", PlotRole::Axis, PlotShape::Segments, {{lo.x1, 0}, {hi.x1, 0}, {0, lo.x2}, {0, hi.x2}});
    // Fewer than three corners enclose no area, so the region is then left out.
    if (graph.shaded.size() >= 3) {
        PlotSeries& region = picture.Add(graph.region == LpRegion::Unbounded ? "Допустима область (необмежена)"
                                                                             : "Допустима область",
                                         PlotRole::Region, PlotShape::Polygons);
        for (const LpPoint& p : graph.shaded) region.points.push_back({p.x1, p.x2});
    }
    PlotSeries& lines = picture.Add("Межі обмежень", PlotRole::Method, PlotShape::Segments);
    for (std::size_t i = 0; i < graph.lines.size(); ++i) {
        const LpGraphLine& line = graph.lines[i];
        // Skipping by `continue` keeps i in step with lineLabels, which is indexed by the line's
        // place in graph.lines and not by how many were drawn.
        if (!line.drawn) continue;
        // Both ends go in together, to keep the pairs whole. For a line from (0, 6) to (3, 0) the
        // label below lands at (1, 4).
        lines.points.insert(lines.points.end(), {{line.from.x1, line.from.x2}, {line.to.x1, line.to.x2}});
        const std::string text = i < source.lineLabels.size() ? source.lineLabels[i] : "";
        // The label a third of the way along, so the labels of lines through one vertex stand apart.
        const PlotPoint at{line.from.x1 + (line.to.x1 - line.from.x1) / 3, line.from.x2 + (line.to.x2 - line.from.x2) / 3};
        picture.labels.push_back({at, "(" + std::to_string(line.number) + ") " + text, PlotRole::Method});
    }
    PlotSeries& vertices = picture.Add("Вершини", PlotRole::Node, PlotShape::Dots);
    for (std::size_t i = 0; i < graph.vertices.size(); ++i) {
        const LpPoint& p = graph.vertices[i].at;
        vertices.points.push_back({p.x1, p.x2});
        if (i < source.vertexLabels.size()) picture.labels.push_back({{p.x1, p.x2}, source.vertexLabels[i], PlotRole::Node});
    }
    if (graph.levelDrawn)
        picture.Add(source.levelLabel.empty() ? "Лінія рівня" : "Лінія рівня " + source.levelLabel, PlotRole::Guide,
                    PlotShape::Segments, {{graph.levelFrom.x1, graph.levelFrom.x2}, {graph.levelTo.x1, graph.levelTo.x2}});
    // The direction in which Z improves, a sixth of the view long, from the optimum or the view's middle.
    PlotPoint from{(lo.x1 + hi.x1) / 2, (lo.x2 + hi.x2) / 2};
    // optimalVertices holds indices into graph.vertices, and the first one serves as the start
    // when several are optimal.
    if (!graph.optimalVertices.empty()) {
        const LpPoint& p = graph.vertices[graph.optimalVertices.front()].at;
        from = {p.x1, p.x2};
    }
    // Dividing by the vector's own length makes the arrow's size depend on the view alone. A 6 by
    // 8 view has the diagonal 10, so the vector (3, 4) of length 5 is scaled by 1/3 to (1, 4/3). A
    // zero vector has no direction and is not drawn.
    const double length = std::hypot(graph.improvement.x1, graph.improvement.x2);
    if (length > 0) {
        const double scale = std::hypot(hi.x1 - lo.x1, hi.x2 - lo.x2) / 6 / length;
        picture.Add("Напрям зростання Z", PlotRole::Second, PlotShape::Segments,
                    {from, {from.x + graph.improvement.x1 * scale, from.y + graph.improvement.x2 * scale}});
    }
    // A zero ray means there is none to draw. Otherwise it is scaled like the arrow above, but to
    // a quarter of the diagonal, from the same starting point.
    if (graph.ray.x1 != 0 || graph.ray.x2 != 0) {
        const double rayLength = std::hypot(graph.ray.x1, graph.ray.x2);
        const double scale = std::hypot(hi.x1 - lo.x1, hi.x2 - lo.x2) / 4 / rayLength;
        picture.Add(graph.outcome == LpOutcome::Unbounded ? "Z необмежена вздовж" : "Оптимальний промінь",
                    PlotRole::Result, PlotShape::Segments, {from, {from.x + graph.ray.x1 * scale, from.y + graph.ray.x2 * scale}});
    }
    if (!graph.optimalVertices.empty()) {
        PlotSeries& optimum = picture.Add("Оптимум", PlotRole::Result, PlotShape::Dots);
        for (std::size_t i : graph.optimalVertices) {
            const LpPoint& p = graph.vertices[i].at;
            optimum.points.push_back({p.x1, p.x2});
        }
    }
    return picture;
}
