// ODE marches: the common frame's step count, each method's step, the history of the four-step methods,
// agreement with an exact solution, and faults.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "formula_topic_support.h"
#include "methods/uDiffequa.h"

namespace {

const struct {
    const char* name;
    OdeMethod method;
    int order;
} kMethods[] = {
    {"Euler", EulerMethod, 1},
    {"Runge-Kutta", RungeKuttaMethod, 4},
    {"Adams", AdamsMethod, 4},
    {"Milne", MilneMethod, 4},
};

TEST(OdeMethods, StepCountFollowsTheDriftingAbscissa) {
    UseFormula("1");
    // y' = 1 adds h per step; the running x drifts below 10 after 100 additions, above 3 after 30.
    const struct { double a, b; int steps; } rows[] = {{0, 10, 101}, {0, 1, 11}, {0, 3, 30}, {5, 5, 1}, {10, 0, 0}};
    for (const auto& method : kMethods) {
        SCOPED_TRACE(method.name);
        for (const auto& row : rows) {
            const double y = method.method(row.a, row.b);
            EXPECT_NEAR(y, row.steps * OdeStep, row.steps * 4 * DBL_EPSILON * (row.steps * OdeStep));
        }
    }
    // One rounding per step, the same in both one-step methods.
    EXPECT_EQ(EulerMethod(0, 1), 1.0999999999999999);
    EXPECT_EQ(RungeKuttaMethod(0, 1), 1.0999999999999999);
}

TEST(OdeMethods, ConstantSolution) {
    UseFormula("0");
    for (const auto& method : kMethods) EXPECT_EQ(method.method(0, 10), 0) << method.name;
}

TEST(OdeMethods, EulerSumsTheDefaultFormulaAtTheRunningX) {
    UseFormula("x*x");
    // h * sum of (k h)^2 for k = 0 .. 100.
    EXPECT_NEAR(EulerMethod(0, 10), 338.35, 101 * DBL_EPSILON * 338.35);
}

TEST(OdeMethods, AgreeWithTheExactSolutionToTheirOrder) {
    // y' = x + y, y(0) = 0: y = e^x - x - 1. From 0 to 1 the march takes 11 steps and ends at 1.1.
    UseFormula("x+y");
    const double end = 11 * OdeStep;
    const double exact = std::exp(end) - end - 1;
    // A method of order p errs by about h^p * T * max |y^(p+1)| over [0, T]; every such derivative is e^x here.
    for (const auto& method : kMethods) {
        SCOPED_TRACE(method.name);
        const double error = std::fabs(method.method(0, 1) - exact);
        EXPECT_LT(error, std::pow(OdeStep, method.order) * end * std::exp(end));
    }
    // The four-step methods start from a Runge-Kutta history: their first step is already fourth order.
    const double exactOne = std::exp(OdeStep) - OdeStep - 1;
    EXPECT_LT(std::fabs(AdamsMethod(0, 0) - exactOne), std::pow(OdeStep, 5));
    EXPECT_LT(std::fabs(MilneMethod(0, 0) - exactOne), std::pow(OdeStep, 5));
}

TEST(OdeMethods, Errors) {
    const struct {
        const char* name;
        const char* formula;
        double a, b;
        const char* error;
    } cases[] = {
        {"formula fault at the start", "1/x", 0, 10, "Floating point division by zero"},
        {"solution beyond the double range", "y*y+1", 0, 10, "Floating point overflow"},
    };
    for (const auto& c : cases) {
        UseFormula(c.formula);
        for (const auto& method : kMethods)
            EXPECT_EQ(ErrorOf([&] { method.method(c.a, c.b); }), c.error) << c.name << ", " << method.name;
    }
    // With no step due nothing is evaluated, not even the history of the four-step methods.
    UseFormula("1/x");
    for (const auto& method : kMethods) EXPECT_EQ(method.method(0, -1), 0) << method.name;
}

}  // namespace
