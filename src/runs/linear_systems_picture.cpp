/*
 * Draws a solved linear system in one of three ways, chosen by its size and by whether the method
 * iterates. Two equations become two lines meeting at the solution, with the path of the iterates
 * if there is one. Larger systems show the change per sweep on a logarithmic scale when iterative,
 * and otherwise the solution's components as stems. Vectors and matrices are read from index 1.
 */
#include "runs/linear_systems_picture.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runs/Picture.h"
#include "runs/picture_support.h"

using namespace picture_support;

void DrawLinearSystemPicture(const Vector2D& A, const Vector1D& B, std::int32_t n, SystemPicture kind,
                             const SystemResult& result) {
    if (!CollectingPicture()) return;
    const bool iterative = kind == SystemPicture::Iterations;
    const Vector1D& X = result.x;
    // The lambda captures by reference, so it may run only while this call is still active.
    DrawPicture([&](Picture& picture) {
        if (n == 2) {
            picture.title = "Два рівняння — дві прямі";
            picture.xTitle = "x1";
            picture.yTitle = "x2";
            Range xr, yr;
            // The solution enters the ranges first, so they are never empty, even for a direct
            // method without sweeps.
            xr.Take(X[1]);
            yr.Take(X[2]);
            std::vector<PlotPoint> path;
            if (iterative)
                for (const SweepRecord& sweep : result.sweeps) {
                    const PlotPoint p{sweep.x1, sweep.x2};
                    // An overflowed iterate would stretch the view to infinity, so it is left out
                    // of both path and ranges.
                    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                    path.push_back(p);
                    xr.Take(p.x);
                    yr.Take(p.y);
                }
            const Range xv = xr.Wider(0.3), yv = yr.Wider(0.3);
            for (int i = 1; i <= 2; ++i) {
                const double a1 = A[i][1], a2 = A[i][2], b = B[i];
                // For 4x1 + x2 = 9 in a view 2 by 2, 1·2 < 4·2, so x1 is computed from x2: between
                // x2 = 0 and 2 it goes from 2.25 to 1.75. If both coefficients are 0 the line
                // stays empty.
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
                // Passed without std::move, unlike the lines above, because the labels below still
                // read path.
                picture.Add("Наближення", PlotRole::Guide, PlotShape::LineDots, path);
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
            for (const SweepRecord& sweep : result.sweeps) {
                const double k = static_cast<double>(sweep.k), change = sweep.change;
                // A logarithmic axis has no place for 0, which a sweep that changes nothing
                // yields, so such sweeps leave no point.
                if (std::isfinite(change) && change > 0) changes.points.push_back({k, change});
            }
            return;
        }
        picture.title = "Розв'язок за змінними";
        picture.xTitle = "номер змінної i";
        picture.yTitle = "xᵢ";
        PlotSeries& values = picture.Add("Розв'язок", PlotRole::Result, PlotShape::Dots);
        PlotSeries& stems = picture.Add("", PlotRole::Guide, PlotShape::Segments);
        for (int i = 1; i <= n; ++i) {
            values.points.push_back({double(i), X[i]});
            // Each pair is one stem from the axis to the value: x3 = -2 gives (3, 0) to (3, -2).
            stems.points.insert(stems.points.end(), {{double(i), 0}, {double(i), X[i]}});
        }
        // Half a step of margin at both ends keeps the first and last stems off the edge: 0.5 to
        // 3.5 for n = 3.
        AddAxis(picture, 0.5, n + 0.5);
    });
}
