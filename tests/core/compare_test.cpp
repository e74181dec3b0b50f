// The comparison of every method of a topic on one input: the rows on the equations page's defaults, the
// reference it measures from (checked against values from mpmath and exact fractions), the signs and sizes
// of the differences, each method's own parameters, a failing method's row, and a stop request ending it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "formula_topic_support.h"
#include "methods/roots.h"
#include "topics/ode.h"
#include "topics/linear_systems.h"
#include "topics/quadrature.h"
#include "topics/roots.h"
#include "platform/RunControl.h"
#include "runs/Compare.h"

namespace {

// A row's work is the count the output box's last line gives for the same run.
TEST(Compare, WorkAsTheOutputBoxCountsIt) {
    UseFormula("x^3-2*x-5");
    const RootsInput input{"x^3-2*x-5", "2", "3"};
    const CompareTable table = CompareRoots(input);
    for (int method = 0; method < 4; ++method) {
        CapturedLines captured;
        RootsInput one = input;
        one.method = method;
        RunRoots(one);
        ASSERT_FALSE(captured.lines.empty());
        const std::string last = captured.lines.back();  // "  Ітерацій: N"
        EXPECT_EQ("ітерацій" + last.substr(last.find(':')), table.rows[static_cast<std::size_t>(method)].work) << method;
    }
}

TEST(Compare, EquationDefaults) {
    UseFormula("x*x");
    const CompareTable table = CompareRoots(RootsInput{});
    ASSERT_EQ(table.rows.size(), RootsMethodList().names.size());
    for (std::size_t k = 0; k < table.rows.size(); ++k) EXPECT_EQ(table.rows[k].method, RootsMethodList().names[k]);
    // The chord lands on the root 0 at A; the tangents walk down from B = 10 to the double root, within ε of
    // it (the combined method's mean within ε/2); bisection stops at 2^-18·10.
    const double bisection = 3.814697265625E-5;
    const std::vector<double> roots = {0, 0, 0, bisection};
    const std::vector<double> within = {0, RootEps, RootEps / 2, 0};
    for (std::size_t k = 0; k < roots.size(); ++k) {
        ASSERT_TRUE(table.rows[k].ok) << table.rows[k].result;
        ASSERT_EQ(table.rows[k].values.size(), 1u);
        EXPECT_NEAR(table.rows[k].values[0], roots[k], within[k]);
        EXPECT_EQ(table.rows[k].result, FloatToStr(table.rows[k].values[0]));
    }
    EXPECT_EQ(table.rows[3].work, "ітерацій: 17");
    // Simple iteration with f′(0) ≈ 10^-6 overflows: its row holds the error, the table goes on.
    EXPECT_FALSE(table.rows[4].ok);
    EXPECT_EQ(table.rows[4].result.rfind(ErrorText(ErrorKind::FloatOverflow), 0), 0u) << table.rows[4].result;
    EXPECT_FALSE(table.rows[4].difference);
    // Newton starts from the chords' 0 (the smallest residual, |f(0)| = 0): a root exactly.
    EXPECT_EQ(table.reference,
              "= результат − еталон; еталон (метод Ньютона, уточнений до останнього біта) = 0, обчислений з точністю ≈ 0");
    EXPECT_EQ(table.rows[3].difference, bisection);

    const CompareTable exact = CompareRoots(RootsInput{}, "sqrt(4)-2");
    EXPECT_FALSE(exact.standard);
    EXPECT_EQ(exact.reference, "= результат − точне значення sqrt(4)-2 (=0)");
    EXPECT_EQ(exact.rows[3].difference, bisection);
}

TEST(Compare, ExactValueRefusedBeforeAnyMethod) {
    UseFormula("x*x");
    EXPECT_EQ(ErrorOf([] { CompareQuadrature(QuadratureInput{}, "x+1"); }),
              ErrorText(ErrorKind::FieldNotConstant, "Точне значення: «x+1»"));
}

// Every rule of the integrals on x² over [0; 10], measured from 1000/3: the second-order rules within
// their step's error, Simpson exact to rounding.
TEST(Compare, IntegralRules) {
    UseFormula("x*x");
    const CompareTable table = CompareQuadrature(QuadratureInput{}, "1000/3");
    ASSERT_EQ(table.rows.size(), QuadratureMethods().size());
    for (const CompareRow& row : table.rows) ASSERT_TRUE(row.ok) << row.method << ": " << row.result;
    EXPECT_EQ(table.rows[0].work, "кроків: 50000");
    EXPECT_EQ(table.rows[4].work, "точок: 50000");
    // The passes as the run's closing line counts them, the first one included: Simpson's 8 and 16 cells (exact
    // for x²), the double recount's 2, 4, …, 2048 = 2¹¹ cells (passes of n and 2n cells differ by 62.5/n², first
    // below 0.0002 at n = 1024).
    EXPECT_EQ(table.rows[5].work, "проходів: 2");
    EXPECT_EQ(table.rows[6].work, "проходів: 11");
    // The midpoint rule falls short of a convex f's integral by (b − a)·h²·f″/24 = 10·0.0002²·2/24.
    EXPECT_NEAR(*table.rows[2].difference, -10 * 0.0002 * 0.0002 * 2 / 24, 1e-12);
    EXPECT_LE(std::fabs(*table.rows[5].difference), 1000 / 3.0 * 4 * std::numeric_limits<double>::epsilon());
}

// Above its order of expansion Cramer's rule takes its determinants by elimination and joins the comparison
// of a large system; beyond its largest order its row carries its refusal, and the others solve the system.
TEST(Compare, LinearCramerOnLargeSystems) {
    const SeparatorScope separator(".");
    for (const int n : {kMaxCofactorOrder + 2, kMaxCramerOrder + 1}) {
        LinearSystemsInput input;
        BuildSystemGrid(input.grid, std::to_string(n), std::to_string(n));
        for (int i = 1; i <= n; ++i) {
            input.grid.SetCell(i, i, "4");
            input.grid.SetCell(n + 1, i, "4");
        }
        const CompareTable table = CompareLinearSystems(input);
        const bool cramerRuns = n <= kMaxCramerOrder;
        EXPECT_EQ(table.rows[0].ok, cramerRuns) << n;
        if (!cramerRuns) {
            EXPECT_EQ(table.rows[0].result, ErrorText(ErrorKind::CountTooLarge,
                                                      std::to_string(kMaxCramerOrder) + " рівнянь для методу Крамера"));
        }
        for (std::size_t k = cramerRuns ? 0 : 1; k < table.rows.size(); ++k) {
            ASSERT_TRUE(table.rows[k].ok) << n << ": " << table.rows[k].method << ": " << table.rows[k].result;
            // SOR's x := (1 − ω)·x + ω·1 settles within ε of 1; every other method lands on 1 exactly.
            const double off = table.rows[k].method == "верхньої релаксації" ? SystemEps : 0;
            for (const double x : table.rows[k].values) EXPECT_NEAR(x, 1.0, off) << table.rows[k].method;
        }
    }
}

// Without an exact value the differences are measured from a reference outside the list. On each textbook
// case the reference agrees with the true value (mpmath; exact fractions for the system, solved from the
// 64-bit coefficients the typed decimals round to, within their rounding) and says it reached the target, and
// every difference is the row's value minus the true value: its sign and size.
struct ReferenceCase {
    const char* name;
    std::function<CompareTable()> compare;
    std::vector<long double> truth;
    long double within;  // |reference − truth| allowed, relative to the largest |truth|
};

class CompareReferences : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(CompareReferences, MatchTheTrueValue) {
    const ReferenceCase& c = GetParam();
    const CompareTable table = c.compare();
    ASSERT_TRUE(table.standard);
    const Reference& reference = *table.standard;
    ASSERT_EQ(reference.values.size(), c.truth.size()) << reference.failure;
    ASSERT_TRUE(reference.accuracy) << reference.failure;
    EXPECT_TRUE(reference.reached) << *reference.accuracy;
    long double size = 0;
    for (const long double t : c.truth) size = std::max(size, std::fabs(t));
    for (std::size_t k = 0; k < c.truth.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(reference.values[k]), static_cast<double>(c.truth[k]),
                    static_cast<double>(c.within * size))
            << k;
        // The accuracy it names covers its distance from the truth (beside the rounding of the data).
        EXPECT_LE(std::fabs(reference.values[k] - c.truth[k]), *reference.accuracy + c.within * size) << k;
    }
    EXPECT_NE(table.reference.find("обчислений з точністю ≈ "), std::string::npos) << table.reference;
    for (const CompareRow& row : table.rows) {
        if (!row.ok) continue;
        ASSERT_TRUE(row.difference) << row.method;
        long double largest = 0;
        for (std::size_t k = 0; k < c.truth.size(); ++k) {
            const long double d = static_cast<long double>(row.values[k]) - c.truth[k];
            if (std::fabs(d) > std::fabs(largest)) largest = d;
        }
        EXPECT_NEAR(*row.difference, static_cast<double>(largest), static_cast<double>(2 * c.within * size))
            << row.method;
        EXPECT_FALSE(row.work.empty()) << row.method;
    }
}

