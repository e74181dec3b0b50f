/*
 * Turns a finished march into a polyline of its finite nodes, marks both ends and, given exact
 * samples, overlays them and notes the error at B.
 */
#include "runs/ode_picture.h"

#include <cmath>

#include "runs/picture_support.h"

using namespace picture_support;

void DrawOdePicture(double a, double b, double y0, const std::string& method, const OdeResult& result,
                    const std::vector<PlotPoint>* exact) {
    if (!CollectingPicture()) return;
    const double y = result.y;
    DrawPicture([&](Picture& picture) {
        picture.title = "Розв'язок методом " + method;
        picture.yTitle = "y(x)";
        std::vector<PlotPoint> line;
        // A non-finite node is dropped, so the line joins its finite neighbours straight across
        // the gap.
        for (const OdeNode& node : result.path)
            if (std::isfinite(node.x) && std::isfinite(node.y)) line.push_back({node.x, node.y});
        if (line.empty()) line = {{a, y0}, {b, y}};
        // Counted before std::move(line) gives the points away; 60 points still get dots, 61 a
        // plain line.
        const bool few = line.size() <= 60;
        picture.Add("Ламана (xₖ; yₖ)", PlotRole::Method, few ? PlotShape::LineDots : PlotShape::Line, std::move(line));
        picture.Add("y(A)", PlotRole::Node, PlotShape::Dots, {{a, y0}});
        picture.Add("y(B)", PlotRole::Result, PlotShape::Dots, {{b, y}});
        picture.labels.push_back({{b, y}, "y(B) ≈ " + Short(y), PlotRole::Result});
        if (exact && !exact->empty()) {
            picture.Add("Точний розв'язок", PlotRole::Function, PlotShape::Line, *exact);
            // The last sample is taken as the value at B, so `exact` must end there; 1.25 against
            // 1.2 notes 0.05, positive when the method overshoots.
            if (const double atB = exact->back().y; std::isfinite(atB))
                picture.notes.push_back("Похибка в B: y(B) − y точне(B) = " + Short(y - atB));
        }
    });
}
