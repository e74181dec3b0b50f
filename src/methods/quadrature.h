// Definite integrals of f from a to b: the four composite fixed-step rules, Monte Carlo, Simpson, and Runge's
// double recount on the midpoint rule. Each rule takes f, the ends and its parameters, and returns the
// signed integral (a > b: minus the integral from b to a; 0 for a = b) with the work it took and what its
// checks and its picture read (the cells, the passes, Monte Carlo's box and first points); its steps go to
// the context's listener. Faults are raised as Error.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "formula/compiled_formula.h"
#include "methods/method_context.h"

// The cell width the fixed-step rules aim at, and the step of the grid that measures Monte Carlo's box.
inline constexpr double IntegralStep = 0.0002;
// Simpson stops when Runge's estimate |S(n) − S(n/2)| / 15 of its error falls below this, DoubleRecount
// when two successive passes differ by less than this.
inline constexpr double IntegralTolerance = 0.0002;
// Random points of MonteCarlo, and its divisor.
inline constexpr int MonteCarloPoints = 50000;
// Simpson's first pass has 8 cells, and each pass doubles them, reusing every node of the pass before: the
// pass with n cells evaluates f only at its n/2 new nodes, and the passes up to it n + 1 times in all.
inline constexpr std::int64_t SimpsonFirstCells = 8;
// Passes after which Simpson gives up with NoConvergence: the last one has 8 * 2^23 = 2^26 cells, and f has
// been computed 2^26 + 1 (about 6.7 * 10^7) times.
inline constexpr int SimpsonMaxPasses = 24;
// DoubleRecount's passes have 2, 4, 8, ... cells; after the pass with 2^25 cells (about 6.7 * 10^7
// evaluations in all) it gives up with NoConvergence.
inline constexpr int DoubleRecountMaxPasses = 25;

// What a student may set on the page. Each rule reads only its own: the fixed-step rules the step, MonteCarlo
// the step of its grid and its count of points (maxIterations), Simpson and DoubleRecount the tolerance and
// their bound of passes (maxIterations).
struct QuadratureParameters {
    double step = IntegralStep;
    double eps = IntegralTolerance;
    // Nothing: the rule's own default (MonteCarloPoints, SimpsonMaxPasses, DoubleRecountMaxPasses).
    std::optional<int> maxIterations = std::nullopt;
};

struct QuadratureProblem {
    double a = 0, b = 0;
    QuadratureParameters parameters;
};

// The smallest and largest f on a grid; both start from 0.
struct GridRange {
    double min;
    double max;
};

// One pass of a refining rule: its cells and its value.
struct QuadraturePass {
    std::int64_t cells = 0;
    double value = 0;
};

// One of Monte Carlo's random points, and whether it counted (lay between the axis and the curve).
struct RandomPoint {
    double x = 0, y = 0;
    bool counted = false;
};
// The points MonteCarlo keeps of those it throws: the first ones, for its picture.
inline constexpr std::size_t kKeptPoints = 1000;

struct QuadratureResult {
    double value = 0;
    // The work as the closing line counts it: the cells of a fixed-step rule, Monte Carlo's points, the passes
    // of Simpson and of the double recount (the first included); 0 for a = b.
    std::int64_t work = 0;
    // The cells of the grid that gave the value: a fixed-step rule's, a refining rule's last pass's (0 for Monte
    // Carlo and for a = b).
    std::int64_t cells = 0;
    std::vector<QuadraturePass> passes;  // Simpson and the double recount: every pass, in order
    GridRange box{0, 0};                 // Monte Carlo: the floor and ceiling of its box
    std::vector<RandomPoint> points;     // Monte Carlo: its first kKeptPoints points, in the order drawn
};

using QuadratureMethod = QuadratureResult (*)(const CompiledFormula& f, const QuadratureProblem& problem,
                                              const MethodContext& context);

// The number of equal cells of the fixed-step rules: |b - a| / step rounded to the nearest whole number,
// at least 1, and at most the largest 64-bit count (the runs refuse any count beyond 10^8 before).
std::int64_t FixedStepCells(double a, double b, double step = IntegralStep);

// The composite rules on FixedStepCells(a, b, step) cells of the signed width h = (b - a) / n, nodes a + k*h.
// h * sum f(a + k*h), k = 0 .. n-1
QuadratureResult LeftRectangles(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);
// h * sum f(a + k*h), k = 1 .. n
QuadratureResult RightRectangles(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);
// h * sum f(a + (k + 1/2)*h), k = 0 .. n-1
QuadratureResult MiddleRectangles(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);
// h * ((f(a) + f(b))/2 + sum f(a + k*h), k = 1 .. n-1)
QuadratureResult Trapezoids(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);
// The signed area: maxIterations random points in the box [a, b] x [m, M] of RangeOnGrid with the step; a
// point above 0 counts +1 where f lies above it, a point below 0 counts -1 where f lies below it. The points
// are drawn from the formula language's random sequence (RandomReal), which the formula's own rnd draws from
// too: they continue it where it stands, and leave it where the last point (or f) took it.
QuadratureResult MonteCarlo(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);
// Composite Simpson on n = 8, 16, 32, ... cells until Runge's estimate |S(n) − S(n/2)| / 15 is below ε; the
// answer is S(n).
QuadratureResult Simpson(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);
// The midpoint rule on 2, 4, 8, ... cells until two successive passes agree within ε.
QuadratureResult DoubleRecount(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context);

// The midpoint rule on n equal cells (n >= 1), as MiddleRectangles sums it, with no steps shown.
double MidpointRule(const CompiledFormula& f, double a, double b, std::int64_t n, const MethodContext& context);

// The smallest and largest f on the nodes of FixedStepCells(a, b, step) equal cells from the lower end to the
// upper one, both ends included (one node where a = b). A step below the spacing of the numbers at the
// interval's wider end (there x + h = x) raises StepBelowResolution.
GridRange RangeOnGrid(const CompiledFormula& f, double a, double b, double step, const MethodContext& context);
