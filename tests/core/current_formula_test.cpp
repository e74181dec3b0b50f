// The current formula: compile status, values at x and at x and y, forward-difference derivatives (also kept
// on an interval) and what a failed compile leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "test_support.h"

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
const double kH = static_cast<double>(kDerivativeStep);

TEST(CurrentFormula, CompileStatus) {
    const struct { std::string text; int status; } rows[] = {
        {"x*x", 0},
        {"", 0},
        {"sin(x", 0},
        {"Sin(x)+,;]", 0},
        {"1e400", 200},
        {"x+1e400", 200},
        {std::string(32767, '1'), 200},
        {std::string(32766, '-') + "x", 0},
        {std::string(16383, '(') + "x" + std::string(16383, ')'), 0},
    };
    for (const auto& row : rows) EXPECT_EQ(SetFormula(row.text), row.status) << row.text.substr(0, 40);
}

// What the formula pages and the command line show before they refuse to run: nothing after a compile
// that succeeded, and the reason, in Ukrainian, after one that failed.
TEST(CurrentFormula, RefusalOfAFailedCompile) {
    const std::string digits(32767, '1');
    const struct { std::string text; std::string message; } rows[] = {
        {"x*x", ""},
        {"x+1e400", ErrorText(ErrorKind::FormulaNumberTooLarge, "1e400")},
        {"sin(x*(-2e308))", ErrorText(ErrorKind::FormulaNumberTooLarge, "-2e308")},
        {digits, ErrorText(ErrorKind::FormulaNumberTooLarge, digits.substr(0, 40) + "…")},
        {"1e-400", ""},
    };
    for (const auto& row : rows) {
        SetFormula(row.text);
        std::string message;
        try {
            CheckFormulaCompiled();
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::FormulaNumberTooLarge);
            message = error.what();
        }
        EXPECT_EQ(message, row.message) << row.text.substr(0, 40);
    }
    // The reason goes with the next compile.
    ASSERT_EQ(SetFormula("1e400"), 200);
    ASSERT_EQ(SetFormula("x"), 0);
    EXPECT_NO_THROW(CheckFormulaCompiled());
}

TEST(CurrentFormula, LongFormulasEvaluate) {
    // The compiled program behind FormulaValue and the tree walk on the deepest trees the field holds.
    std::string sum = "x";
    while (sum.size() < 32767) sum += "+x";
    const struct { std::string text; double x, value; } rows[] = {
        {sum, 3, 3 * 16384},
        {std::string(32766, '-') + "x", 3, -3},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(SetFormula(row.text), 0);
        EXPECT_EQ(FormulaValue(row.x), row.value);
        EXPECT_EQ(EvaluateAt(ThreadFormula().Tree(), row.x), row.value);
        EXPECT_EQ(FormulaValue(0.1), EvaluateAt(ThreadFormula().Tree(), 0.1));  // rounded alike at every step
    }
}

TEST(CurrentFormula, Values) {
    ASSERT_EQ(SetFormula(""), 0);
    EXPECT_EQ(FormulaValue(5), 0);
    EXPECT_EQ(FormulaValue(-1e300), 0);

    ASSERT_EQ(SetFormula("sin(x"), 0);  // sin 0
    EXPECT_EQ(FormulaValue(1), 0);

    ASSERT_EQ(SetFormula("x*x"), 0);
    EXPECT_EQ(FormulaValue(3), 9);

    // y only through FormulaValueXY; z always 0.
    ASSERT_EQ(SetFormula("x+10*y+100*z"), 0);
    EXPECT_EQ(FormulaValue(1), 1);
    EXPECT_EQ(FormulaValueXY(1, 2), 21);
    EXPECT_EQ(VarZ, 0);

    // A second compile replaces the first.
    ASSERT_EQ(SetFormula("x-1"), 0);
    EXPECT_EQ(FormulaValue(1), 0);
}

// An evaluation error keeps its kind and names the point where the formula failed: x alone for f(x), x and
// y for f(x, y); a derivative names the point its difference reached.
TEST(CurrentFormula, EvaluationErrorsNameTheirPoint) {
    const SeparatorScope scope(".");
    const std::string zeroDivide = ErrorText(ErrorKind::FloatZeroDivide);
    const std::string invalid = ErrorText(ErrorKind::FloatInvalid);
    const struct {
        const char* name;
        const char* formula;
        std::function<void()> evaluate;
        ErrorKind kind;
        std::string text;
    } rows[] = {
        {"f(x)", "1/x", [] { FormulaValue(0); }, ErrorKind::FloatZeroDivide, zeroDivide + ". Формула не обчислюється при x=0"},
        {"f(x, y)", "1/x", [] { FormulaValueXY(0, 1.5); }, ErrorKind::FloatZeroDivide,
         zeroDivide + ". Формула не обчислюється при x=0, y=1.5"},
        {"first derivative", "1/x", [] { FirstDerivative(0); }, ErrorKind::FloatZeroDivide,
         zeroDivide + ". Формула не обчислюється при x=0"},
        {"first derivative, at x + h first", "ln(x)", [] { FirstDerivative(-1); }, ErrorKind::FloatInvalid,
         invalid + ". Формула не обчислюється при x=-0.999999"},
        {"second derivative", "sqrt(1-x)", [] { SecondDerivative(1); }, ErrorKind::FloatInvalid,
         invalid + ". Формула не обчислюється при x=1.000002"},
        {"a power", "x^0.5", [] { FormulaValue(-2.5); }, ErrorKind::PowerFailed,
         ErrorText(ErrorKind::PowerFailed) + ". Формула не обчислюється при x=-2.5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(SetFormula(row.formula), 0);
        try {
            row.evaluate();
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), row.kind);
            EXPECT_EQ(error.what(), row.text);
        }
    }
}

