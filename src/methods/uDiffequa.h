// The initial-value problem y' = f(x, y), y(a) = 0, on the current formula: four fixed-step methods that
// march from a while x <= b and return y where the march ends. Faults are raised as Error.
#pragma once

// The step of every method.
inline constexpr double OdeStep = 0.1;

double EulerMethod(double a, double b);
double RungeKuttaMethod(double a, double b);
// Four-step predictor-corrector methods. Their history (the slopes, and for Milne the values, at a - 3h,
// a - 2h, a - h and a) comes from three Runge-Kutta steps of -h from (a, 0), made only when a step is due.
double AdamsMethod(double a, double b);
double MilneMethod(double a, double b);

using OdeMethod = double (*)(double a, double b);
