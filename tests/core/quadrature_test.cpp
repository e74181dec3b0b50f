// Quadrature: the composite rules against their closed forms, signed integrals, Monte Carlo's signed area
// (and its unchanged draws for non-negative integrands), Simpson, Runge's double recount, and faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "formula/evalcomp.h"
#include "formula_topic_support.h"
#include "methods/quadrature.h"

namespace {

constexpr double kExact = 1000.0 / 3;  // the integral of x*x over [0, 10]

// Restarts the shared generator at `seed` and puts the previous seed back after the test.
struct SeedScope {
    std::uint32_t saved = RandomSeed;
    explicit SeedScope(std::uint32_t seed) { RandomSeed = seed; }
    ~SeedScope() { RandomSeed = saved; }
};

// h * sum of t^degree over t = c, c + h, ..., c + (n-1) h, by the sums of k and k^2 (degree 0 .. 2).
long double PowerSum(int degree, long double c, long double h, long double n) {
    const long double k1 = n * (n - 1) / 2, k2 = (n - 1) * n * (2 * n - 1) / 6;
    const long double sum = degree == 0 ? n : degree == 1 ? n * c + h * k1 : n * c * c + 2 * c * h * k1 + h * h * k2;
    return h * sum;
}

TEST(QuadratureRules, CellCount) {
    const struct { double a, b; std::int64_t n; } rows[] = {
        {0, 10, 50000}, {10, 0, 50000}, {0, 1, 5000}, {-3, 4, 35000}, {2, 2, 1},
        {0, 0.00031, 2},  // 1.55 cells round to 2
        {0, 0.00005, 1},  // at least one cell
        {0, 1e16, INT64_MAX},  // 5 * 10^19 cells do not fit in 64 bits: the count saturates
        {-1e308, 1e308, INT64_MAX},
    };
    for (const auto& row : rows) EXPECT_EQ(FixedStepCells(row.a, row.b), row.n) << row.a << ", " << row.b;
}

TEST(QuadratureRules, CompositeRulesMatchTheirClosedForms) {
    // On n cells of signed width h the left rule sums t = a, ..., a + (n-1)h, the right rule starts one
    // cell later, the middle rule half a cell later; the trapezoids are the mean of left and right. For
    // f = x on [0, 1] the left rule is (n - 1) / (2n) exactly.
    const struct { const char* formula; int degree; } integrands[] = {{"1", 0}, {"x", 1}, {"x*x", 2}};
    const struct { double a, b; } intervals[] = {{0, 1}, {0, 10}, {-3, 4}, {1, 0}, {4, -3}};
    for (const auto& f : integrands) {
        UseFormula(f.formula);
        for (const auto& in : intervals) {
            SCOPED_TRACE(std::string(f.formula) + " on [" + std::to_string(in.a) + ", " + std::to_string(in.b) + "]");
            const long double n = FixedStepCells(in.a, in.b), h = (static_cast<long double>(in.b) - in.a) / n;
            const long double left = PowerSum(f.degree, in.a, h, n), right = PowerSum(f.degree, in.a + h, h, n);
            // Every node, value and partial sum is rounded once to a double.
            const double bound = (n + 4) * DBL_EPSILON * std::fabs(in.b - in.a) *
                                 std::pow(std::max(std::fabs(in.a), std::fabs(in.b)), f.degree);
            EXPECT_NEAR(IntegralOf(LeftRectangles, in.a, in.b), left, bound);
            EXPECT_NEAR(IntegralOf(RightRectangles, in.a, in.b), right, bound);
            EXPECT_NEAR(IntegralOf(MiddleRectangles, in.a, in.b), PowerSum(f.degree, in.a + h / 2, h, n), bound);
            EXPECT_NEAR(IntegralOf(Trapezoids, in.a, in.b), (left + right) / 2, bound);
        }
    }
    UseFormula("x");
    EXPECT_NEAR(IntegralOf(LeftRectangles, 0, 1), 4999.0 / 10000, 5000 * DBL_EPSILON);
}

TEST(QuadratureRules, EmptyIntervalIsZeroWithoutEvaluating) {
    UseFormula("x*x");
    for (const QuadratureMethod rule :
         {LeftRectangles, RightRectangles, MiddleRectangles, Trapezoids, MonteCarlo, Simpson, DoubleRecount})
        EXPECT_EQ(IntegralOf(rule, 3, 3), 0);
    UseFormula("rnd");
    for (const QuadratureMethod rule : {LeftRectangles, RightRectangles, MiddleRectangles, Trapezoids, Simpson, DoubleRecount})
        EXPECT_EQ(DrawsMadeBy([&] { IntegralOf(rule, 3, 3); }), 0);
}

TEST(QuadratureRules, MiddleRectanglesNeverEvaluateTheEnds) {
    // ln x on [0, 1]: the ends' faults (ln 0) stay out; the first cell's middle costs about 0.31 h.
    UseFormula("ln(x)");
    EXPECT_NEAR(IntegralOf(MiddleRectangles, 0, 1), -1, IntegralStep);
}

TEST(QuadratureRules, GridRangeOfTheMonteCarloBox) {
    // The grid is the fixed-step rules' nodes from the lower end to the upper one, both included and none
    // beyond: x on [0; 10] reaches exactly 10, sqrt(1 - x²) is never asked for x > 1, exp on [0; 1] peaks
    // at e, not at e^1.0002. Both ends of the range start from 0.
    const struct { const char* formula; double a, b, min, max; } rows[] = {
        {"x", 0, 10, 0, 10},
        {"x", 10, 0, 0, 10},
        {"-x", 0, 10, -10, 0},
        {"x-20", 0, 10, -20, 0},
        {"sqrt(1-x*x)", -1, 1, 0, 1},
        {"-sqrt(1-x*x)", 1, -1, -1, 0},
        {"exp(x)", 0, 1, 0, M_E},
        {"x*x", 3, 3, 0, 9},  // one node
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formula);
        UseFormula(row.formula);
        GridRange range{NAN, NAN};
        EXPECT_EQ(ErrorOf([&] { range = GridRangeOf(row.a, row.b); }), std::nullopt);
        EXPECT_DOUBLE_EQ(range.min, row.min);
        EXPECT_DOUBLE_EQ(range.max, row.max);
    }
    // The area of the unit half-disc is measured, not refused at x = 1.0002: within 5σ of π/2.
    SeedScope seed(0);
    UseFormula("sqrt(1-x*x)");
    const double q = M_PI / 4, sigma = 2 * std::sqrt(q * (1 - q) / MonteCarloPoints);
    EXPECT_NEAR(IntegralOf(MonteCarlo, -1, 1), M_PI / 2, 5 * sigma);
}