TEST(CurrentFormula, FailedCompileStillEvaluates) {
    // Whatever stays of the formula evaluates without fault; a good compile then restores order.
    for (const std::string& text : {std::string("x+1e400"), std::string("1e400"), std::string("sin(1e400)"),
                                    "x*(" + std::string(5000, '-') + "1e400)", "(1e400" + std::string(5000, '+') + ")"}) {
        ASSERT_EQ(SetFormula("x*x"), 0);
        ASSERT_EQ(SetFormula(text), 200) << text;
        const double fast = FormulaValue(2);
        EXPECT_EQ(fast, EvaluateAt(ThreadFormula().Tree(), 2)) << text;
        EXPECT_NO_THROW(FirstDerivative(2));
    }
    ASSERT_EQ(SetFormula("x*x"), 0);
    EXPECT_EQ(FormulaValue(3), 9);
}

TEST(CurrentFormula, ForwardDifferences) {
    ASSERT_EQ(SetFormula("x*x"), 0);
    // The error of a difference quotient is a few rounding errors of f divided by h.
    const double first = 4 * kEps / kH, second = 4 * kEps / (kH * kH);
    EXPECT_NEAR(FirstDerivative(1), 2.000001, 2 * first);
    EXPECT_NEAR(FirstDerivative(0), 1e-6, 1e-6 * kEps * 4);
    EXPECT_NEAR(SecondDerivative(1), 2, 4 * second);
    EXPECT_NE(SecondDerivative(1), 2);  // cancellation shows
    // Beyond 2^34 x + h rounds back to x.
    EXPECT_EQ(FirstDerivative(2e10), 0);
    EXPECT_EQ(FirstDerivative(-3e10), 0);

    ASSERT_EQ(SetFormula("x*x*x"), 0);
    EXPECT_NEAR(FirstDerivative(2), 12, 6 * kH + 2 * 8 * first);
    EXPECT_NEAR(SecondDerivative(2), 12, 12 * kH + 8 * 4 * second);
}

// The differences kept on [lo; hi]: the forward ones bit for bit wherever their points fit, backward ones at
// hi, the chord of [lo; hi] when it is narrower than the step; sqrt(1 − x) fails at any x > 1.
TEST(CurrentFormula, DifferencesWithinAnInterval) {
    ASSERT_EQ(SetFormula("x*x*x"), 0);
    EXPECT_EQ(FirstDerivativeWithin(2, 2, 3), FirstDerivative(2));
    EXPECT_EQ(SecondDerivativeWithin(2, 2, 3), SecondDerivative(2));
    EXPECT_EQ(FirstDerivativeWithin(5, 2, 3), FirstDerivative(5));  // an iterate outside: as before
    const double first = 4 * 27 * kEps / kH, second = 4 * 4 * 27 * kEps / (kH * kH);
    EXPECT_NEAR(FirstDerivativeWithin(3, 2, 3), 27, 9 * kH + first);       // 27 − 9h: from below
    EXPECT_LT(FirstDerivativeWithin(3, 2, 3), 27);
    EXPECT_NEAR(SecondDerivativeWithin(3, 2, 3), 18, 18 * kH + second);
    // [1; 1 + 2^-22] is narrower than the step: (f(hi) − f(lo)) / (hi − lo) = 3 + 3·2^-22 + 2^-44.
    const double hi = 1 + std::ldexp(1.0, -22);
    EXPECT_NEAR(FirstDerivativeWithin(1, 1, hi), 3 + 3 * std::ldexp(1.0, -22), 8 * kEps * std::ldexp(1.0, 22));
    EXPECT_NEAR(SecondDerivativeWithin(1, 1, hi), 6, 16 * kEps * std::ldexp(1.0, 46));

    ASSERT_EQ(SetFormula("sqrt(1-x)"), 0);
    EXPECT_EQ(ErrorOf([] { FirstDerivativeWithin(1, 0, 1); }), std::nullopt);
    EXPECT_EQ(ErrorOf([] { SecondDerivativeWithin(1, 0, 1); }), std::nullopt);
    EXPECT_EQ(ErrorOf([] { SecondDerivativeWithin(1 - kH, 0, 1); }), std::nullopt);
    EXPECT_EQ(ErrorOf([] { FirstDerivativeWithin(1, 1 - kH / 4, 1); }), std::nullopt);
    EXPECT_EQ(ErrorOf([] { SecondDerivativeWithin(1, 1 - kH / 4, 1); }), std::nullopt);
    EXPECT_NE(ErrorOf([] { SecondDerivative(1); }), std::nullopt);
}

TEST(CurrentFormula, DerivativesDrawInTheirOrder) {
    // The value at t is taken before the value at x; the second derivative draws at t + h, t, t, x.
    ASSERT_EQ(SetFormula("rnd"), 0);
    RandomSeed = 0;
    double d[4];
    for (double& draw : d) draw = RandomReal();
    RandomSeed = 0;
    const double first = FirstDerivative(0);
    EXPECT_NEAR(first, (d[0] - d[1]) / kH, std::fabs(first) * 2 * kEps);
    EXPECT_LT(first, 0);  // d[0] < d[1]: the draw at t came first
    RandomSeed = 0;
    const double second = SecondDerivative(0);
    const double expected = ((d[0] - d[1]) / kH - (d[2] - d[3]) / kH) / kH;
    EXPECT_NEAR(second, expected, std::fabs(expected) * 4 * kEps);
    std::uint32_t afterFour = 0;
    for (int i = 0; i < 4; ++i) afterFour = afterFour * 134775813u + 1u;
    EXPECT_EQ(RandomSeed, afterFour);
}

}  // namespace
