// The linear systems' checks, called by the run before and after the method. Each adds to the calling
// thread's check list and does nothing at all while no list is bound (see Checks.h).
#pragma once

#include <cstdint>

#include "methods/linear_systems.h"

// What a method's checks test besides the determinant, diagonal dominance and the condition number.
struct LinearCheckPlan {
    bool pivots = false;     // it eliminates with its pivots in diagonal order: the smallest pivot
    bool iteration = false;  // it iterates x = Cx + d: dominance as its condition, convergence, a residual of ε
    bool seidel = false;     // each new component enters the same sweep (Seidel's iteration matrix)
    bool relaxation = false; // each new component is over-relaxed by ω (SOR's iteration matrix)
    bool sweep = false;      // the Thomas algorithm: |bᵢ| ≥ |aᵢ| + |cᵢ|, strictly in some row, as its stability
};

// Before: the determinant, diagonal dominance (the Thomas algorithm's stability), the condition number, the
// smallest pivot, the iteration matrix's norm and spectral radius (always shown for SOR); after: the residual and the digits to trust. The state keeps a copy of
// the system (only while checks are collected).
struct LinearCheckState {
    bool active = false;
    Vector2D a;
    Vector1D b;
    std::int32_t n = 0;
    LinearCheckPlan plan;
    double eps = 0;
    double normA = 0;         // ‖A‖∞
    double inverseNorm = -1;  // ‖A⁻¹‖∞; below 0 when A is singular
};
// `omega`: SOR's ω (read only with plan.relaxation).
LinearCheckState LinearChecksBefore(const Vector2D& A, const Vector1D& B, std::int32_t n, const LinearCheckPlan& plan,
                                    double eps, double omega = 1);
void LinearChecksAfter(const LinearCheckState& state, const Vector1D& x);
