// The table derivative's checks, called by its run before and after the method. Each adds to the calling
// thread's check list and does nothing at all while no list is bound (see Checks.h).
#pragma once

#include <optional>
#include <vector>

#include "methods/differentiation.h"
#include "runs/LabelledGrid.h"
#include "runs/point_checks.h"

// Before: equally spaced nodes, the query values inside the table, the degree.
PointCheckState DifferentiationChecksBefore(const LabelledGrid& points, const LabelledGrid& queries);
// After: the digits to trust, from the data error (the student's `dataError`, or else the table's own
// rounding) through the derivative's weights on the y values, and the change that leaving the last node out
// makes (`method` run again on the side).
void DifferentiationChecksAfter(const PointCheckState& state, const LabelledGrid& points,
                                DifferentiationMethod method, const MethodContext& context,
                                const std::vector<Extended>& results, std::optional<double> dataError);
