// The picture of each topic's method, drawn after its run from the run's input, its answer and the rows
// the method reported (PictureSteps). Each hands its picture to the collector and does nothing while none
// is bound.
#pragma once

#include <cstdint>
#include <vector>

#include "methods/uInterpol.h"
#include "methods/uLineQsys.h"
#include "runs/LineprogRun.h"
#include "runs/Picture.h"

// Two unknowns: both lines, the solution, and an iterative method's path; more: an iterative method's
// largest change per sweep on a logarithmic axis, a direct method's solution by component.
void LinearPicture(const Vector2D& A, const Vector1D& B, std::int32_t n, int method, const Vector1D& X,
                   PictureSteps& steps);

// The nodes, the polynomial over their range and a tenth beyond, the queries with their values.
void InterpolPicture(const TPointTable& table, std::int32_t n, TInterpolMethod method,
                     const std::vector<double>& queries, const std::vector<double>& values);

// The table's points, the polynomial through them and the tangent line at each query point.
void DifferentialPicture(const TPointTable& table, std::int32_t n, const std::vector<double>& queries,
                         const std::vector<double>& derivatives);

// The method's broken line (x_k, y_k) with its ends.
// `exact`: the exact solution sampled on [A; B], drawn with the error at B; null: none given.
void DiffequaPicture(double a, double b, double y0, int method, double y, PictureSteps& steps,
                     const std::vector<PlotPoint>* exact = nullptr);

// The graphical method: the region, the constraint lines, the vertices with their labels, the level line
// through the optimum, the direction in which Z improves, the optimum, and the outcome as a note.
Picture LineprogPlot(const LineprogPicture& picture);
