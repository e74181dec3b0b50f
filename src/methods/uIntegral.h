// Definite integrals of the current formula between a and b: four fixed-step rules, Monte Carlo, and two
// rules that refine until successive passes agree. Each returns the integral; faults are raised as Error.
#pragma once

// The fixed step of the four fixed-step rules and of MaxOnGrid.
inline constexpr double IntegralStep = 0.0002;
// Simpson and DoubleRecount stop when two successive passes differ by less than this.
inline constexpr double IntegralTolerance = 0.0002;
// Random points of MonteCarlo, and its divisor.
inline constexpr int MonteCarloPoints = 50000;
// Passes after which Simpson or DoubleRecount give up with NoConvergence. The pass at n costs about n
// evaluations, so reaching the bound costs about 10^8 (n = 20000 at the last pass).
inline constexpr int IntegralMaxPasses = 10000;

// Exchanges lo and hi when hi < lo.
void OrderBounds(double& lo, double& hi);
// The largest f on the grid a + h, a + 2h, ... up to the first point above b, and never below 0.
double MaxOnGrid(double a, double b);

double LeftRectangles(double a, double b);
double RightRectangles(double a, double b);
double MiddleRectangles(double a, double b);
double Trapezoids(double a, double b);
double MonteCarlo(double a, double b);
double Simpson(double a, double b);
double DoubleRecount(double a, double b);

using IntegralRule = double (*)(double a, double b);
