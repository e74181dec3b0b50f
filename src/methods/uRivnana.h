// Root-finding for f(x) = 0 on the current formula: five iterative methods of the interval ends a and b.
// They return the root (their iterates go to the trace for whoever listens); faults and non-convergence
// are raised as Error.
// Derivatives are differences that never leave [a; b] at a point on it (FirstDerivativeWithin); only the
// tangents' own iterates may go outside, as the method takes them.
// Chords, the combined method and bisection first check that f(a) and f(b) bracket a root (a zero at an
// end counts) and raise RootNotIsolated otherwise; tangents and simple iteration start from one point.
#pragma once

#include <vector>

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

// The chords' fixed end, as the textbook takes it: the end c where f(c)·f″(c) > 0, so that the chords from
// it approach the root from the other end's side. A zero of f at an end makes that end fixed (it is the
// root, and the first chord lands on it). Where neither end or both ends meet the condition (f″ vanishes
// at an end or changes sign on the interval), the end where |f| is larger stays fixed (B on a tie).
// `byCondition` says whether the condition (or a zero at the end) chose it.
struct ChordFixedEnd {
    bool atB = true;
    bool byCondition = true;
};
ChordFixedEnd ChooseChordFixedEnd(double a, double b);
// The end the tangents start from: where f·f″ > 0 (Fourier's condition), so that they approach the root
// from one side without leaving [A; B]; B first. Where neither end meets it (f″ vanishes at an end, or f′
// or f″ changes sign on the interval), the end where f is steeper, whose first tangent moves least.
double TangentStartEnd(double a, double b);
// λ = −1/f′(a) of simple iteration's φ(x) = x + λ·f(x).
double SimpleIterationFactor(double a, double b);

double ChordMethod(double a, double b);
double TangentMethod(double a, double b);
double CombinedMethod(double a, double b);
double BisectionMethod(double a, double b);
double SimpleIterationMethod(double a, double b);

using RootMethod = double (*)(double a, double b);

// The same methods with the given tolerance and bound; the plain forms above use the defaults.
double ChordMethodWith(double a, double b, const RootParameters& parameters);
double TangentMethodWith(double a, double b, const RootParameters& parameters);
double CombinedMethodWith(double a, double b, const RootParameters& parameters);
double BisectionMethodWith(double a, double b, const RootParameters& parameters);
double SimpleIterationMethodWith(double a, double b, const RootParameters& parameters);

using RootMethodWith = double (*)(double a, double b, const RootParameters& parameters);