TEST(QuadratureRules, MonteCarloGridBelowTheSpacingOfTheNumbersIsRefused) {
    // Near 10^13 neighbouring doubles are 2^-9 apart: adding 0.0002 leaves x as it is, so no grid of that
    // step exists there; a step above half the spacing moves x and is taken.
    const auto refused = [](const std::string& x) {
        return "Крок h=0.0002 замалий для чисел біля " + x + ": сусідні дійсні числа там відстоять на 0.001953125, "
               "тож x + крок = x і сітки з таким кроком немає; збільште крок";
    };
    UseFormula("x-1e13");
    EXPECT_EQ(ErrorOf([] { IntegralOf(MonteCarlo, 1e13, 1e13 + 1); }), refused("10000000000001"));
    EXPECT_EQ(ErrorOf([] { IntegralOf(MonteCarlo, 1e13 + 1, 1e13); }), refused("10000000000001"));
    EXPECT_EQ(ErrorOf([] { GridRangeOf(-1e13, -1e13 + 1); }), refused("10000000000000"));
    GridRange range{NAN, NAN};
    EXPECT_EQ(ErrorOf([&] { range = GridRangeOf(1e13, 1e13 + 1, 0.001); }), std::nullopt);
    EXPECT_EQ(range.min, 0);
    EXPECT_EQ(range.max, 1);
}

