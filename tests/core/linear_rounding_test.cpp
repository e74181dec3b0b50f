// Linear systems singular within the rounding of the typed numbers: every direct method refuses them with
// the numbers that show it, the checks say so, and sound but ill-conditioned systems are still solved.
// Expected solutions come from mpmath (200-bit lu_solve of the stored doubles), the exact determinant of the
// typed decimals from Python's fractions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "checks_support.h"
#include "test_support.h"
#include "linear_systems_support.h"
#include "runs/Checks.h"
#include "topics/linear_systems.h"

namespace {

using Rows = std::vector<std::vector<double>>;
using Values = std::vector<double>;

struct NamedMethod {
    const char* name;
    InPlaceMethod solve;
};
const NamedMethod kDirect[] = {
    {"Cramer", InPlace<CramerMethod>}, {"GaussJordan", InPlace<GaussJordanMethod>}, {"Gauss", InPlace<GaussMethod>}, {"Inverse", InPlace<InverseMatrixMethod>}};

const std::string kSingular = "Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує";
const std::string kWithinRounding = kSingular + ". Матриця вироджена з точністю до округлення введених чисел: ";

Rows Hilbert(int n) {
    Rows rows(static_cast<std::size_t>(n), Values(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) rows[i][j] = 1.0 / (i + j + 1);
    return rows;
}

// The solution by `solve`, or the error's text.
struct Outcome {
    Values x;
    std::string error;
};
Outcome Solve(InPlaceMethod solve, const Rows& rows, const Values& b) {
    const int n = static_cast<int>(rows.size());
    Vector2D A(n + 1, n + 1);
    Vector1D B(n + 1);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) A[i][j] = rows[i - 1][j - 1];
        B[i] = b[i - 1];
    }
    Outcome outcome;
    if (const auto error = ErrorOf([&] { solve(A, B, n); })) outcome.error = *error;
    else
        for (int i = 1; i <= n; ++i) outcome.x.push_back(B[i]);
    return outcome;
}

// Systems every direct method must solve: ill-conditioned, with a pivot below rounding that a row exchange
// mends, or with equations of very different sizes. `tolerance` is relative to ‖x‖∞: about cond∞(A)·n·2⁻⁵²
// times ten, the textbook bound of an elimination's error.
TEST(RoundingSingularity, SoundSystemsAreSolved) {
    const struct {
        const char* name;
        Rows rows;
        Values b, x;
        double tolerance;
        bool cramer;  // false: Cramer refuses (its determinant is below its own rounding)
    } cases[] = {
        // cond∞ = 9.4·10⁵.
        {"Hilbert 5×5", Hilbert(5), Values(5, 1.0),
         {4.9999999999896927, -119.99999999983601, 629.99999999936773, -1119.9999999991215, 629.99999999959726}, 1e-8,
         true},
        // cond∞ = 3.4·10¹⁰; det = 2.7·10⁻³³, below Cramer's bound n·2⁻⁵²·∏‖aᵢ‖₂ = 3.7·10⁻¹⁸ (the cofactor
        // expansion gives 2.1·10⁻³¹ there, eighty times too large).
        {"Hilbert 8×8", Hilbert(8), Values(8, 1.0),
         {-7.9999999499642061, 503.9999950878592, -7559.9999150882063, 46199.999455705792, -138599.99835567476,
          216215.99746902086, -168167.99807885003, 51479.99942952376},
         6e-4, false},
        // The pivot 1e-17 is within rounding of its equation (2·2⁻⁵²·1.0): the rows change places. Used as it
        // is, it gave x1 = 0.
        {"a 1e-17 corner", {{1e-17, 1}, {1, 1}}, {1, 2}, {1.0, 0.99999999999999999}, 1e-15, true},
        // The first equation is 10²⁰ times smaller than the second: its pivot is judged by its own size.
        {"equations of very different sizes", {{1e-20, 2e-20}, {3, 4}}, {3e-20, 7},
         {0.9999999999999991, 1.0000000000000007}, 1e-15, true},
        {"a diagonal of 1e-20 and 1", {{1e-20, 0}, {0, 1}}, {1e-20, 1}, {1, 1}, 0, true},
    };
    for (const auto& c : cases) {
        double largest = 0;
        for (const double v : c.x) largest = std::max(largest, std::fabs(v));
        for (const auto& method : kDirect) {
            const std::string what = std::string(c.name) + " by " + method.name;
            const Outcome outcome = Solve(method.solve, c.rows, c.b);
            if (method.solve == InPlace<CramerMethod> && !c.cramer) {
                EXPECT_EQ(outcome.error.rfind(kWithinRounding + "визначник Δ дорівнює ", 0), 0u) << what << ": " << outcome.error;
                continue;
            }
            ASSERT_EQ(outcome.error, "") << what;
            for (std::size_t i = 0; i < c.x.size(); ++i)
                EXPECT_NEAR(outcome.x[i], c.x[i], c.tolerance * largest + 0.0) << what << ", x" << i + 1;
        }
    }
}

