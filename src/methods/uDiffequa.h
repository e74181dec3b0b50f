// The initial-value problem y' = f(x, y), y(a) = y0, on the current formula: four fixed-step methods that
// march from a to b and return y(b). Faults are raised as Error.
#pragma once

#include <cstdint>

// The step every method aims at.
inline constexpr double OdeStep = 0.1;

// The step a student may set on the page; the default is OdeStep.
struct OdeParameters {
    double step = OdeStep;
};

// More steps than any march can take (the runs refuse far fewer): a count this large is given as this.
inline constexpr std::int64_t kMostOdeSteps = std::int64_t{1} << 62;

// The number of steps from a to b: |b - a| / step rounded to the nearest whole number, 0 for a = b, at
// least 1 otherwise and never above kMostOdeSteps (an interval of 1e300 steps does not wrap around). The steps have the signed length (b - a) / n, so the march ends at b (a > b:
// it runs backwards); node k is a + k * (b - a) / n.
std::int64_t OdeSteps(double a, double b);  // step OdeStep
std::int64_t OdeSteps(double a, double b, double step);

double EulerMethod(double a, double b, double y0);
double RungeKuttaMethod(double a, double b, double y0);
// Four-step predictor-corrector methods, each corrector applied once. The first three steps (all of
// them when there are fewer than four) are classical Runge-Kutta steps from (a, y0); their values and
// slopes start the history.
double AdamsMethod(double a, double b, double y0);
double MilneMethod(double a, double b, double y0);

using OdeMethod = double (*)(double a, double b, double y0);

// The same methods with the given step; the plain forms above use OdeStep.
double EulerMethodWith(double a, double b, double y0, const OdeParameters& parameters);
double RungeKuttaMethodWith(double a, double b, double y0, const OdeParameters& parameters);
double AdamsMethodWith(double a, double b, double y0, const OdeParameters& parameters);
double MilneMethodWith(double a, double b, double y0, const OdeParameters& parameters);

using OdeMethodWith = double (*)(double a, double b, double y0, const OdeParameters& parameters);
