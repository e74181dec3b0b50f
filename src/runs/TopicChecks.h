// Each topic's checks, called by its run before and after the method. Each adds to the calling thread's
// check list and does nothing at all while no list is bound (see Checks.h). Methods are given by their
// position in the page's list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "methods/uLineQsys.h"
#include "platform/Extended.h"
#include "runs/LabelledGrid.h"

// Linear systems: the determinant, diagonal dominance, the condition number, the smallest pivot, the
// iteration matrix's norm and spectral radius; after: the residual and the digits to trust. The state keeps
// a copy of the system (only while checks are collected), since the methods overwrite it.
struct LinearCheckState {
    bool active = false;
    Vector2D a;
    Vector1D b;
    std::int32_t n = 0;
    int method = 0;
    double eps = 0;
    double normA = 0;         // ‖A‖∞
    double inverseNorm = -1;  // ‖A⁻¹‖∞; below 0 when A is singular
};
LinearCheckState LinearChecksBefore(const Vector2D& A, const Vector1D& B, std::int32_t n, int method, double eps);
void LinearChecksAfter(const LinearCheckState& state, const Vector1D& x);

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

// Differential equations: the step and h·∂f/∂y along the path against the method's interval of stability;
// after: Runge's estimate of the error at B (the method again with h/2 and h/4) and the digits to trust,
// which come from the true error when the exact solution's value at B is given.
void DiffequaChecksBefore(double a, double b, double y0, int method, double step);
void DiffequaChecksAfter(double a, double b, double y0, int method, double step, double yB,
                         std::optional<double> exactAtB = std::nullopt);