// Systems singular as typed: every direct method refuses them, exactly singular ones with the plain text.
TEST(RoundingSingularity, SingularAsTypedIsRefused) {
    const SeparatorScope separator(".");
    const struct {
        const char* name;
        Rows rows;
        Values b;
        std::string cramer, elimination;  // the text after kWithinRounding; "" for the plain message
    } cases[] = {
        // 0.7·0.3 − 2.1·0.1 = 0 in decimals; −4.16·10⁻¹⁷ for the stored doubles (Python's fractions). The
        // second pivot, 0.3 − 0.1·2.1/0.7, is within 2·2⁻⁵²·(0.1 + 0.3) = 1.78·10⁻¹⁶.
        {"the second row a seventh of the first", {{0.7, 2.1}, {0.1, 0.3}}, {1, 1},
         "визначник Δ дорівнює -4.16333634234434E-17, а це за модулем не більше, ніж "
         "n·2⁻⁵²·‖a₁‖₂·…·‖aₙ‖₂ (за нерівністю Адамара) = 3.10862446895044E-16",
         "ведучий елемент кроку 2 дорівнює "},
        // Three equations, the third the sum of the first two in decimals.
        {"a sum of rows in decimals", {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.5, 0.7, 0.9}}, {1, 2, 3},
         "визначник Δ дорівнює ", "ведучий елемент кроку 3 дорівнює "},
        {"exactly proportional", {{1, 2}, {2, 4}}, {3, 6}, "", ""},
    };
    for (const auto& c : cases)
        for (const auto& method : kDirect) {
            const std::string what = std::string(c.name) + " by " + method.name;
            const std::string expected = method.solve == InPlace<CramerMethod> ? c.cramer : c.elimination;
            const std::string error = Solve(method.solve, c.rows, c.b).error;
            if (expected.empty()) EXPECT_EQ(error, kSingular) << what;
            else EXPECT_EQ(error.rfind(kWithinRounding + expected, 0), 0u) << what << ": " << error;
        }
}

// The message names the equation whose pivot vanished, after any exchange, and the bound it is within.
TEST(RoundingSingularity, MessageNamesThePivotAndItsBound) {
    const SeparatorScope separator(".");
    // The pivot of step 1 is exactly 0 and the only row below holds 1e-300, within its rounding: the plain
    // message does not apply, as the column is not exactly 0.
    const Outcome outcome = Solve(InPlace<GaussMethod>, {{0, 1}, {1e-300, 1}}, {1, 1});
    EXPECT_EQ(outcome.error, kWithinRounding + "ведучий елемент кроку 1 дорівнює 0, а це за модулем не більше, ніж "
                                               "n·2⁻⁵²·Σⱼ|a₁ⱼ| (рівняння 1) = 4.44089209850063E-16");
}

// The run's checks on the same systems: the marks and the numbers they show.
CheckList LinearChecks(int method, const std::vector<std::vector<std::string>>& rows) {
    return ChecksOf([input = LinearSystemInput(method, rows)] { RunLinearSystems(input); });
}

