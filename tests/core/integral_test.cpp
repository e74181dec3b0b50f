// Quadrature: the seven rules on the current formula, their sample points, the shared generator's draws,
// the refining rules' passes and cap, and faults.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "formula/evalcomp.h"
#include "formula_topic_support.h"
#include "methods/uIntegral.h"

namespace {

constexpr double kExact = 1000.0 / 3;  // the integral of x*x over [0, 10]
// 50000 terms, each rounded once into a sum near 333: the rounding the fixed-step sums may carry.
constexpr double kSumTolerance = 50000 * DBL_EPSILON * 334;

// Restarts the shared generator at `seed` and puts the previous seed back after the test.
struct SeedScope {
    std::uint32_t saved = RandomSeed;
    explicit SeedScope(std::uint32_t seed) { RandomSeed = seed; }
    ~SeedScope() { RandomSeed = saved; }
};

// h^3 * (sum of k^2 over k = first .. first + count - 1): a fixed-step sum of x*x at the points k*h,
// each scaled by h, as exact as long double allows.
double SquaresOnGrid(int first, int count, double shift = 0) {
    long double sum = 0;
    for (int k = first; k < first + count; ++k) {
        const long double x = k * 0.0002L + shift;
        sum += x * x;
    }
    return static_cast<double>(sum * 0.0002L);
}

TEST(IntegralRules, FixedStepSumsOfTheDefaults) {
    UseFormula("x*x");
    // Left: f at h, 2h, ..., 50000h (the last running x is 10.000000000003372, not below 10).
    EXPECT_NEAR(LeftRectangles(0, 10), SquaresOnGrid(1, 50000), kSumTolerance);
    EXPECT_NEAR(LeftRectangles(0, 10), 333.343333, 1e-6);
    // Right: the middles of the 50000 steps that start at or below 10.
    EXPECT_NEAR(RightRectangles(0, 10), SquaresOnGrid(0, 50000, 0.0001), kSumTolerance);
    EXPECT_NEAR(RightRectangles(0, 10), 333.3333333, 1e-7);
    // Middle: the step first, so the samples start at 3h/2.
    EXPECT_NEAR(MiddleRectangles(0, 10), SquaresOnGrid(1, 50000, 0.0001), kSumTolerance);
    EXPECT_NEAR(MiddleRectangles(0, 10), 333.353334, 1e-6);
    // Trapezoids: f(0) twice, f(10)/2, and the running x below 10.
    EXPECT_NEAR(Trapezoids(0, 10), SquaresOnGrid(0, 50000) + 50 * 0.0002, kSumTolerance);
    EXPECT_NEAR(Trapezoids(0, 10), 333.3333334, 1e-7);
}

TEST(IntegralRules, RunningAbscissaDrifts) {
    UseFormula("x");
    // The grid of MaxOnGrid ends at the first running x above 10: 50000 additions of 0.0002.
    EXPECT_EQ(MaxOnGrid(0, 10), 10.000000000003372);
    UseFormula("x*x");
    EXPECT_NEAR(MaxOnGrid(0, 10), 100.000000000067, 1e-12);
    UseFormula("-x*x-1");
    EXPECT_EQ(MaxOnGrid(0, 10), 0);  // the running maximum starts at 0
}

TEST(IntegralRules, SwappedEnds) {
    UseFormula("x*x");
    for (const IntegralRule rule : {LeftRectangles, RightRectangles, MiddleRectangles, Trapezoids})
        EXPECT_EQ(rule(10, 0), rule(0, 10));
    EXPECT_NEAR(Simpson(10, 0), -kExact, 4 * DBL_EPSILON * kExact);
    EXPECT_EQ(DoubleRecount(10, 0), 0);  // hn < 0: no pass samples anything
}

TEST(IntegralRules, EmptyInterval) {
    UseFormula("x*x");
    const double h = IntegralStep;
    const double mid = 3 + h / 2, next = 3 + 3 * h / 2;
    EXPECT_EQ(LeftRectangles(3, 3), 0);
    EXPECT_DOUBLE_EQ(RightRectangles(3, 3), mid * mid * h);
    EXPECT_DOUBLE_EQ(MiddleRectangles(3, 3), next * next * h);
    EXPECT_DOUBLE_EQ(Trapezoids(3, 3), 9 * h);
    EXPECT_EQ(MonteCarlo(3, 3), 0);
    EXPECT_EQ(Simpson(3, 3), 0);
    EXPECT_EQ(DoubleRecount(3, 3), 0);
}

TEST(IntegralRules, RefiningRules) {
    UseFormula("x*x");
    EXPECT_NEAR(Simpson(0, 10), kExact, 4 * DBL_EPSILON * kExact);  // exact for a parabola from n = 2
    UseFormula("sin(x)");
    EXPECT_NEAR(Simpson(0, 3), 1 - std::cos(3.0), IntegralTolerance);
    // The first pass never stops, n grows by 2: with rnd*0 each evaluation is one draw, and the passes
    // n = 2 and n = 4 make 3 + 5 evaluations in each rule before their equal results end the loop.
    UseFormula("rnd*0");
    for (const IntegralRule rule : {Simpson, DoubleRecount}) EXPECT_EQ(DrawsMadeBy([&] { rule(0, 1); }), 3 + 5);
}

TEST(IntegralRules, MonteCarloDrawsFromTheSharedGenerator) {
    SeedScope seed(0);
    UseFormula("x*x");
    // Five standard deviations of count * W / N with p = 1/3 and W = 1000.
    const double spread = 5 * 1000 * std::sqrt(2.0 / 9 / MonteCarloPoints);
    const double first = MonteCarlo(0, 10);
    EXPECT_NEAR(first, kExact, spread);
    // Two draws per point and no others.
    EXPECT_EQ(DrawsMadeBy([] { MonteCarlo(0, 10); }), 2 * MonteCarloPoints);
    // The same seed gives the same value; a > b gives the signed integral.
    RandomSeed = 0;
    EXPECT_EQ(MonteCarlo(0, 10), first);
    EXPECT_NEAR(MonteCarlo(10, 0), -kExact, spread);
    UseFormula("-x*x-1");
    EXPECT_EQ(MonteCarlo(0, 10), 0);  // nowhere positive
}

TEST(IntegralRules, RandomFormulasSeeTheDrawsInOrder) {
    UseFormula("rnd");
    {
        // MaxOnGrid(0, 0) samples one point, and evaluates f again for the new maximum: the second draw.
        SeedScope seed(0);
        RandomReal();
        const double second = RandomReal();
        RandomSeed = 0;
        EXPECT_EQ(MaxOnGrid(0, 0), second);
    }
    {
        // Per point: the abscissa's draw, the ordinate's draw, then the formula's own draw.
        SeedScope seed(0);
        const double m = MaxOnGrid(0, 1);
        int count = 0;
        for (int i = 0; i < MonteCarloPoints; ++i) {
            RandomReal();
            const double yr = static_cast<double>(static_cast<long double>(RandomReal()) * m);
            if (RandomReal() > yr) ++count;
        }
        RandomSeed = 0;
        const double expected = static_cast<double>(static_cast<long double>(count) * m / MonteCarloPoints);
        EXPECT_EQ(MonteCarlo(0, 1), expected);
    }
}

TEST(IntegralRules, Errors) {
    const std::string cap =
        "Метод не збігається: розв'язок не знайдено за " + std::to_string(IntegralMaxPasses) + " ітерацій";
    const struct {
        const char* name;
        const char* formula;
        IntegralRule rule;
        double a, b;
        std::string error;
    } cases[] = {
        {"ln at the first sample point of trapezoids", "ln(x)", Trapezoids, 0, 10, "Floating point division by zero"},
        {"ln below 0", "ln(x)", LeftRectangles, -1, 1, "Invalid floating point operation"},
        {"sum beyond the double range", "1e308", LeftRectangles, 0, 10, "Floating point overflow"},
        {"box beyond the double range", "1e308", MonteCarlo, -10, 10, "Floating point overflow"},
        // Random values never settle: every pass of the last ones is far from the one before.
        {"simpson on random values hits the cap", "rnd*1e6", Simpson, 0, 10, cap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        EXPECT_EQ(ErrorOf([&] { c.rule(c.a, c.b); }), c.error);
    }
}

}  // namespace
