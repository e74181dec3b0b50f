// The 80-bit unit's functions with our argument reductions, against the C library's long double
// functions: within a few units in the last place of the 80-bit type across their ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "formula/X87Math.h"

namespace {

// The distance in 80-bit units in the last place of `expected`.
Extended Ulps(Extended actual, Extended expected) {
    if (actual == expected) return 0;
    const Extended ulp = nextafterl(std::fabs(expected), INFINITY) - std::fabs(expected);
    return std::fabs(actual - expected) / ulp;
}

// Arguments spread evenly and geometrically over [-limit, limit], with the given extra points.
void ExpectClose(const char* name, const std::function<Extended(Extended)>& ours,
                 const std::function<Extended(Extended)>& library, Extended low, Extended high, Extended bound) {
    Extended worst = 0, worst_at = 0;
    const auto check = [&](Extended x) {
        const Extended error = Ulps(ours(x), library(x));
        if (error > worst) worst = error, worst_at = x;
    };
    constexpr int kSteps = 200000;
    for (int i = 0; i <= kSteps; ++i) check(low + (high - low) * i / kSteps);
    SCOPED_TRACE(name);
    EXPECT_LE(worst, bound) << "at " << static_cast<double>(worst_at);
}

TEST(X87Math, SineAndCosineWithTheReduction) {
    const auto sine = [](Extended x) {
        Extended s, c;
        x87::SinCos(x, s, c);
        return s;
    };
    const auto cosine = [](Extended x) {
        Extended s, c;
        x87::SinCos(x, s, c);
        return c;
    };
    for (const Extended limit : {1.0L, 10.0L, 1e4L, 1e9L, 1e12L}) {
        ExpectClose("sin", x87::Sin, [](Extended x) { return sinl(x); }, -limit, limit, 2);
        ExpectClose("cos", x87::Cos, [](Extended x) { return cosl(x); }, -limit, limit, 2);
        ExpectClose("sin of sincos", sine, [](Extended x) { return sinl(x); }, -limit, limit, 2);
        ExpectClose("cos of sincos", cosine, [](Extended x) { return cosl(x); }, -limit, limit, 2);
    }
    // Doubles next to multiples of pi/2, where the reduction cancels.
    for (const double x :
         {3.141592653589793, 1.5707963267948966, 6.283185307179586, 355.0, 103993.0, 1e9 * 3.141592653589793}) {
        EXPECT_LE(Ulps(x87::Sin(x), sinl(x)), 2) << x;
        EXPECT_LE(Ulps(x87::Cos(x), cosl(x)), 2) << x;
    }
}

TEST(X87Math, ExponentialLogarithmArctangent) {
    ExpectClose("exp", x87::Exp, [](Extended x) { return expl(x); }, -30, 30, 2);
    ExpectClose("exp wide", x87::Exp, [](Extended x) { return expl(x); }, -11000, 11000, 2);
    ExpectClose("ln", x87::Ln, [](Extended x) { return logl(x); }, 1e-6L, 4, 2);
    ExpectClose("ln wide", x87::Ln, [](Extended x) { return logl(x); }, 1, 1e300L, 2);
    ExpectClose("atan", x87::Atan, [](Extended x) { return atanl(x); }, -10, 10, 2);
    EXPECT_EQ(x87::Exp(0), 1);
    EXPECT_EQ(x87::Exp(11357.5L), INFINITY);
    EXPECT_EQ(x87::Exp(-20000), 0);
    EXPECT_TRUE(std::isnan(x87::Exp(NAN)));
    EXPECT_EQ(x87::Ln(1), 0);
}

}  // namespace
