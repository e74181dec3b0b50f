// The comparison of every method of a topic on one input: the rows on the equations page's defaults, the
// reference it measures from, a failing method's row, and a stop request ending it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "formula_topic_support.h"
#include "methods/uRivnana.h"
#include "platform/RunControl.h"
#include "runs/Compare.h"

namespace {

// A row's work is the count the output box's last line gives for the same run.
TEST(Compare, WorkAsTheOutputBoxCountsIt) {
    UseFormula("x^3-2*x-5");
    const EquationInput input{"x^3-2*x-5", "2", "3"};
    const CompareTable table = CompareEquation(input);
    for (int method = 0; method < 4; ++method) {
        CapturedLines captured;
        EquationInput one = input;
        one.method = method;
        RunEquation(one);
        ASSERT_FALSE(captured.lines.empty());
        const std::string last = captured.lines.back();  // "  Ітерацій: N"
        EXPECT_EQ("ітерацій" + last.substr(last.find(':')), table.rows[static_cast<std::size_t>(method)].work) << method;
    }
}

TEST(Compare, EquationDefaults) {
    UseFormula("x*x");
    const CompareTable table = CompareEquation(EquationInput{});
    ASSERT_EQ(table.rows.size(), kEquationMethods.size());
    for (std::size_t k = 0; k < table.rows.size(); ++k) EXPECT_EQ(table.rows[k].method, kEquationMethods[k]);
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
    // The smallest residual, |f(0)| = 0, is the chords' (the first of three).
    EXPECT_EQ(table.referenceRow, 0);
    EXPECT_EQ(table.reference, "від методу хорд");
    EXPECT_EQ(table.rows[3].difference, bisection);

    const CompareTable exact = CompareEquation(EquationInput{}, "sqrt(4)-2");
    EXPECT_EQ(exact.referenceRow, -1);
    EXPECT_EQ(exact.reference, "від точного значення sqrt(4)-2 (=0)");
    EXPECT_EQ(exact.rows[3].difference, bisection);
}

TEST(Compare, ExactValueRefusedBeforeAnyMethod) {
    UseFormula("x*x");
    EXPECT_EQ(ErrorOf([] { CompareIntegral(IntegralInput{}, "x+1"); }),
              ErrorText(ErrorKind::FieldNotConstant, "Точне значення: «x+1»"));
}

// Every rule of the integrals on x² over [0; 10], measured from 1000/3: the second-order rules within
// their step's error, Simpson exact to rounding.
TEST(Compare, IntegralRules) {
    UseFormula("x*x");
    const CompareTable table = CompareIntegral(IntegralInput{}, "1000/3");
    ASSERT_EQ(table.rows.size(), kIntegralMethods.size());
    for (const CompareRow& row : table.rows) ASSERT_TRUE(row.ok) << row.method << ": " << row.result;
    EXPECT_EQ(table.rows[0].work, "кроків: 50000");
    EXPECT_EQ(table.rows[4].work, "точок: 50000");
    // The midpoint rule's error is (b − a)·h²·f″/24 = 10·0.0002²·2/24.
    EXPECT_NEAR(*table.rows[2].difference, 10 * 0.0002 * 0.0002 * 2 / 24, 1e-12);
    EXPECT_LE(*table.rows[5].difference, 1000 / 3.0 * 4 * std::numeric_limits<double>::epsilon());
}

// Cramer's n! products are left out of a large system with their own message; the others solve it.
TEST(Compare, LinearLeavesOutCramerOnLargeSystems) {
    const SeparatorScope separator(".");
    LinearInput input;
    const int n = kMaxCompareCramerOrder + 1;
    BuildSystemGrid(input.grid, std::to_string(n), std::to_string(n));
    for (int i = 1; i <= n; ++i) {
        input.grid.SetCell(i, i, "4");
        input.grid.SetCell(n + 1, i, "4");
    }
    const CompareTable table = CompareLinear(input);
    EXPECT_FALSE(table.rows[0].ok);
    EXPECT_EQ(table.rows[0].result, ErrorText(ErrorKind::CompareSkipped, std::to_string(n)));
    for (std::size_t k = 1; k < table.rows.size(); ++k) {
        ASSERT_TRUE(table.rows[k].ok) << table.rows[k].result;
        EXPECT_EQ(table.rows[k].values, std::vector<double>(n, 1.0));
    }
}

TEST(Compare, StopRequestEndsTheComparison) {
    UseFormula("x*x");
    run_control::RunState state;
    const run_control::RunScope scope(state);
    state.RequestStop();
    EXPECT_EQ(ErrorOf([] { CompareEquation(EquationInput{}); }), ErrorText(ErrorKind::Cancelled));
}

}  // namespace