TEST(QuadratureRules, MonteCarloMeasuresTheSignedArea) {
    SeedScope seed(0);
    const struct {
        const char* formula;
        double a, b;
        double above, below;  // the areas between f and 0 where f > 0 and where f < 0
    } rows[] = {
        {"x", -1, 2, 2, 0.5},
        {"x", 2, -1, 2, 0.5},
        {"-x*x-1", 0, 10, 0, kExact + 10},
        {"sin(x)", 0, 6, 2, 1 + std::cos(6.0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formula);
        UseFormula(row.formula);
        const GridRange range = GridRangeOf(row.a, row.b);
        // Each point counts +1, -1 or 0; five standard deviations of count * W / N.
        const double w = std::fabs(row.b - row.a) * (range.max - range.min);
        const double up = row.above / w, down = row.below / w;
        const double spread = 5 * w * std::sqrt((up + down - (up - down) * (up - down)) / MonteCarloPoints);
        const double sign = row.b > row.a ? 1 : -1;
        EXPECT_NEAR(IntegralOf(MonteCarlo, row.a, row.b), sign * (row.above - row.below), spread);
    }
}

// The rule as it was before it measured signed areas: the box [0, M] over the grid of nodes from the lower
// end to the upper one, a point counted where f lies above it.
double UnsignedMonteCarlo(double a, double b) {
    using L = long double;
    const double lo = std::min(a, b), hi = std::max(a, b);
    const std::int64_t n = lo == hi ? 0 : FixedStepCells(lo, hi);
    const double width = static_cast<double>((static_cast<L>(hi) - lo) / std::max<std::int64_t>(n, 1));
    double m = 0;
    for (std::int64_t k = 0; k <= n; ++k) {
        const double x = k == n ? hi : static_cast<double>(lo + static_cast<L>(k) * width);
        if (FormulaValue(x) > m) m = FormulaValue(x);
    }
    const double w = static_cast<double>((static_cast<L>(b) - a) * m);
    int count = 0;
    for (int i = 0; i < MonteCarloPoints; ++i) {
        const double xr = static_cast<double>(static_cast<L>(RandomReal()) * (static_cast<L>(b) - a) + a);
        const double yr = static_cast<double>(static_cast<L>(RandomReal()) * m);
        if (FormulaValue(xr) > yr) ++count;
    }
    return static_cast<double>(static_cast<L>(count) * w / MonteCarloPoints);
}

TEST(QuadratureRules, MonteCarloOfANonNegativeIntegrandIsUnchanged) {
    // Same seed, same draws, same bits; "rnd" also draws inside the grid and at every point.
    const struct { const char* formula; double a, b; } rows[] = {
        {"x*x", 0, 10}, {"x*x", 10, 0}, {"exp(-x*x)", 0, 1}, {"rnd", 0, 1}, {"x*x", 3, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formula);
        UseFormula(row.formula);
        SeedScope seed(12345);
        const double now = IntegralOf(MonteCarlo, row.a, row.b);
        const std::uint32_t after = RandomSeed;
        RandomSeed = 12345;
        EXPECT_EQ(now, UnsignedMonteCarlo(row.a, row.b));
        EXPECT_EQ(RandomSeed, after);
    }
    UseFormula("x*x");
    EXPECT_EQ(DrawsMadeBy([] { IntegralOf(MonteCarlo, 0, 10); }), 2 * MonteCarloPoints);
}

// Composite Simpson on n cells, summed in long double from f's values at the nodes.
long double CompositeSimpson(double a, double b, int n) {
    const long double h = (static_cast<long double>(b) - a) / n;
    long double sum = FormulaValue(a) + FormulaValue(b);
    for (int k = 1; k < n; ++k) sum += (k % 2 ? 4 : 2) * static_cast<long double>(FormulaValue(static_cast<double>(a + k * h)));
    return sum * h / 3;
}

TEST(QuadratureRules, SimpsonStopsByRungesRule) {
    // Exact values by mpmath.quad; `cells` is the pass at which |S(n) − S(n/2)| / 15 first falls below
    // 0.0002 (n = 8, 16, 32, ...). The answer is S(n) and is within the tolerance of the integral, where
    // the former rule (n = 2, 4, 6, ... until two sums differ by less than 0.0002) missed 1/x by 4.3e-3 and
    // gave 1.7e-28 for sin²(4x), whose first sums vanish at the nodes.
    const struct { const char* formula; double a, b, exact; int cells; } rows[] = {
        {"x*x", 0, 10, 1000.0 / 3, 16},  // exact from the first pass on
        {"x*x", 10, 0, -1000.0 / 3, 16},
        {"1/x", 1, 100, 4.6051701859880914, 512},
        {"sqr(sin(4*x))", 0, M_PI, M_PI / 2, 32},  // S(8) = 2π/3, S(16) = S(32) = π/2
        {"exp(-x*x)", 0, 1, 0.74682413281242703, 16},
        {"sin(x)", 0, 3, 1.9899924966004455, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formula);
        UseFormula(row.formula);
        const double s = IntegralOf(Simpson, row.a, row.b);
        EXPECT_NEAR(s, row.exact, IntegralTolerance);
        EXPECT_NEAR(s, CompositeSimpson(row.a, row.b, row.cells), 1e-12 * std::fabs(row.exact));
        const long double last = std::fabs(CompositeSimpson(row.a, row.b, row.cells) - CompositeSimpson(row.a, row.b, row.cells / 2));
        EXPECT_LT(last / 15, IntegralTolerance);
        if (row.cells > 16) {
            const long double before = std::fabs(CompositeSimpson(row.a, row.b, row.cells / 2) -
                                                 CompositeSimpson(row.a, row.b, row.cells / 4));
            EXPECT_GE(before / 15, IntegralTolerance);
        }
    }
    // Each pass adds only the new midpoints: with rnd*0 every evaluation is one draw, and the passes of 8
    // and 16 cells, which agree, compute f at each of the 17 nodes once.
    UseFormula("rnd*0");
    EXPECT_EQ(DrawsMadeBy([] { IntegralOf(Simpson, 0, 1); }), 17);
}

TEST(QuadratureRules, DoubleRecountIsRungesRuleOnTheMidpointRule) {
    // The midpoint rule errs by (b - a) h^2 f''/24, so when two passes differ by d the later one errs by
    // about d/3: below a third of the tolerance (exactly so for a parabola).
    const struct { const char* formula; double a, b, exact, bound; } rows[] = {
        {"x*x", 0, 10, kExact, IntegralTolerance / 3},
        {"x*x", 10, 0, -kExact, IntegralTolerance / 3},
        {"sin(x)", 0, 3, 1 - std::cos(3.0), IntegralTolerance / 2},
        {"exp(-x*x)", 0, 1, std::sqrt(M_PI) / 2 * std::erf(1.0), IntegralTolerance / 2},
        {"x", -2, 5, 10.5, 8 * DBL_EPSILON * 10.5},  // exact for a line: passes 2 and 4 agree
    };
    for (const auto& row : rows) {
        UseFormula(row.formula);
        EXPECT_NEAR(IntegralOf(DoubleRecount, row.a, row.b), row.exact, row.bound) << row.formula;
    }
    // Each pass is the midpoint rule on 2, 4, 8, ... cells, and the last one is returned: for x*x on
    // [0, 10] passes n and 2n differ by 62.5/n^2, first below the tolerance from 1024 to 2048 cells.
    UseFormula("x*x");
    EXPECT_EQ(IntegralOf(DoubleRecount, 0, 10), MidpointOf(0, 10, 2048));
    // The first pass never stops, n doubles: with rnd*0 the passes of 2 and 4 cells agree.
    UseFormula("rnd*0");
    EXPECT_EQ(DrawsMadeBy([] { IntegralOf(DoubleRecount, 0, 1); }), 2 + 4);
}

TEST(QuadratureRules, Errors) {
    const auto cap = [](int passes) {
        return "Метод не збігається: розв'язок не знайдено за " + std::to_string(passes) + " ітерацій";
    };
    const struct {
        const char* name;
        const char* formula;
        QuadratureMethod rule;
        double a, b;
        std::string error;
        QuadratureParameters parameters = {};
    } cases[] = {
        // A fault of the formula names the node; one of the rule's own sums does not.
        {"ln at the first node of trapezoids", "ln(x)", Trapezoids, 0, 10, FormulaFault(ErrorKind::FloatZeroDivide, "x=0")},
        {"ln at the first node of left rectangles", "ln(x)", LeftRectangles, 0, 1,
         FormulaFault(ErrorKind::FloatZeroDivide, "x=0")},
        {"ln below 0", "ln(x)", RightRectangles, -1, 1, FormulaFault(ErrorKind::FloatInvalid, "x=-0.9998")},
        {"sum beyond the double range", "1e308", LeftRectangles, 0, 10, ErrorText(ErrorKind::FloatOverflow)},
        {"box beyond the double range", "1e308", MonteCarlo, -10, 10, ErrorText(ErrorKind::FloatOverflow)},
        // Random values never settle: every pass of the last ones is far from the one before.
        {"simpson on random values hits the cap", "rnd*1e6",
         Simpson, 0, 10, cap(6), {.maxIterations = 6}},
        // The integral diverges: the middle nearest 0 adds 4/h, so the passes drift further apart.
        {"double recount of a divergent integral", "1/(x*x)", DoubleRecount, -1, 1, cap(DoubleRecountMaxPasses)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        EXPECT_EQ(ErrorOf([&] { IntegralOf(c.rule, c.a, c.b, c.parameters); }), c.error);
    }
}

}  // namespace
