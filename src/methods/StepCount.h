// How many steps of a given length an interval takes, as every fixed-step method (the quadrature rules, the
// ODE marches) and the check of their bound count them.
#pragma once

#include <cmath>

#include "platform/Extended.h"

// |b − a| / step rounded to the nearest whole, in the 80-bit arithmetic, where neither the length nor the
// quotient can overflow: an interval of 1e300 steps is 1e300, not a wrapped-around count. A step of 0 gives
// infinity, a NaN step NaN; callers saturate or refuse.
inline Extended RoundedStepCount(double a, double b, double step) {
    return std::round(std::fabs(Extended(b) - a) / step);
}
