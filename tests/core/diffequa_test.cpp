// ODE marches: the number of steps and the end of the march, closed forms of Euler and Runge-Kutta,
// the Runge-Kutta start of the four-step methods, agreement with exact solutions, and faults.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "formula_topic_support.h"
#include "methods/ode.h"

namespace {

const struct {
    const char* name;
    OdeMethod method;
} kMethods[] = {
    {"Euler", EulerMethod},
    {"Runge-Kutta", RungeKuttaMethod},
    {"Adams", AdamsMethod},
    {"Milne", MilneMethod},
};

TEST(OdeMethods, StepCount) {
    const struct { double a, b; std::int64_t n; } rows[] = {
        {0, 10, 100}, {0, 1, 10}, {0, 3, 30}, {10, 0, 100}, {-2, 5, 70}, {5, 5, 0},
        {0, 0.3, 3},   // 2.9999999999999996 steps round to 3
        {0, 0.01, 1},  // at least one step when the ends differ
        {0, 1e300, kMostOdeSteps},  // 10^301 steps: held at the most, not wrapped round to one step
        {-1e300, 1e300, kMostOdeSteps},
    };
    for (const auto& row : rows) EXPECT_EQ(OdeSteps(row.a, row.b), row.n) << row.a << ", " << row.b;
}

// On y' = λy with the step h = 1 a method's answers die out while z = h·λ lies in its interval of stability
// and grow past every bound outside it. The intervals (the roots of the predictor-corrector schemes'
// characteristic polynomials, found independently): Euler [−2; 0], Runge-Kutta [−2.7853; 0], Milne
// [−0.84427; −0.3] (its spurious root passes −1 exactly at z = −3/10), Adams [−1.28482; 0]. Outside, the
// growth per step is 1.1, 1.054, 1.027 and 1.034 (Milne at −0.2 and −0.9), 1.022 (Adams at −1.32).
TEST(OdeMethods, StabilityIntervalsOnTheRealAxis) {
    constexpr double kSteps = 3000;
    const struct {
        const char* name;
        OdeMethod method;
        double z;
        bool stable;
    } rows[] = {
        {"Euler", EulerMethod, -1.9, true},
        {"Euler", EulerMethod, -2.1, false},
        {"Runge-Kutta", RungeKuttaMethod, -2.75, true},
        {"Runge-Kutta", RungeKuttaMethod, -2.82, false},
        {"Milne", MilneMethod, -0.2, false},
        {"Milne", MilneMethod, -0.35, true},
        {"Milne", MilneMethod, -0.5, true},
        {"Milne", MilneMethod, -0.8, true},
        {"Milne", MilneMethod, -0.9, false},
        {"Adams", AdamsMethod, -0.1, true},
        {"Adams", AdamsMethod, -1.25, true},
        {"Adams", AdamsMethod, -1.32, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " at h·λ = " + std::to_string(row.z));
        UseFormula(std::to_string(row.z) + "*y");
        double y = 0;
        const auto error = ErrorOf([&] { y = SolveOde(row.method, 0, kSteps, 1, {1.0}); });
        if (row.stable) {
            ASSERT_FALSE(error) << *error;
            EXPECT_LT(std::fabs(y), 1e-6);
        } else {
            EXPECT_TRUE(error || std::fabs(y) > 1e6) << y;
        }
    }
}

TEST(OdeMethods, MarchEndsAtB) {
    // y' = 1 gives y(B) = B - A + y(A), forwards, backwards and with no step at all.
    UseFormula("1");
    const struct { double a, b, y0; } rows[] = {{0, 1, 0}, {0, 10, 2.5}, {3, -2, 1}, {-4, 6, -1}, {0, 0.2, 0}};
    for (const auto& method : kMethods) {
        SCOPED_TRACE(method.name);
        for (const auto& row : rows) {
            const double n = static_cast<double>(OdeSteps(row.a, row.b));
            const double exact = row.b - row.a + row.y0;
            const double bound = 4 * n * DBL_EPSILON * (std::fabs(row.y0) + std::fabs(row.b - row.a));
            EXPECT_NEAR(SolveOde(method.method, row.a, row.b, row.y0), exact, bound) << row.a << " .. " << row.b;
        }
        EXPECT_EQ(SolveOde(method.method, 5, 5, 7.25), 7.25);
    }
}

TEST(OdeMethods, OneStepMethodsOnYEqualsYPrime) {
    // y' = y multiplies y by 1 + h per Euler step and by the Taylor polynomial of e^h to h^4 per
    // Runge-Kutta step, so both have closed forms; Runge-Kutta errs from e by at most T h^4 e^T / 120.
    UseFormula("y");
    const double h = OdeStep;
    const long double taylor = 1 + h + h * h / 2 + h * h * h / 6 + h * h * h * h / 24;
    const struct { double a, b, y0; int n; long double eulerFactor, rkFactor; } rows[] = {
        {0, 1, 1, 10, 1 + h, taylor},
        {0, 3, 0.5, 30, 1 + h, taylor},
        {1, 0, std::exp(1.0), 10, 1 - h, 1 - h + h * h / 2 - h * h * h / 6 + h * h * h * h / 24},
    };
    for (const auto& row : rows) {
        const double rounding = 8 * row.n * DBL_EPSILON * std::fabs(row.y0) * std::exp(std::fabs(row.b - row.a));
        EXPECT_NEAR(SolveOde(EulerMethod, row.a, row.b, row.y0), row.y0 * std::pow(row.eulerFactor, row.n), rounding);
        EXPECT_NEAR(SolveOde(RungeKuttaMethod, row.a, row.b, row.y0), row.y0 * std::pow(row.rkFactor, row.n), rounding);
    }
    const double e = std::exp(1.0);
    EXPECT_NEAR(SolveOde(RungeKuttaMethod, 0, 1, 1), e, std::pow(h, 4) * e / 120);
    EXPECT_NEAR(SolveOde(RungeKuttaMethod, 1, 0, e), 1, std::pow(h, 4) * e / 120);
}

TEST(OdeMethods, FourStepMethodsStartWithRungeKutta) {
    UseFormula("x+y*y/4");
    // With three steps or fewer every step is a Runge-Kutta step.
    for (const double b : {0.1, 0.2, 0.3, -0.3}) {
        EXPECT_EQ(SolveOde(AdamsMethod, 0, b, 0.5), SolveOde(RungeKuttaMethod, 0, b, 0.5)) << b;
        EXPECT_EQ(SolveOde(MilneMethod, 0, b, 0.5), SolveOde(RungeKuttaMethod, 0, b, 0.5)) << b;
    }
    // sqrt is undefined left of 0: the start takes nothing from there.
    UseFormula("sqrt(x)");
    for (const OdeMethod method : {AdamsMethod, MilneMethod})
        EXPECT_NEAR(SolveOde(method, 0, 2, 0), 2.0 / 3 * std::pow(2.0, 1.5), 0.01);
}

TEST(OdeMethods, FourStepMethodsOnYEqualsYPrime) {
    // Order 4: the correctors err by C h^5 y^(5) per step, C = 19/720 (Adams-Moulton) or 1/90 (Simpson,
    // over two steps), and the Runge-Kutta start by h^5/120 per step; over [0, T] with y = e^x that is at
    // most 19/720 h^4 T e^T.
    UseFormula("y");
    const double e = std::exp(1.0);
    const double bound = 19.0 / 720 * std::pow(OdeStep, 4) * e;
    for (const OdeMethod method : {AdamsMethod, MilneMethod}) {
        EXPECT_NEAR(SolveOde(method, 0, 1, 1), e, bound);
        EXPECT_NEAR(SolveOde(method, 1, 0, e), 1, bound);
    }
}

TEST(OdeMethods, AgreeWithTheExactSolutionToTheirOrder) {
    // y' = x + y, y(0) = y0: y = (y0 + 1) e^x - x - 1. A method of order p errs by about h^p T max |y^(p+1)|.
    UseFormula("x+y");
    const int orders[] = {1, 4, 4, 4};
    for (const double y0 : {0.0, 1.5}) {
        const double exact = (y0 + 1) * std::exp(2.0) - 3;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kMethods[i].name);
            const double error = std::fabs(SolveOde(kMethods[i].method, 0, 2, y0) - exact);
            EXPECT_LT(error, std::pow(OdeStep, orders[i]) * 2 * (y0 + 1) * std::exp(2.0));
        }
    }
}

TEST(OdeMethods, Errors) {
    const struct {
        const char* name;
        const char* formula;
        double a, b;
        std::string error;
    } cases[] = {
        {"formula fault at the start", "1/x", 0, 10, FormulaFault(ErrorKind::FloatZeroDivide, "x=0, y=0")},
        {"formula fault at the start, backwards", "1/x", 0, -10, FormulaFault(ErrorKind::FloatZeroDivide, "x=0, y=0")},
        // Each method leaves the range at its own point: the text up to it.
        {"solution beyond the double range", "y*y+1", 0, 10,
         FormulaFault(ErrorKind::FloatOverflow, "x=")},
    };
    for (const auto& c : cases) {
        UseFormula(c.formula);
        for (const auto& method : kMethods) {
            const std::string text = ErrorOf([&] { SolveOde(method.method, c.a, c.b, 0); }).value_or("no error");
            EXPECT_EQ(text.substr(0, c.error.size()), c.error) << c.name << ", " << method.name;
        }
    }
    // With no step due nothing is evaluated.
    UseFormula("1/x");
    for (const auto& method : kMethods) EXPECT_EQ(SolveOde(method.method, 0, 0, 3), 3) << method.name;
}

}  // namespace
