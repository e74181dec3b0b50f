// The 80-bit x87 extended real in which every expression is evaluated.
#pragma once

#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the 80-bit x87 type (long double on x86-64 Linux)");
static_assert(std::numeric_limits<double>::digits == 53, "double must be the IEEE 64-bit real");
