// Shared by the tests of the formula topics: the current formula set per case, errors read as text,
// the result log captured, the decimal separator set for one test.
#pragma once

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "methods/ode.h"
#include "methods/quadrature.h"
#include "methods/roots.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

// Compiles `text` as the current formula; the test fails if it does not compile.
inline void UseFormula(const std::string& text) { ASSERT_EQ(SetFormula(text), 0) << text; }

// `method` on the current formula over [a; b], its steps to whoever listens on this thread: the root.
inline double SolveRoot(RootMethod method, double a, double b, const RootParameters& parameters = {}) {
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    return method(ThreadFormula(), {a, b, parameters}, context).x;
}

// `method` on the current formula from (a, y0) to b: y(b).
inline double SolveOde(OdeMethod method, double a, double b, double y0, const OdeParameters& parameters = {}) {
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    return method(ThreadFormula(), {a, b, y0, parameters}, context).y;
}

// `rule` on the current formula over [a; b] (its own defaults where `parameters` leaves them), its steps to
// whoever listens on this thread.
inline QuadratureResult Integrate(QuadratureMethod rule, double a, double b, const QuadratureParameters& parameters = {}) {
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    return rule(ThreadFormula(), {a, b, parameters}, context);
}
// The same, the value only.
inline double IntegralOf(QuadratureMethod rule, double a, double b, const QuadratureParameters& parameters = {}) {
    return Integrate(rule, a, b, parameters).value;
}
// Monte Carlo's box on the current formula, and the midpoint rule, nobody listening.
inline GridRange GridRangeOf(double a, double b, double step = IntegralStep) {
    return RangeOnGrid(ThreadFormula(), a, b, step, MethodContext(run_control::CurrentRun()));
}
inline double MidpointOf(double a, double b, std::int64_t n) {
    return MidpointRule(ThreadFormula(), a, b, n, MethodContext(run_control::CurrentRun()));
}

// How many draws of the shared generator `action` makes when it starts from seed 0 (-1 beyond `most`).
// The seed is put back afterwards.
template <typename F>
int DrawsMadeBy(F&& action, int most = 1 << 20) {
    const std::uint32_t saved = RandomSeed;
    RandomSeed = 0;
    action();
    const std::uint32_t after = RandomSeed;
    RandomSeed = 0;
    int draws = 0;
    while (RandomSeed != after && draws <= most) {
        RandomReal();
        ++draws;
    }
    RandomSeed = saved;
    return draws <= most ? draws : -1;
}
