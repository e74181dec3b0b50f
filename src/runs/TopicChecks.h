// Each topic's checks, called by its run before and after the method. Each adds to the calling thread's
// check list and does nothing at all while no list is bound (see Checks.h). Methods are given by their
// position in the page's list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "methods/uIntegral.h"
#include "platform/Extended.h"
#include "runs/LabelledGrid.h"

// Interpolation (Newton's forms: `newton`) and the table derivative (`derivative`): distinct and equally
// spaced nodes, the query values inside the table, the degree; after: the digits to trust, from the data
// error (the student's `dataError`, or else the table's own rounding) and the change the last node makes.
struct PointCheckState {
    bool active = false;
    std::vector<Extended> queries;  // those that could be read
};
PointCheckState InterpolChecksBefore(const LabelledGrid& points, const LabelledGrid& queries, bool newton);
void InterpolChecksAfter(const PointCheckState& state, const LabelledGrid& points, int method,
                         const std::vector<Extended>& results, std::optional<double> dataError);
PointCheckState DifferentialChecksBefore(const LabelledGrid& points, const LabelledGrid& queries);
void DifferentialChecksAfter(const PointCheckState& state, const LabelledGrid& points,
                             const std::vector<Extended>& results, std::optional<double> dataError);

// Integrals: the integrand finite on [A; B]; after: Runge's estimate (the rule again with half and a quarter
// of the step, or Monte Carlo's statistical spread) with the rule's order, and the digits to trust. `passesBefore` is
// the run's count of passes when the rule started (Simpson's and the double recount's last cell count).
std::uint64_t IntegralChecksBefore(double a, double b);
void IntegralChecksAfter(double a, double b, int method, const IntegralParameters& parameters, double area,
                         std::uint64_t passesBefore);

// Differential equations: the step and h·∂f/∂y along the path against the method's interval of stability;
// after: Runge's estimate of the error at B (the method again with h/2 and h/4) and the digits to trust,
// which come from the true error when the exact solution's value at B is given.
void DiffequaChecksBefore(double a, double b, double y0, int method, double step);
void DiffequaChecksAfter(double a, double b, double y0, int method, double step, double yB,
                         std::optional<double> exactAtB = std::nullopt);