CompareTable CompareOn(const std::string& formula, const std::string& a, const std::string& b,
                       CompareTable (*compare)(const FormulaPageInput&, const std::optional<std::string>&),
                       const std::string& y0 = "0") {
    UseFormula(formula);
    return compare(FormulaPageInput{formula, a, b, 0, y0, {}, {}}, std::nullopt);
}

LinearSystemsInput DecimalSystem() {
    LinearSystemsInput input;
    BuildSystemGrid(input.grid, "3", "3");
    const char* rows[3][4] = {{"3.1", "0.2", "-0.5", "1.7"}, {"0.4", "2.5", "0.3", "0.9"}, {"-0.6", "0.7", "4.2", "2.3"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) input.grid.SetCell(j + 1, i + 1, rows[i][j]);
    return input;
}

INSTANTIATE_TEST_SUITE_P(
    TextbookCases, CompareReferences,
    ::testing::Values(
        // ∫₀¹ eˣ dx = e − 1.
        ReferenceCase{"ExpIntegral", [] { return CompareOn("exp(x)", "0", "1", CompareQuadrature); },
                      {1.718281828459045235360287471352662L}, 1e-15L},
        // ∫ over [1; 0]: the integral changes its sign.
        ReferenceCase{"ExpIntegralBackwards", [] { return CompareOn("exp(x)", "1", "0", CompareQuadrature); },
                      {-1.718281828459045235360287471352662L}, 1e-15L},
        // ∫₀¹ dx/√x = 2: the pieces shrink toward the singularity at 0, where f is never evaluated.
        ReferenceCase{"SingularAtAnEnd", [] { return CompareOn("1/sqrt(x)", "0", "1", CompareQuadrature); },
                      {2.0L}, 1e-14L},
        ReferenceCase{"CubicRoot", [] { return CompareOn("x^3-2*x-5", "2", "3", CompareRoots); },
                      {2.094551481542326591482386540579303L}, 2.5e-16L},
        // y′ = x + y, y(0) = 1: y = 2eˣ − x − 1, y(1) = 2e − 2.
        ReferenceCase{"OdeXPlusY", [] { return CompareOn("x+y", "0", "1", CompareOde, "1"); },
                      {3.436563656918090470720574942705325L}, 1e-14L},
        // The same solution marched from 1 back to 0: y(0) = 1.
        ReferenceCase{"OdeBackwards",
                      [] { return CompareOn("x+y", "1", "0", CompareOde, "3.43656365691809047072"); },
                      {1.0L}, 1e-14L},
        // Exact fractions: x = (19435, 5687, 18606)/30637.
        ReferenceCase{"DecimalSystem", [] { return CompareLinearSystems(DecimalSystem()); },
                      {19435.0L / 30637, 5687.0L / 30637, 18606.0L / 30637}, 1e-15L}),
    [](const ::testing::TestParamInfo<ReferenceCase>& tested) { return std::string(tested.param.name); });

// The lesson the table teaches: at the default step the midpoint rule beats the trapezoids by half and the
// rectangles at the ends by far, each with its sign (mpmath, from the closed forms of the sums of eˣ over
// 5000 cells: left h(e − 1)/(eʰ − 1), midpoint that times e^(h/2), trapezoids the mean of left and right).
TEST(Compare, IntegralDifferencesHaveTheRulesSigns) {
    const CompareTable table = CompareOn("exp(x)", "0", "1", CompareQuadrature);
    const double expected[] = {-1.718224552398134784559704852578e-4, 1.718339104519955686160870090127e-4,
                               -2.863803044090638507119712366763e-9, 5.727606091045080058261877454001e-9};
    for (std::size_t k = 0; k < 4; ++k) {
        ASSERT_TRUE(table.rows[k].difference) << table.rows[k].method;
        EXPECT_NEAR(*table.rows[k].difference, expected[k], 1e-13) << table.rows[k].method;
    }
}

// On y′ = x + y with h = 0.1 Milne's answer is closer than Runge–Kutta's (6.2·10⁻⁷ against 4.2·10⁻⁶), and both fall short of the growing
// solution: the table no longer measures from Runge–Kutta.
TEST(Compare, MilneCloserThanRungeKuttaOnXPlusY) {
    const CompareTable table = CompareOn("x+y", "0", "1", CompareOde, "1");
    ASSERT_TRUE(table.rows[1].difference && table.rows[2].difference);
    EXPECT_LT(*table.rows[1].difference, 0);
    EXPECT_LT(std::fabs(*table.rows[2].difference), std::fabs(*table.rows[1].difference));
}

// A reference that cannot reach the target says so and how close it came; one that cannot be computed leaves
// every difference "?"; one whose accuracy cannot be told says why.
TEST(Compare, ReferenceShortOfTheTargetIsNamed) {
    // sin(1/x) on [0; 1] oscillates without end near 0: the quadrature runs out of pieces short of its
    // target, and the accuracy it names still covers the true value sin 1 − Ci 1 (mpmath).
    const CompareTable singular = CompareOn("sin(1/x)", "0", "1", CompareQuadrature);
    ASSERT_TRUE(singular.standard && singular.standard->accuracy);
    EXPECT_FALSE(singular.standard->reached);
    EXPECT_LE(std::fabs(singular.standard->values[0] - 0.504067061906928371989856117741L), *singular.standard->accuracy);
    EXPECT_NE(singular.reference.find("обчислений лише з точністю ≈ "), std::string::npos) << singular.reference;
    // Its work has a bound: 10000 pieces, each halving two integrations of 15 points.
    EXPECT_LE(singular.standard->evaluations, 300'000);

    // y′ = 1 + y², y(0) = 0 is tan x, which leaves every number before x = 2.
    const CompareTable blowUp = CompareOn("1+y*y", "0", "2", CompareOde);
    ASSERT_TRUE(blowUp.standard);
    EXPECT_TRUE(blowUp.standard->values.empty());
    EXPECT_EQ(blowUp.reference.rfind("невідома (?): еталон (метод Дормана–Прінса", 0), 0u) << blowUp.reference;
    for (const CompareRow& row : blowUp.rows) EXPECT_FALSE(row.difference) << row.method;

    // A double root: f does not change its sign near it, so the accuracy is unknown.
    const CompareTable doubleRoot = CompareOn("(x-1)^2", "0", "3", CompareRoots);
    ASSERT_TRUE(doubleRoot.standard);
    EXPECT_FALSE(doubleRoot.standard->accuracy);
    EXPECT_NE(doubleRoot.reference.find("точність якого невідома: f не змінює знак"), std::string::npos)
        << doubleRoot.reference;
}

// Each method runs with its own defaults; a value typed for the selected method reaches only the methods
// with that very parameter. With Monte Carlo's 1000 points typed, Simpson and the double recount keep their
// own bounds of passes (before, they were refused: "Найбільша кількість проходів «1000»…" beyond theirs); the rectangles
// share Monte Carlo's step.
TEST(Compare, EachMethodKeepsItsOwnParameters) {
    UseFormula("exp(x)");
    FormulaPageInput input{"exp(x)", "0", "1", 4, "0", {}, {}};
    input.parameters.maxIterations = "50000";
    input.parameters.step = "0.001";
    const CompareTable table = CompareQuadrature(input);
    for (const CompareRow& row : table.rows) EXPECT_TRUE(row.ok) << row.method << ": " << row.result;
    EXPECT_EQ(table.rows[0].work, "кроків: 1000");
    EXPECT_EQ(table.rows[4].work, "точок: 50000");

    input.parameters.maxIterations = "1000";
    const CompareTable fewer = CompareQuadrature(input);
    EXPECT_EQ(fewer.rows[4].work, "точок: 1000");
    for (const std::size_t k : {5u, 6u}) {
        EXPECT_TRUE(fewer.rows[k].ok) << fewer.rows[k].result;
        EXPECT_EQ(fewer.rows[k].work, table.rows[k].work);
    }

    // On the ODE page every method has the step h: the one typed holds for all four.
    UseFormula("x+y");
    FormulaPageInput ode{"x+y", "0", "1", 0, "1", {}, {}};
    ode.parameters.step = "0.05";
    for (const CompareRow& row : CompareOde(ode).rows) EXPECT_EQ(row.work, "кроків: 20") << row.method;
}

// The direct methods' work is counted too: Cramer's determinants, the eliminations of the others.
TEST(Compare, LinearWorkForEveryMethod) {
    const CompareTable table = CompareLinearSystems(DecimalSystem());
    EXPECT_EQ(table.rows[0].work, "визначників: 4");
    // A method that refuses the system (the square-root method and the Thomas algorithm here) has no work.
    for (std::size_t k = 0; k < table.rows.size(); ++k)
        EXPECT_EQ(table.rows[k].work.empty(), !table.rows[k].ok) << k << " " << table.rows[k].result;
    const std::vector<std::string> lines = CompareLines(table);
    EXPECT_EQ(lines.back().rfind("Різниця = результат − еталон; еталон (метод Гаусса", 0), 0u) << lines.back();
}

// The output box's rendering: the cells of the tab-separated lines, each column as wide as its widest cell in
// characters (Cyrillic letters and "−" count one each), two spaces apart; the time and the difference flush
// right, the rest flush left; a failed row keeps its error text and empty number cells.
TEST(Compare, AlignedLinesHoldTheSameCellsInColumns) {
    CompareTable table;
    CompareRow chords{"хорд", true, "1.4142135623731", {1.4142135623731}, "ітерацій: 12", 12, 0.0012345, -2.2e-16};
    CompareRow halves{"поділу відрізка навпіл", true, "1.41421356237309", {1.41421356237309}, "ітерацій: 100", 100, 0.5, std::nullopt};
    CompareRow newton{"Ньютона", false, "Похідна дорівнює нулю", {}, "", -1, 0.25, std::nullopt};
    table.rows = {chords, halves, newton};
    table.reference = "= результат − еталон";
    const auto characters = [](const std::string& text) {
        std::u32string out;  // one element per character, its bytes packed together
        for (const char byte : text) {
            const auto b = static_cast<unsigned char>(byte);
            if ((b & 0xC0) != 0x80) out.push_back(b);
            else out.back() = (out.back() << 6) | (b & 0x3F);
        }
        return out;
    };
    const std::vector<std::string> tabbed = CompareLines(table), aligned = AlignedCompareLines(table);
    ASSERT_EQ(aligned.size(), tabbed.size());
    EXPECT_EQ(aligned.back(), "Різниця = результат − еталон");
    std::vector<std::vector<std::string>> cells;
    for (std::size_t k = 0; k + 1 < tabbed.size(); ++k) {
        std::vector<std::string> row;
        std::size_t from = 0;
        for (std::size_t tab; (tab = tabbed[k].find('\t', from)) != std::string::npos; from = tab + 1)
            row.push_back(tabbed[k].substr(from, tab - from));
        row.push_back(tabbed[k].substr(from));
        ASSERT_EQ(row.size(), 5u);
        cells.push_back(row);
    }
    EXPECT_EQ(cells[0][2], "Обсяг роботи");
    EXPECT_EQ(cells[0][3], "Час, мс");
    EXPECT_EQ(cells[2][3], "500");  // 0.5 s
    EXPECT_EQ(cells[3][3], "");     // no time for a failed method
    std::vector<std::size_t> widths(5, 0);
    for (const auto& row : cells)
        for (std::size_t c = 0; c < 5; ++c) widths[c] = std::max(widths[c], characters(row[c]).size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::u32string line = characters(aligned[k]);
        std::size_t start = 0;
        for (std::size_t c = 0; c < 5; ++c) {
            const std::size_t own = characters(cells[k][c]).size();
            const std::size_t at = c >= 3 ? start + widths[c] - own : start;  // right or left
            if (own > 0) {
                ASSERT_GE(line.size(), at + own) << aligned[k];
                EXPECT_EQ(line.substr(at, own), characters(cells[k][c])) << aligned[k] << " column " << c;
            }
            start += widths[c] + 2;
        }
    }
}

// A stop request reaches the references too (between methods the comparison checks it itself).
TEST(Compare, ReferencesStopOnRequest) {
    run_control::RunState state;
    const run_control::RunScope scope(state);
    state.RequestStop();
    UseFormula("sin(1/x)");
    EXPECT_EQ(ErrorOf([] { IntegralReference(ThreadFormula(), 0, 1); }), ErrorText(ErrorKind::Cancelled));
    UseFormula("x+y");
    EXPECT_EQ(ErrorOf([] { OdeReference(ThreadFormula(), 0, 1, 1); }), ErrorText(ErrorKind::Cancelled));
    const LinearSystemsInput input = DecimalSystem();
    Vector2D A;
    Vector1D B;
    std::int32_t n = 0;
    ReadSystem(input.grid, A, B, n);
    EXPECT_EQ(ErrorOf([&] { LinearReference(A, B, n); }), ErrorText(ErrorKind::Cancelled));
}

TEST(Compare, StopRequestEndsTheComparison) {
    UseFormula("x*x");
    run_control::RunState state;
    const run_control::RunScope scope(state);
    state.RequestStop();
    EXPECT_EQ(ErrorOf([] { CompareRoots(RootsInput{}); }), ErrorText(ErrorKind::Cancelled));
}

}  // namespace
