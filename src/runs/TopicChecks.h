// Each topic's checks, called by its run before and after the method. Each adds to the calling thread's
// check list and does nothing at all while no list is bound (see Checks.h). Methods are given by their
// position in the page's list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "methods/uIntegral.h"
#include "methods/uLineQsys.h"
#include "platform/Extended.h"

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

// Integrals: the integrand finite on [A; B]; after: Runge's estimate (the rule again with half and a quarter
// of the step, or Monte Carlo's statistical spread) with the rule's order, and the digits to trust. `passesBefore` is
// the run's count of passes when the rule started (Simpson's and the double recount's last cell count).
std::uint64_t IntegralChecksBefore(double a, double b);
void IntegralChecksAfter(double a, double b, int method, const IntegralParameters& parameters, double area,
                         std::uint64_t passesBefore);
