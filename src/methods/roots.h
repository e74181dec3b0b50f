// Root-finding for f(x) = 0 on [a; b]: seven iterative methods of the interval ends. Each takes f, the ends and
// its parameters, and returns the root with the passes it took and its first iterates (for the picture and
// the checks); its steps go to the context's listener. Faults and non-convergence are raised as Error.
// Derivatives are differences that never leave [a; b] at a point on it (FirstWithin); only the tangents' and
// the secants' own iterates may go outside, as the methods take them.
// Chords, the combined method and bisection first check that f(a) and f(b) bracket a root (a zero at an
// end counts) and raise RootNotIsolated otherwise; tangents and simple iteration start from one point, the
// secants from the two ends.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "formula/compiled_formula.h"
#include "methods/method_context.h"

// The tolerance of every stopping test.
inline constexpr double RootEps = 0.0001;
// Passes after which an iteration that has not met its stopping test gives up with NoConvergence.
// Far beyond what a converging iteration needs from whole-number ends (bisection needs under 50).
inline constexpr int RootMaxIterations = 1000000;

// The tolerance and the bound of passes a student may set on the page; the defaults are the constants.
struct RootParameters {
    double eps = RootEps;
    int maxIterations = RootMaxIterations;
};

// The largest multiplicity a student may give Newton's method for a multiple root; the estimate stays below it too.
inline constexpr int kMaxMultiplicity = 100;

struct RootProblem {
    double a = 0, b = 0;
    RootParameters parameters;
    // Newton's method for a multiple root: the multiplicity m (1 … kMaxMultiplicity), 0 where it is estimated.
    int multiplicity = 0;
    // Simple iteration: the student's own φ, iterated from a; nullptr: φ(x) = x − f(x)/f′(a) from the midpoint.
    const CompiledFormula* phi = nullptr;
};

// One iterate as the method took it: the one-point methods' xₖ (x₀ the start); the combined method's chord
// value xₖ with its tangent value tₖ; bisection's interval [aₖ; bₖ] with its midpoint xₖ.
struct RootIterate {
    double x = 0;
    double tangent = std::numeric_limits<double>::quiet_NaN();
    double lo = std::numeric_limits<double>::quiet_NaN(), hi = std::numeric_limits<double>::quiet_NaN();
};

struct RootResult {
    double x = 0;
    std::int64_t iterations = 0;         // the passes, as the closing line counts them
    std::vector<RootIterate> iterates;   // the first kKeptIterates of them, as the step table lists them
    std::int64_t iterateCount = 0;       // how many the step table lists in all
    std::vector<RootIterate> last;       // the last kLastIterates of them, oldest first
    // Newton's method for a multiple root: the m of its last step, and where it was estimated, the estimate
    // (xₖ − xₖ₋₁)/(uₖ − uₖ₋₁) that settled it and the pass it was taken at (0: m never settled).
    int multiplicity = 0;
    double multiplicityEstimate = std::numeric_limits<double>::quiet_NaN();
    std::int64_t multiplicitySettledAt = 0;
};
inline constexpr std::size_t kKeptIterates = 64;
// Enough for three changes of the iterate above rounding after up to two that are not.
inline constexpr std::size_t kLastIterates = 6;

using RootMethod = RootResult (*)(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);

RootResult ChordMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);
RootResult TangentMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);
RootResult CombinedMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);
RootResult BisectionMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);
// x = φ(x) until |xₖ − xₖ₊₁| ≤ ε: with problem.phi that φ from x₀ = a, an iterate off [a; b] raising
// IterationLeftInterval; without it φ(x) = x − f(x)/f′(a) from the midpoint.
RootResult SimpleIterationMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);
// xₖ₊₁ = xₖ − f(xₖ)·(xₖ − xₖ₋₁) / (f(xₖ) − f(xₖ₋₁)) from x₀ = a and x₁ = b, until |xₖ₊₁ − xₖ| < ε. Equal values
// of f at the last two iterates (a secant parallel to the axis) raise SecantFlat.
RootResult SecantMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);
// xₖ₊₁ = xₖ − m·f(xₖ)/f′(xₖ) from the tangents' start, until |xₖ₊₁ − xₖ| < ε: quadratic near a root of
// multiplicity m, where the plain tangents only converge linearly. With problem.multiplicity 0, m is estimated:
// u = f/f′ behaves near the root like (x − ξ)/m, so the plain tangents' steps give m ≈ (xₖ − xₖ₋₁)/(uₖ − uₖ₋₁);
// once two estimates in a row round to one whole number, the steps take it. An iterate where f = 0 is the
// answer; f′ = 0 where f is not raises TangentFlat.
RootResult NewtonMultipleMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context);

// The chords' fixed end, as the textbook takes it: the end c where f(c)·f″(c) > 0, so that the chords from
// it approach the root from the other end's side. A zero of f at an end makes that end fixed (it is the
// root, and the first chord lands on it). Where neither end or both ends meet the condition (f″ vanishes
// at an end or changes sign on the interval), the end where |f| is larger stays fixed (B on a tie).
// `byCondition` says whether the condition (or a zero at the end) chose it.
struct ChordFixedEnd {
    bool atB = true;
    bool byCondition = true;
};
ChordFixedEnd ChooseChordFixedEnd(const CompiledFormula& f, double a, double b);
// The end the tangents start from: where f·f″ > 0 (Fourier's condition), so that they approach the root
// from one side without leaving [A; B]; B first. Where neither end meets it (f″ vanishes at an end, or f′
// or f″ changes sign on the interval), the end where f is steeper, whose first tangent moves least.
double TangentStartEnd(const CompiledFormula& f, double a, double b);
// λ = −1/f′(a) of simple iteration's φ(x) = x + λ·f(x).
double SimpleIterationFactor(const CompiledFormula& f, double a, double b);