std::vector<std::vector<std::string>> HilbertCells(int n) {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) rows[i].push_back(FloatToStr(1.0 / (i + j + 1)));
        rows[i].push_back("1");
    }
    return rows;
}

TEST(RoundingSingularity, ChecksJudgeTheDeterminantAndTheDigits) {
    const SeparatorScope separator(".");
    constexpr int kGauss = 2;
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::string check;
        CheckStatus status;
        std::string numbers;  // a part of the numbers shown
    } cases[] = {
        {"singular as typed: det", {{"0.7", "2.1", "1"}, {"0.1", "0.3", "1"}}, "Визначник det A ≠ 0", CheckStatus::NotMet,
         ": нуль з точністю до округлення введених чисел (ведучий елемент кроку 2"},
        {"singular as typed: no digit", {{"0.7", "2.1", "1"}, {"0.1", "0.3", "1"}}, "Число обумовленості cond∞(A)",
         CheckStatus::NotMet, ": жодній цифрі відповіді не можна довіряти"},
        {"exactly singular", {{"1", "2", "3"}, {"2", "4", "6"}}, "Визначник det A ≠ 0", CheckStatus::NotMet, "det A=0"},
        // cond∞ = 3.6·10¹⁵ (mpmath): sound, solved, and no digit of it can be trusted.
        {"cond 3.6e15", {{"1", "1", "2"}, {"1", "1.000000000000001", "2.000000000000001"}},
         "Число обумовленості cond∞(A)", CheckStatus::NotMet, ": жодній цифрі відповіді не можна довіряти"},
        {"cond 3.6e15: det", {{"1", "1", "2"}, {"1", "1.000000000000001", "2.000000000000001"}}, "Визначник det A ≠ 0",
         CheckStatus::Met, "< 1 для обчисленої A⁻¹, тож A невироджена"},
        {"Hilbert 8: det", HilbertCells(8), "Визначник det A ≠ 0", CheckStatus::Met, "тож A невироджена"},
        // cond∞ = 3.4·10¹⁰ (mpmath).
        {"Hilbert 8: digits lost", HilbertCells(8), "Число обумовленості cond∞(A)", CheckStatus::NotMet,
         "можна втратити близько 11 з 15 цифр"},
        {"Hilbert 8: residual", HilbertCells(8), "Нев'язка ‖Ax − b‖∞", CheckStatus::Met, "‖Ax − b‖∞="},
        // The corner 1e-17 is within rounding: the rows change places as in the methods, and the pivot is then
        // the largest of its column.
        {"a 1e-17 corner: pivots", {{"1e-17", "1", "1"}, {"1", "1", "2"}}, "Найменший ведучий елемент", CheckStatus::Met,
         "крок 1: ведучий елемент становить 1 від найбільшого в стовпці"},
        {"a 1e-17 corner: det", {{"1e-17", "1", "1"}, {"1", "1", "2"}}, "Визначник det A ≠ 0", CheckStatus::Met,
         "тож A невироджена"},
        {"the fresh page", {{"10", "1", "1", "12"}, {"2", "10", "1", "13"}, {"2", "2", "10", "14"}},
         "Визначник det A ≠ 0", CheckStatus::Met, "det A=946"},
        {"the fresh page: digits", {{"10", "1", "1", "12"}, {"2", "10", "1", "13"}, {"2", "2", "10", "14"}},
         "Число обумовленості cond∞(A)", CheckStatus::Met, "можна втратити близько 0 з 15 цифр"},
    };
    for (const auto& c : cases) {
        const CheckList list = LinearChecks(kGauss, c.rows);
        bool found = false;
        for (const Check& check : list) {
            if (check.name != c.check) continue;
            found = true;
            EXPECT_EQ(check.status, c.status) << c.name << ": " << check.numbers;
            EXPECT_NE(check.numbers.find(c.numbers), std::string::npos) << c.name << ": " << check.numbers;
        }
        EXPECT_TRUE(found) << c.name;
    }
}

}  // namespace
