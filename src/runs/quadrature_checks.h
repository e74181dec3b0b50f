// The integrals' checks, called by the run before and after the rule. Each adds to the calling thread's check
// list and does nothing at all while no list is bound (see Checks.h).
#pragma once

#include "formula/compiled_formula.h"
#include "methods/method_context.h"
#include "methods/quadrature.h"

// How a rule's error is estimated after the run.
enum class QuadratureEstimate {
    RungeSameRule,     // a fixed-step rule: Runge's rule from the rule itself again with h/2 and h/4
    RungeSimpson,      // Simpson on twice and four times the cells, each as (trapezoids + 2·midpoints) / 3
    RungeMidpoints,    // the double recount: the midpoint rule on twice and four times the cells
    MonteCarloSpread,  // three standard deviations of the share of the box under the curve
};

// The rule as its checks see it.
struct QuadratureCheckRule {
    QuadratureMethod method;      // run again on the finer grids by RungeSameRule
    QuadratureEstimate estimate;
    int order = 0;                // p: the error falls as h^p (none for Monte Carlo)
    bool promisesEps = false;     // the rule stops at its tolerance ε, which the estimate is held to
};

// Before: the integrand finite on [A; B].
void QuadratureChecksBefore(const CompiledFormula& f, double a, double b);
// After: Runge's estimate with the rule's order (or Monte Carlo's statistical spread) and the digits to trust.
// The rules run again here with nobody listening and their passes not counted (`context`'s Unheard()).
void QuadratureChecksAfter(const CompiledFormula& f, const QuadratureProblem& problem, const QuadratureCheckRule& rule,
                           const QuadratureResult& result, const MethodContext& context);
