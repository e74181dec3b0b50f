// Definite integrals of the current formula from a to b: the four composite fixed-step rules, Monte Carlo,
// Simpson, and Runge's double recount on the midpoint rule. Every rule gives the signed integral (a > b:
// minus the integral from b to a) and 0 for a = b; faults are raised as Error.
#pragma once

#include <cstdint>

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

// What a student may set on the page; the defaults are the constants above.
struct IntegralParameters {
    double step = IntegralStep;            // the fixed-step rules' cell width, Monte Carlo's grid step
    double tolerance = IntegralTolerance;  // Simpson and DoubleRecount
    int monteCarloPoints = MonteCarloPoints;
    int simpsonMaxPasses = SimpsonMaxPasses;
    int doubleRecountMaxPasses = DoubleRecountMaxPasses;
};

// The number of equal cells of the fixed-step rules: |b - a| / step rounded to the nearest whole number,
// at least 1, and at most the largest 64-bit count (the runs refuse any count beyond 10^8 before).
std::int64_t FixedStepCells(double a, double b);  // step IntegralStep
std::int64_t FixedStepCells(double a, double b, double step);

// The composite rules on FixedStepCells(a, b) cells of the signed width h = (b - a) / n, nodes a + k*h.
double LeftRectangles(double a, double b);    // h * sum f(a + k*h), k = 0 .. n-1
double RightRectangles(double a, double b);   // h * sum f(a + k*h), k = 1 .. n
double MiddleRectangles(double a, double b);  // h * sum f(a + (k + 1/2)*h), k = 0 .. n-1
double Trapezoids(double a, double b);        // h * ((f(a) + f(b))/2 + sum f(a + k*h), k = 1 .. n-1)
// The midpoint rule on n equal cells (n >= 1), as MiddleRectangles sums it.
double MidpointRule(double a, double b, std::int64_t n);

// The smallest and largest f on the nodes of FixedStepCells(a, b, h) equal cells from the lower end to the
// upper one, both ends included (h = IntegralStep unless given; one node where a = b); both start from 0.
// A step below the spacing of the numbers at the interval's wider end (there x + h = x) raises
// StepBelowResolution.
struct GridRange {
    double min;
    double max;
};
GridRange RangeOnGrid(double a, double b);
GridRange RangeOnGrid(double a, double b, double step);

// The signed area: MonteCarloPoints random points in the box [a, b] x [m, M] of RangeOnGrid; a point
// above 0 counts +1 where f lies above it, a point below 0 counts -1 where f lies below it.
double MonteCarlo(double a, double b);
// Composite Simpson on n = 8, 16, 32, ... cells until Runge's estimate |S(n) − S(n/2)| / 15 is below the
// tolerance; the answer is S(n).
double Simpson(double a, double b);
// The midpoint rule on 2, 4, 8, ... cells until two successive passes agree within the tolerance.
double DoubleRecount(double a, double b);

using IntegralRule = double (*)(double a, double b);

// The same rules with the given parameters; the plain forms above use the defaults. Each rule reads only its
// own: the fixed-step rules the step, MonteCarlo the step and the points, Simpson and DoubleRecount the
// tolerance and their bound of passes.
double LeftRectanglesWith(double a, double b, const IntegralParameters& parameters);
double RightRectanglesWith(double a, double b, const IntegralParameters& parameters);
double MiddleRectanglesWith(double a, double b, const IntegralParameters& parameters);
double TrapezoidsWith(double a, double b, const IntegralParameters& parameters);
double MonteCarloWith(double a, double b, const IntegralParameters& parameters);
double SimpsonWith(double a, double b, const IntegralParameters& parameters);
double DoubleRecountWith(double a, double b, const IntegralParameters& parameters);

using IntegralRuleWith = double (*)(double a, double b, const IntegralParameters& parameters);
