#include "runs/TopicPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "runs/picture_support.h"

namespace {

using namespace picture_support;

double F(double x) { return FormulaValue(x); }

// f where it can be computed; NaN elsewhere.
double FOrNan(double x) { return ValueOrNan(FormulaValue, x); }

}  // namespace

void IntegralPicture(double a, double b, int method, const IntegralParameters& parameters, double area,
                     std::uint32_t seedBefore, PictureSteps& steps) {
    if (!CollectingPicture()) return;
    enum : int { kLeft, kRight, kMiddle, kTrapezoid, kMonteCarlo, kSimpson, kDoubleRecount };
    const auto rows = steps.LastRows();
    DrawPicture([&](Picture& picture) {
        const double lo = std::min(a, b), hi = std::max(a, b);
        const Range view = Range{lo, hi}.Wider(0.03);
        picture.title = "S ≈ " + Short(area);
        picture.yTitle = "f(x)";
        picture.Add("f(x)", PlotRole::Function, PlotShape::Line, SampleCurve(view.lo, view.hi, F));
        AddAxis(picture, view.lo, view.hi);
        if (a == b) return;

        if (method == kMonteCarlo) {
            // The box from the method's own rows: floor and ceiling.
            double floor = 0, ceiling = 0;
            for (const auto& row : rows) {
                if (row.size() < 2 || !row[0].IsText()) continue;
                if (row[0].Text() == step_texts::kBoxFloor) floor = CellNumber(row, 1);
                if (row[0].Text() == step_texts::kBoxCeiling) ceiling = CellNumber(row, 1);
            }
            picture.Add("Прямокутник випробувань", PlotRole::Guide, PlotShape::Line,
                        {{lo, floor}, {hi, floor}, {hi, ceiling}, {lo, ceiling}, {lo, floor}});
            // The method's first points: the same draws from where its sequence began.
            RandomSeed = seedBefore;
            const int shown = std::min(parameters.monteCarloPoints, kPicturePoints);
            const double height = StoreDouble(Extended(ceiling) - floor);
            PlotSeries counted{"Точки між кривою і віссю", PlotRole::Positive, PlotShape::Dots, {}};
            PlotSeries other{"Інші точки", PlotRole::Negative, PlotShape::Dots, {}};
            for (int i = 0; i < shown; ++i) {
                const double xr = StoreDouble(Extended(RandomReal()) * (Extended(b) - a) + a);
                const double yr = StoreDouble(Extended(RandomReal()) * height + floor);
                const double fx = FOrNan(xr);
                const bool inside = yr >= 0 ? fx > yr : fx < yr;
                (inside ? counted : other).points.push_back({xr, yr});
            }
            picture.series.push_back(std::move(counted));
            picture.series.push_back(std::move(other));
            const int all = parameters.monteCarloPoints;
            picture.notes.push_back("Показано " + std::to_string(shown) + " з " + std::to_string(all) + " " +
                                    PluralForm(all, "випадкової точки", "випадкових точок", "випадкових точок") + ".");
            return;
        }

        // The cells the run took, or kPictureCells of them when there are too many to see.
        std::int64_t used = 0;
        if (method <= kTrapezoid) used = FixedStepCells(a, b, parameters.step);
        else
            for (const auto& row : rows)  // the last pass's cells; the closing rows are named by texts
                if (!row.empty() && row[0].IsNumber()) used = static_cast<std::int64_t>(CellNumber(row, 0));
        const std::int64_t cells = used >= 1 && used <= kPictureMostCells ? used : kPictureCells;
        const double h = (b - a) / static_cast<double>(cells);
        const auto X = [&](double k) { return a + k * h; };
        PlotSeries above{"", PlotRole::Positive, PlotShape::Polygons, {}};
        PlotSeries below{"", PlotRole::Negative, PlotShape::Polygons, {}};
        PlotSeries samples{"Точки обчислення f", PlotRole::Method, PlotShape::Dots, {}};
        const auto cell = [&](std::vector<PlotPoint> corners, double signedHeight) {
            PlotSeries& into = signedHeight >= 0 ? above : below;
            if (!into.points.empty()) into.points.push_back(kPlotBreak);
            into.points.insert(into.points.end(), corners.begin(), corners.end());
        };
        std::string rule;
        if (method == kSimpson) {
            rule = "Параболи Сімпсона";
            for (std::int64_t k = 0; k + 1 < cells; k += 2) {
                const double x0 = X(double(k)), x1 = X(double(k + 1)), x2 = X(double(k + 2));
                const double f0 = FOrNan(x0), f1 = FOrNan(x1), f2 = FOrNan(x2);
                std::vector<PlotPoint> arc{{x0, 0}};
                constexpr int kArcPoints = 16;
                for (int j = 0; j <= kArcPoints; ++j) {
                    const double t = double(j) / kArcPoints;  // the parabola through the three nodes
                    const double y = f0 * (1 - t) * (1 - 2 * t) + f1 * 4 * t * (1 - t) + f2 * t * (2 * t - 1);
                    arc.push_back({x0 + (x2 - x0) * t, y});
                }
                arc.push_back({x2, 0});
                cell(std::move(arc), f0 + 4 * f1 + f2);
                samples.points.insert(samples.points.end(), {{x0, f0}, {x1, f1}, {x2, f2}});
            }
        } else {
            for (std::int64_t k = 0; k < cells; ++k) {
                const double x0 = X(double(k)), x1 = X(double(k + 1));
                if (method == kTrapezoid) {
                    const double f0 = FOrNan(x0), f1 = FOrNan(x1);
                    cell({{x0, 0}, {x0, f0}, {x1, f1}, {x1, 0}}, f0 + f1);
                    samples.points.push_back({x0, f0});
                    if (k + 1 == cells) samples.points.push_back({x1, f1});
                    continue;
                }
                const double at = method == kLeft ? x0 : method == kRight ? x1 : X(double(k) + 0.5);
                const double y = FOrNan(at);
                cell({{x0, 0}, {x0, y}, {x1, y}, {x1, 0}}, y);
                samples.points.push_back({at, y});
            }
            rule = method == kTrapezoid ? "Трапеції" : "Прямокутники";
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
        if (!above.points.empty()) picture.series.push_back(std::move(above));
        if (!below.points.empty()) picture.series.push_back(std::move(below));
        picture.series.push_back(std::move(samples));
        if (method == kSimpson || method == kDoubleRecount) {
            std::string passes = "Значення за проходами:";
            for (const auto& row : rows)
                if (!row.empty() && row[0].IsNumber())
                    passes += " n=" + Num(CellNumber(row, 0)) + ": " + Short(CellNumber(row, 1)) + ";";
            picture.notes.push_back(passes);
        }
    });
}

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
    if (graph.shaded.size() >= 3) {
        PlotSeries& region = picture.Add(graph.region == LpRegion::Unbounded ? "Допустима область (необмежена)"
                                                                             : "Допустима область",
                                         PlotRole::Region, PlotShape::Polygons);
        for (const LpPoint& p : graph.shaded) region.points.push_back({p.x1, p.x2});
    }
    PlotSeries& lines = picture.Add("Межі обмежень", PlotRole::Method, PlotShape::Segments);
    for (std::size_t i = 0; i < graph.lines.size(); ++i) {
        const LpGraphLine& line = graph.lines[i];
        if (!line.drawn) continue;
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
    if (!graph.optimalVertices.empty()) {
        const LpPoint& p = graph.vertices[graph.optimalVertices.front()].at;
        from = {p.x1, p.x2};
    }
    const double length = std::hypot(graph.improvement.x1, graph.improvement.x2);
    if (length > 0) {
        const double scale = std::hypot(hi.x1 - lo.x1, hi.x2 - lo.x2) / 6 / length;
        picture.Add("Напрям зростання Z", PlotRole::Second, PlotShape::Segments,
                    {from, {from.x + graph.improvement.x1 * scale, from.y + graph.improvement.x2 * scale}});
    }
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
