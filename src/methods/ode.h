// The initial-value problem y′ = f(x, y), y(a) = y0: four fixed-step methods that march from a to b on the
// compiled formula f and return y(b) with the steps they took and, when asked, the nodes of the march for
// the picture. Their steps go to the context's listener; faults are raised as Error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formula/compiled_formula.h"
#include "methods/method_context.h"

// The step every method aims at.
inline constexpr double OdeStep = 0.1;

// The step a student may set on the page; the default is OdeStep.
struct OdeParameters {
    double step = OdeStep;
};

struct OdeProblem {
    double a = 0, b = 0, y0 = 0;
    OdeParameters parameters;
    bool keepPath = false;  // keep the nodes (xₖ; yₖ) of the march in the result, thinned to kMostPathNodes
};

struct OdeNode {
    double x = 0, y = 0;
};

// The most nodes a result keeps: a longer march keeps its first node, every 2^j-th after it and its last.
inline constexpr std::size_t kMostPathNodes = 2000;

struct OdeResult {
    double y = 0;              // y(b)
    std::int64_t steps = 0;    // the steps of the march, as the closing line counts them
    std::vector<OdeNode> path; // with keepPath: node 0 … node n, thinned
};

// More steps than any march can take (the runs refuse far fewer): a count this large is given as this.
inline constexpr std::int64_t kMostOdeSteps = std::int64_t{1} << 62;

// The number of steps from a to b: |b - a| / step rounded to the nearest whole number, 0 for a = b, at
// least 1 otherwise and never above kMostOdeSteps (an interval of 1e300 steps does not wrap around). The
// steps have the signed length (b - a) / n, so the march ends at b (a > b: it runs backwards); node k is
// a + k * (b - a) / n.
std::int64_t OdeSteps(double a, double b, double step = OdeStep);

OdeResult EulerMethod(const CompiledFormula& f, const OdeProblem& problem, const MethodContext& context);
OdeResult RungeKuttaMethod(const CompiledFormula& f, const OdeProblem& problem, const MethodContext& context);
// Four-step predictor-corrector methods, each corrector applied once. The first three steps (all of
// them when there are fewer than four) are classical Runge-Kutta steps from (a, y0); their values and
// slopes start the history.
OdeResult AdamsMethod(const CompiledFormula& f, const OdeProblem& problem, const MethodContext& context);
OdeResult MilneMethod(const CompiledFormula& f, const OdeProblem& problem, const MethodContext& context);

using OdeMethod = OdeResult (*)(const CompiledFormula& f, const OdeProblem& problem, const MethodContext& context);
