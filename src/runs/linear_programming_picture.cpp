/*
 * Turns an already solved two-variable linear programme into plot series and labels. Nothing is
 * optimised here: the geometry, the optimal vertices and the directions come ready in the source's
 * graph, and the texts come in lists matched to it by index. One view rectangle sets the length of
 * the axes and of both direction segments, and those segments share one starting point.
 */
#include "runs/linear_programming_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "runs/picture_support.h"

using namespace picture_support;

Picture LineprogPlot(const LinearProgrammingPicture& source) {
    const LpGraph& graph = source.graph;
    Picture picture;
    picture.title = "Графічний метод";
    picture.equalScales = true;  // the region's true shape, its angles and the level line's slope
    picture.xTitle = "x1";
    picture.yTitle = "x2";
    if (!source.note.empty()) picture.notes.push_back(source.note);
    const LpPoint lo = graph.viewMin, hi = graph.viewMax;
    // Segments takes its points in pairs, so these four give two strokes: x2 = 0 across the view
    // and x1 = 0 up it.
    picture.Add("", PlotRole::Axis, PlotShape::Segments, {{lo.x1, 0}, {hi.x1, 0}, {0, lo.x2}, {0, hi.x2}});
    // Fewer than three points enclose no area, so an empty or collapsed region gets no polygon and
    // no legend entry.
    if (graph.shaded.size() >= 3) {
        PlotSeries& region = picture.Add(graph.region == LpRegion::Unbounded ? "Допустима область (необмежена)"
                                                                             : "Допустима область",
                                         PlotRole::Region, PlotShape::Polygons);
        for (const LpPoint& p : graph.shaded) region.points.push_back({p.x1, p.x2});
    }
    PlotSeries& lines = picture.Add("Межі обмежень", PlotRole::Method, PlotShape::Segments);
    for (std::size_t i = 0; i < graph.lines.size(); ++i) {
        const LpGraphLine& line = graph.lines[i];
        // Skipping by continue keeps i in step with lineLabels, which has an entry for undrawn
        // lines too.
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
    // optimalVertices holds indices into graph.vertices. With several optima the first one is the
    // start, for the ray below as well.
    if (!graph.optimalVertices.empty()) {
        const LpPoint& p = graph.vertices[graph.optimalVertices.front()].at;
        from = {p.x1, p.x2};
    }
    const double length = std::hypot(graph.improvement.x1, graph.improvement.x2);
    // A zero objective has no direction, and the division by length needs this guard. For a view 8
    // by 6 the diagonal is 10; an improvement of (3, 4) has length 5, so scale is 10 / 6 / 5 = 1/3
    // and the segment runs by (1, 1.33).
    if (length > 0) {
        const double scale = std::hypot(hi.x1 - lo.x1, hi.x2 - lo.x2) / 6 / length;
        picture.Add("Напрям зростання Z", PlotRole::Second, PlotShape::Segments,
                    {from, {from.x + graph.improvement.x1 * scale, from.y + graph.improvement.x2 * scale}});
    }
    // A ray of (0, 0) means there is none, which also keeps rayLength above 0. A quarter of the
    // diagonal outreaches the sixth used above, so the ray stays visible where both directions
    // coincide.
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
