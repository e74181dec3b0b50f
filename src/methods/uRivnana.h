// Root-finding for f(x) = 0 on the current formula: five iterative methods of the interval ends a and b.
// They return the root (their iterates go to the trace for whoever listens); faults and non-convergence
// are raised as Error.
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

// s = f'(a) * f''(a) > 0: true makes b the chords' fixed end and a the tangent's start, false the reverse.
bool EndpointTest(double a);
// The end the tangents start from: where f·f″ > 0 (Fourier's condition), so that they approach the root
// from one side without leaving [A; B]; B first. Where neither end meets it (f″ vanishes at an end, or f′
// or f″ changes sign on the interval), the end where f is steeper, whose first tangent moves least.
double TangentStartEnd(double a, double b);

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
