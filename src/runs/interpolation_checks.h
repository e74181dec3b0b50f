// The interpolation's checks, called by its run before and after the method. Each adds to the calling
// thread's check list and does nothing at all while no list is bound (see Checks.h).
#pragma once

#include <optional>
#include <vector>

#include "methods/interpolation.h"
#include "runs/LabelledGrid.h"
#include "runs/point_checks.h"

// What a formula's checks test and how they estimate its error.
struct InterpolationCheckPlan {
    bool equalSpacing = false;   // the formula is written for a constant step h (Newton's forms)
    bool dropFarthest = false;   // the truncation estimate leaves out the node farthest from x (Lagrange's,
                                 // which takes any nodes); otherwise the last node, keeping the step
};

// Before: distinct nodes, equal spacing, the query values inside the table, the degree.
PointCheckState InterpolationChecksBefore(const LabelledGrid& points, const LabelledGrid& queries,
                                          const InterpolationCheckPlan& plan);
// After: the digits to trust, from the data error (the student's `dataError`, or else the table's own
// rounding) through Lebesgue's function, and the change that leaving a node out makes (`method` run again
// on the side).
void InterpolationChecksAfter(const PointCheckState& state, const LabelledGrid& points,
                              const InterpolationCheckPlan& plan, InterpolationMethod method,
                              const MethodContext& context, const std::vector<Extended>& results,
                              std::optional<double> dataError);
