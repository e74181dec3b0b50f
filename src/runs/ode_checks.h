// The differential equations' checks, called by the run before and after the march. Each adds to the calling
// thread's check list and does nothing at all while no list is bound (see Checks.h).
#pragma once

#include <optional>

#include "formula/compiled_formula.h"
#include "methods/method_context.h"
#include "methods/ode.h"

// What a march's checks rest on: its order, for Runge's estimate, and the interval [stableFrom; stableTo] of
// h·λ on the real axis where its answers to y′ = λy do not grow, as the page's formulas compute them
// (rounded inwards). Euler: |1 + z| ≤ 1. Runge-Kutta: |1 + z + z²/2 + z³/6 + z⁴/24| ≤ 1. Milne and Adams take
// a predictor, one corrector and the slope at the corrected value: every root of their four-step
// characteristic polynomial must lie in the unit circle. For Milne's the root −1 of y_{k+1} = y_{k−1} leaves
// it for every −0,3 < z < 0 (it passes −1 exactly at z = −3/10) and another root leaves it below −0,8443;
// Adams' stays inside down to −1,2848.
struct OdeCheckPlan {
    int order = 1;
    double stableFrom = 0, stableTo = 0;
    bool parasiticRoot = false;  // a small |h·λ| is unstable too (Milne's): the check says why
};

// Before: the step and h·∂f/∂y along the path against the method's interval of stability.
void OdeChecksBefore(const CompiledFormula& f, const OdeProblem& problem, const OdeCheckPlan& plan,
                     const MethodContext& context);
// After: Runge's estimate of the error at B (`method` again with h/2 and h/4) and the digits to trust, which
// come from the true error when the exact solution's value at B is given.
void OdeChecksAfter(const CompiledFormula& f, const OdeProblem& problem, OdeMethod method, const OdeCheckPlan& plan,
                    double yB, std::optional<double> exactAtB, const MethodContext& context);
