// The checks the runs add before and after their method: each condition met and not met on a small case,
// the digits to trust, and that collecting them changes no result, no random draw and no count of passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "checks_support.h"
#include "formula_topic_support.h"
#include "platform/RunControl.h"
#include "runs/Checks.h"
#include "topics/ode.h"
#include "topics/differentiation.h"
#include "topics/roots.h"
#include "topics/interpolation.h"
#include "topics/linear_systems.h"
#include "topics/quadrature.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::function<void()> Equation(const char* formula, int method, const char* a, const char* b) {
    return [=] { RunRoots({formula, a, b, method}); };
}

std::function<void()> Points(int method, const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                             const std::vector<std::string>& at) {
    return [=] {
        InterpolationInput input;
        input.points = LabelledGridWithCells({xs, ys});
        input.queries = LabelledGridWithCells({at});
        input.method = method;
        RunInterpolation(input);
    };
}

struct CheckCase {
    const char* name;
    const char* formula;
    std::function<void()> run;
    std::string check;  // the check's name
    CheckStatus status;
};

// Nodes 1 … 10 and 1 … 11, each its own value (every node needs its y).
const std::vector<std::string> kTen = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const std::vector<std::string> kEleven = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
const Rows kDominant = {{"10", "1", "1", "12"}, {"2", "10", "1", "13"}, {"2", "2", "10", "14"}};
const Rows kNotDominant = {{"1", "3", "4"}, {"3", "1", "4"}};
const Rows kSmallPivot = {{"1e-8", "1", "1"}, {"1", "1", "2"}};
const Rows kSingular = {{"1", "2", "3"}, {"2", "4", "6"}};
// The Hilbert matrix of order 5: cond∞ ≈ 9.4·10^5.
const Rows kHilbert = {{"1", "1/2", "1/3", "1/4", "1/5", "1"},
                       {"1/2", "1/3", "1/4", "1/5", "1/6", "1"},
                       {"1/3", "1/4", "1/5", "1/6", "1/7", "1"},
                       {"1/4", "1/5", "1/6", "1/7", "1/8", "1"},
                       {"1/5", "1/6", "1/7", "1/8", "1/9", "1"}};

Rows Decimal(const Rows& rows) {
    Rows out = rows;
    for (auto& row : out)
        for (auto& cell : row)
            if (const auto slash = cell.find('/'); slash != std::string::npos)
                cell = FloatToStr(std::stod(cell.substr(0, slash)) / std::stod(cell.substr(slash + 1)));
    return out;
}

std::function<void()> LinearRun(int method, const Rows& rows) {
    return [=] { RunLinearSystems(LinearSystemInput(method, rows)); };
}

TEST(Checks, EachConditionMetAndNotMet) {
    const SeparatorScope separator(".");
    constexpr int kChord = 0, kTangent = 1, kIteration = 4;
    const int kGauss = LinearSystemsMethodAt("gauss"), kSeidel = LinearSystemsMethodAt("seidel");
    constexpr CheckStatus kMet = CheckStatus::Met, kNotMet = CheckStatus::NotMet;
    const CheckCase cases[] = {
        {"root bracketed", "x*x-2", Equation("x*x-2", kChord, "0", "2"), "f(A)·f(B) < 0", kMet},
        {"no root bracketed", "x*x+1", Equation("x*x+1", kChord, "0", "2"), "f(A)·f(B) < 0", kNotMet},
        {"f′ of one sign", "x*x-2", Equation("x*x-2", kTangent, "1", "2"), "f′ зберігає знак на [A; B]", kMet},
        {"f′ changes sign at 0", "x*x-2", Equation("x*x-2", kTangent, "-1", "2"), "f′ зберігає знак на [A; B]", kNotMet},
        {"f″ changes sign at 0", "x*x*x-2", Equation("x*x*x-2", kTangent, "-1", "2"), "f″ зберігає знак на [A; B]",
         kNotMet},
        // The tangents start at an end where f·f″ > 0 if there is one. On [1; 5] sin has f·f″ = −sin² < 0 at
        // both ends (f″ changes sign at π): no end meets the condition, and the tangents leave the interval.
        {"Fourier's start", "x*x-2", Equation("x*x-2", kTangent, "1", "2"), "Умова Фур'є для початку дотичних", kMet},
        {"Fourier's start at no end", "sin(x)", Equation("sin(x)", kTangent, "1", "5"),
         "Умова Фур'є для початку дотичних", kNotMet},
        // φ′(x) = 1 − 2x/f′(A) = 1 − x/A: within 0.16 of 0 on [1.3; 1.5], down to −1.5 on [1; 2.5].
        {"a contraction", "x*x-2", Equation("x*x-2", kIteration, "1.3", "1.5"), "|φ′(x)| < 1 на [A; B]", kMet},
        {"no contraction", "x*x-2", Equation("x*x-2", kIteration, "1", "2.5"), "|φ′(x)| < 1 на [A; B]", kNotMet},
        {"the root on [A; B]", "x*x-2", Equation("x*x-2", kTangent, "0", "2"), "Корінь лежить на [A; B]", kMet},
        {"the residual within ε", "x*x-2", Equation("x*x-2", kTangent, "0", "2"), "Нев'язка |f(x*)|", kMet},

        {"a determinant", "x", LinearRun(kGauss, kDominant), "Визначник det A ≠ 0", kMet},
        {"a zero determinant", "x", LinearRun(kGauss, kSingular), "Визначник det A ≠ 0", kNotMet},
        {"diagonal dominance", "x", LinearRun(kSeidel, kDominant), "Діагональна перевага (за рядками)", kMet},
        {"no diagonal dominance", "x", LinearRun(kSeidel, kNotDominant), "Діагональна перевага (за рядками)",
         kNotMet},
        {"well conditioned", "x", LinearRun(kGauss, kDominant), "Число обумовленості cond∞(A)", kMet},
        {"Hilbert's matrix", "x", LinearRun(kGauss, Decimal(kHilbert)), "Число обумовленості cond∞(A)", kNotMet},
        {"pivots", "x", LinearRun(kGauss, kDominant), "Найменший ведучий елемент", kMet},
        {"a small pivot", "x", LinearRun(kGauss, kSmallPivot), "Найменший ведучий елемент", kNotMet},
        {"Seidel converges", "x", LinearRun(kSeidel, kDominant), "Збіжність ітерацій", kMet},
        {"Seidel diverges", "x", LinearRun(kSeidel, kNotDominant), "Збіжність ітерацій", kNotMet},
        {"a residual of roundings", "x", LinearRun(kGauss, kDominant), "Нев'язка ‖Ax − b‖∞", kMet},
        {"the small pivot's residual", "x", LinearRun(kGauss, kSmallPivot), "Нев'язка ‖Ax − b‖∞", kNotMet},

        {"distinct nodes", "x", Points(0, {"1", "2", "3"}, {"1", "4", "9"}, {"2.5"}), "Вузли різні", kMet},
        {"a repeated node", "x", Points(0, {"1", "2", "1"}, {"1", "4", "9"}, {"2.5"}), "Вузли різні", kNotMet},
        {"equal steps", "x", Points(1, {"1", "2", "3"}, {"1", "4", "9"}, {"2.5"}), "Вузли рівновіддалені", kMet},
        {"unequal steps", "x", Points(1, {"1", "2", "4"}, {"1", "4", "9"}, {"2.5"}), "Вузли рівновіддалені", kNotMet},
        {"inside the table", "x", Points(0, {"1", "2", "3"}, {"1", "4", "9"}, {"2.5"}), "Точки всередині таблиці", kMet},
        {"extrapolation", "x", Points(0, {"1", "2", "3"}, {"1", "4", "9"}, {"3.5"}), "Точки всередині таблиці", kNotMet},
        {"ten equal steps", "x", Points(0, kTen, kTen, {"2"}),
         "Степінь многочлена", kMet},
        {"eleven equal steps", "x", Points(0, kEleven, kEleven, {"2"}),
         "Степінь многочлена", kNotMet},

        {"a finite integrand", "x*x", [] { RunQuadrature({"x*x", "0", "1", 3}); },
         "Підінтегральна функція скінченна на [A; B]", kMet},
        {"1/x through 0", "1/x", [] { RunQuadrature({"1/x", "-1", "1", 3}); },
         "Підінтегральна функція скінченна на [A; B]", kNotMet},
        // h·∂f/∂y = −1 for y' = −10(y + 1) with h = 0.1: within Euler's [−2; 0], outside Milne's [−0.844; −0.3].
        {"Euler stable", "-10*(y+1)", [] { RunOde({"-10*(y+1)", "0", "2", 0, "1"}); },
         "Стійкість: h·∂f/∂y у межах стійкості", kMet},
        {"Euler unstable", "-30*(y+1)", [] { RunOde({"-30*(y+1)", "0", "2", 0, "1"}); },
         "Стійкість: h·∂f/∂y у межах стійкості", kNotMet},
        {"Milne on y' = x²", "x*x", [] { RunOde({"x*x", "0", "2", 2, "1"}); },
         "Стійкість: h·∂f/∂y у межах стійкості", kMet},
        {"Milne on Milne's warning", "-10*(y+1)", [] { RunOde({"-10*(y+1)", "0", "2", 2, "1"}); },
         "Стійкість: h·∂f/∂y у межах стійкості", kNotMet},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckList list = ChecksOf(c.formula, c.run);
        const auto found = std::find_if(list.begin(), list.end(), [&](const Check& k) { return k.name == c.check; });
        ASSERT_NE(found, list.end());
        EXPECT_EQ(found->status, c.status) << CheckLine(*found);
    }
}

// The order of convergence the last changes of the iterates show, against each method's own: met where the
// method keeps its promise, not met where a multiple root slows the tangents (and the check names the
// multiplicity to take, 1/(1 − q) with q = (m − 1)/m), unknown where too few changes stand above rounding.
// Simple iteration's own φ is tested on φ itself: |φ′| ≤ q < 1 and φ([A; B]) ⊂ [A; B].
TEST(Checks, RootOrderAndOwnPhi) {
    const SeparatorScope separator(".");
    constexpr int kChord = 0, kTangent = 1, kBisection = 3, kIteration = 4, kSecant = 5, kMultiple = 6;
    constexpr CheckStatus kMet = CheckStatus::Met, kNotMet = CheckStatus::NotMet, kUnknown = CheckStatus::Unknown;
    const auto run = [](const char* formula, int method, const char* a, const char* b, const char* multiplicity = "",
                        const char* phi = "") {
        return [=] {
            RootsInput input{formula, a, b, method};
            input.multiplicity = multiplicity;
            input.phi = phi;
            RunRoots(input);
        };
    };
    const std::string order = "Порядок збіжності (оцінка за останніми кроками)";
    const struct {
        const char* name;
        const char* formula;
        std::function<void()> run;
        std::string check;
        CheckStatus status;
        std::string says;  // a part of its numbers
    } cases[] = {
        {"tangents, simple root", "x^3-2*x-5", run("x^3-2*x-5", kTangent, "2", "3"), order, kUnknown, "порядок методу 2"},
        {"tangents, triple root", "(x-1)^3", run("(x-1)^3", kTangent, "0", "3"), order, kNotMet,
         "кратності m ≈ 1/(1 − q) ≈ 3; метод «дотичних для кратного кореня» з m=3"},
        {"tangents, double root, decimal ends", "(x-0.3)^2*(x+1.2)", run("(x-0.3)^2*(x+1.2)", kTangent, "0.1", "0.95"),
         order, kNotMet, "з m=2"},
        {"multiple root, m estimated", "(x-2)^2*(x+1)", run("(x-2)^2*(x+1)", kMultiple, "1", "3"), order, kUnknown,
         "порядок методу 2"},
        {"multiple root, m too small", "(x-2)^2*(x+1)", run("(x-2)^2*(x+1)", kMultiple, "1", "3", "1"), order,
         kNotMet, "кроки з m=1, а знаменник q≈0.5"},
        // Each midpoint is a quarter of the last interval from the one before: the changes halve exactly.
        {"bisection", "x*x-2", run("x*x-2", kBisection, "1", "2"), order, kUnknown, "p≈1 за змінами xₖ"},
        {"bisection's ratio", "x*x-2", run("x*x-2", kBisection, "1", "2"), order, kUnknown, "знаменник eₖ₊₁/eₖ≈0.5"},
        {"secants", "x^3-2*x-5", run("x^3-2*x-5", kSecant, "2", "3"), order, kUnknown, "порядок методу ≈1.618"},
        {"chords", "x^3-2*x-5", run("x^3-2*x-5", kChord, "2", "3"), order, kUnknown, "порядок методу 1"},
        // The first chord lands on the root: one change, no order to read.
        {"chords on a line", "x-1", run("x-1", kChord, "0", "2"), order, kUnknown, "замало наближень"},
        {"own φ", "x-cos(x)", run("x-cos(x)", kIteration, "0", "1", "", "cos(x)"), order, kUnknown, "порядок методу 1"},

        {"multiple root: m estimated", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3"), "Кратність кореня m", kUnknown,
         "m=3 — оцінка"},
        {"multiple root: m given", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3", "3"), "Кратність кореня m", kUnknown,
         "m=3 задано"},

        // φ = cos: |φ′| = sin x ≤ sin 1 ≈ 0.841, φ([0; 1]) = [cos 1; 1] ≈ [0.540; 1].
        {"cos contracts", "x-cos(x)", run("x-cos(x)", kIteration, "0", "1", "", "cos(x)"), "|φ′(x)| ≤ q < 1 на [A; B]",
         kMet, "q≈0.84"},
        {"cos maps [0; 1] into itself", "x-cos(x)", run("x-cos(x)", kIteration, "0", "1", "", "cos(x)"),
         "φ([A; B]) ⊂ [A; B]", kMet, "від 0.540 до 1"},
        // φ = x² + 1: φ′ up to 2, φ([0; 1]) = [1; 2].
        {"x²+1 does not contract", "x-(x*x+1)", run("x-(x*x+1)", kIteration, "0", "1", "", "x*x+1"),
         "|φ′(x)| ≤ q < 1 на [A; B]", kNotMet, "≥ 1"},
        {"x²+1 leaves [0; 1]", "x-(x*x+1)", run("x-(x*x+1)", kIteration, "0", "1", "", "x*x+1"),
         "φ([A; B]) ⊂ [A; B]", kNotMet, "φ(1) > B"},
        // φ′ = 1 everywhere: no difference tells |φ′| < 1 from |φ′| = 1.
        {"φ(x) = x", "x*x-0.25", run("x*x-0.25", kIteration, "0", "1", "", "x"), "|φ′(x)| ≤ q < 1 на [A; B]", kUnknown,
         "не відрізнити від 1"},
        {"φ undefined on part of [A; B]", "x-0.5", run("x-0.5", kIteration, "0", "1", "", "sqrt(x-0.2)+0.5"),
         "φ([A; B]) ⊂ [A; B]", kUnknown, "не обчислюється"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckList list = ChecksOf(c.formula, c.run);
        const auto found = std::find_if(list.begin(), list.end(), [&](const Check& k) { return k.name == c.check; });
        ASSERT_NE(found, list.end());
        EXPECT_EQ(found->status, c.status) << CheckLine(*found);
        EXPECT_NE(found->numbers.find(c.says), std::string::npos) << CheckLine(*found);
    }
}

TEST(Checks, TrustedDigits) {
    struct Case {
        double value, error;
        int digits;
    } const cases[] = {
        {3.14159, 0.001, 3},   // 3.14 ± 0.005
        {3.14159, 0.005, 3},
        {3.14159, 0.0051, 2},
        {100, 0.4, 3},
        {100, 0.6, 2},
        {0.5, 1, 0},
        {1, 0, 15},            // an exact answer still has only the digits printed
        {1e-300, 1e-310, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(checks::TrustedDigits(c.value, c.error), c.digits) << c.value << " ± " << c.error;
}

// The roots' checks on the cases where a check can go wrong: the mark and the number it shows. A claimed
// number of digits is compared with the digits that are right against the root computed independently
// (mpmath, 30 digits): the claim may be smaller, never larger.
TEST(Checks, RootErrorClaimsHold) {
    const SeparatorScope separator(".");
    constexpr int kChord = 0, kTangent = 1, kCombined = 2, kBisection = 3, kIteration = 4;
    constexpr CheckStatus kMet = CheckStatus::Met, kUnknown = CheckStatus::Unknown;
    const double cubic = 2.09455148154232659;  // x³ − 2x − 5
    const double power = 0.474694439119246553;  // (1 − x)^2.5 = 0.2: 1 − 0.2^0.4
    const double arctan = 0.546302489843790513;  // tan 0.5
    struct Case {
        const char* name;
        const char* formula;
        int method;
        const char* a;
        const char* b;
        double root;           // the true root
        CheckStatus digits;    // the mark of "Вірні цифри відповіді"
        std::string shown;     // a piece of that check's numbers
    } const cases[] = {
        // Sound cases stay ✓ with every method.
        {"chords", "x^3-2*x-5", kChord, "2", "3", cubic, kMet, "приблизно 5 з 15"},
        {"tangents", "x^3-2*x-5", kTangent, "2", "3", cubic, kMet, "приблизно 13 з 15"},
        {"combined", "x^3-2*x-5", kCombined, "2", "3", cubic, kMet, "приблизно 5 з 15"},
        {"bisection", "x^3-2*x-5", kBisection, "2", "3", cubic, kMet, "приблизно 5 з 15"},
        {"simple iteration", "x^3-2*x-5", kIteration, "2", "3", cubic, kMet, "приблизно 6 з 15"},
        // f″ at B = 1 by a backward difference: no value of f is asked for beyond B.
        {"tangents next to a branch point", "(1-x)^2.5-0.2", kTangent, "0", "1", power, kMet, "приблизно 12 з 15"},
        {"combined next to a branch point", "(1-x)^2.5-0.2", kCombined, "0", "1", power, kMet, "приблизно 4 з 15"},
        // f′(A) = 0: the fixed end is B, where f·f″ > 0, and the chords come to 1 from the left.
        {"chords with f′(A) = 0", "x^10-1", kChord, "0", "1.3", 1, kMet, "приблизно 3 з 15"},
        {"tangents with f′(A) = 0", "x^10-1", kTangent, "0", "1.3", 1, kMet, "приблизно 9 з 15"},
        // A triple root: f′ vanishes there, the residual bounds nothing.
        {"bisection, triple root", "(x-1)^3", kBisection, "0", "3", 1, kMet, "ε/2"},
        {"tangents, triple root", "(x-1)^3", kTangent, "0", "3", 1, kUnknown, "корінь може бути кратним"},
        {"chords, triple root expanded", "x^3-3*x^2+3*x-1", kChord, "0", "3", 1, kUnknown, "корінь може бути кратним"},
        {"simple iteration, triple root expanded", "x^3-3*x^2+3*x-1", kIteration, "0", "3", 1, kUnknown,
         "корінь може бути кратним"},
        {"bisection, triple root expanded", "x^3-3*x^2+3*x-1", kBisection, "0", "3", 1, kMet, "приблизно 4 з 15"},
        // A root next to 0: decimal places, not "0 significant digits".
        {"bisection next to 0", "sin(x)", kBisection, "-1", "0.5", 0, kMet, "знаків після коми приблизно 4"},
        // A root found outside [A; B]: no bound, and no ✓ from ε.
        {"tangents leaving the interval", "sin(x)", kTangent, "1", "5", 0, kUnknown, "не гарантує"},
        {"arctan", "arctan(x)-0.5", kTangent, "0", "1", arctan, kMet, "приблизно 12 з 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        CapturedLines captured;
        CheckList list;
        {
            const ChecksScope scope(&list);
            RunRoots({c.formula, c.a, c.b, c.method});
        }
        ASSERT_GE(captured.lines.size(), 2u);
        const std::string& rootLine = captured.lines[captured.lines.size() - 3];
        const std::size_t at = rootLine.find("x=");
        ASSERT_NE(at, std::string::npos) << rootLine;
        const double answer = std::stod(rootLine.substr(at + 2));
        const auto digits = std::find_if(list.begin(), list.end(), [](const Check& k) { return k.name == "Вірні цифри відповіді"; });
        ASSERT_NE(digits, list.end());
        EXPECT_EQ(digits->status, c.digits) << CheckLine(*digits);
        EXPECT_NE(digits->numbers.find(c.shown), std::string::npos) << digits->numbers;
        // The window's answer line names the digits only where the check holds.
        const std::string note = AnswerNote(list);
        if (digits->status != kMet) {
            EXPECT_EQ(note, "");
            continue;
        }
        // The claim against the truth: significant digits, or decimal places for a root at 0.
        const double error = std::fabs(answer - c.root);
        const std::size_t claimAt = digits->numbers.find("приблизно ");
        ASSERT_NE(claimAt, std::string::npos);
        const int claimed = std::stoi(digits->numbers.substr(claimAt + std::string("приблизно ").size()));
        const int right = c.root == 0 ? checks::TrustedPlaces(error) : checks::TrustedDigits(c.root, error);
        EXPECT_LE(claimed, right) << "answer " << answer << ", error " << error;
        ASSERT_FALSE(note.empty());
        EXPECT_EQ(std::stoi(note), claimed) << note;
        EXPECT_GE(claimed, 1);
    }
}

// f′ and f″ read by differences whose noise is estimated: a sign only where the value stands above it.
TEST(Checks, DerivativeSignsAboveTheirNoise) {
    const SeparatorScope separator(".");
    constexpr int kChord = 0, kTangent = 1;
    const struct {
        const char* name;
        const char* formula;
        int method;
        const char* a;
        const char* b;
        std::string check;
        CheckStatus status;
        std::string shown;
    } cases[] = {
        // f″ = −2x/(1 + x²)² is 0 at A = 0 and negative after: no change of sign near 0.0025.
        {"arctan: f″ is 0 at A", "arctan(x)-0.5", kTangent, "0", "1", "f″ зберігає знак на [A; B]",
         CheckStatus::Unknown, "у 1 точці (x=0) значення не більше похибки"},
        // f″ = 90x⁸ ≥ 0: below the noise near 0, never of the other sign.
        {"x^10: f″ vanishes at A", "x^10-1", kChord, "0", "1.3", "f″ зберігає знак на [A; B]", CheckStatus::Unknown,
         "(x від 0 до "},
        {"x^10: the fixed end B", "x^10-1", kChord, "0", "1.3", "Нерухомий кінець хорд: f(c)·f″(c) > 0",
         CheckStatus::Met, "c=B=1.3"},
        // f′ = −2.5(1 − x)^1.5 vanishes at B: the difference next to it is no sign change.
        {"a branch point at B", "(1-x)^2.5-0.2", kTangent, "0", "1", "f′ зберігає знак на [A; B]",
         CheckStatus::Unknown, "у 1 точці (x=1)"},
        {"f″ of one sign to B", "(1-x)^2.5-0.2", kTangent, "0", "1", "f″ зберігає знак на [A; B]", CheckStatus::Met,
         "у 201 точці"},
        // A true change of sign is still seen: f″ = 6(x − 1).
        {"a true inflection", "(x-1)^3", kTangent, "0", "3", "f″ зберігає знак на [A; B]", CheckStatus::NotMet,
         "змінює знак біля x≈0.9975"},
        {"f″ at the cubic's ends", "x^3-2*x-5", kTangent, "2", "3", "f″ зберігає знак на [A; B]", CheckStatus::Met,
         "від 12 до 18 у 201 точці"},
        // Neither end has f·f″ > 0 (f″ = −sin x changes sign at π): the chords keep the end where |f| is larger.
        {"no end meets the condition", "sin(x)", kChord, "1", "5", "Нерухомий кінець хорд: f(c)·f″(c) > 0",
         CheckStatus::NotMet, "узято кінець, де |f| більше"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckList list = ChecksOf(c.formula, Equation(c.formula, c.method, c.a, c.b));
        const auto found = std::find_if(list.begin(), list.end(), [&](const Check& k) { return k.name == c.check; });
        ASSERT_NE(found, list.end());
        EXPECT_EQ(found->status, c.status) << CheckLine(*found);
        EXPECT_NE(found->numbers.find(c.shown), std::string::npos) << found->numbers;
    }
}

TEST(Checks, TrustedPlaces) {
    const struct {
        double error;
        int places;
    } cases[] = {{5e-5, 4}, {5.1e-5, 3}, {0.05, 1}, {0.5, 0}, {1e-13, 12}, {0, 15}};
    for (const auto& c : cases) EXPECT_EQ(checks::TrustedPlaces(c.error), c.places) << c.error;
    // Significant digits where there are some; places only where there are none.
    EXPECT_NE(checks::DigitsOrPlacesCheck(2.5, 1e-3, "").numbers.find("значущих цифр приблизно 3"), std::string::npos);
    EXPECT_NE(checks::DigitsOrPlacesCheck(-1.5e-5, 5e-5, "").numbers.find("після коми приблизно 4"), std::string::npos);
    EXPECT_EQ(checks::DigitsOrPlacesCheck(0, 5e-5, "").status, CheckStatus::Met);
}

// Runge's estimate at B for Runge-Kutta on y' = y: |y(h/2) − y(h)|·16/15, close to the true error e − y(1).
TEST(Checks, RungeEstimateBoundsTheError) {
    const CheckList list = ChecksOf("y", [] { RunOde({"y", "0", "1", 1, "1"}); });
    const auto digits = std::find_if(list.begin(), list.end(), [](const Check& k) { return k.name == "Вірні цифри відповіді"; });
    ASSERT_NE(digits, list.end());
    EXPECT_EQ(digits->status, CheckStatus::Met);
    // Runge-Kutta with h = 0.1 is 2.08·10^-6 below e: six digits, 2.71828.
    EXPECT_NE(digits->numbers.find("приблизно 6 з 15"), std::string::npos) << digits->numbers;
}

// A run with checks collected writes the same lines, draws the same random numbers and counts the same
// passes as without.
TEST(Checks, CollectingChangesNoResult) {
    const SeparatorScope separator(".");
    struct Case {
        const char* name;
        const char* formula;
        std::function<void()> run;
    } const cases[] = {
        {"chords", "x*x-2", Equation("x*x-2", 0, "0", "2")},
        {"iteration failing", "x*x", Equation("x*x", 4, "0", "10")},
        {"Seidel", "x", LinearRun(4, kDominant)},
        {"interpolation", "x", Points(1, {"1", "2", "3"}, {"1", "4", "9"}, {"2.5", "7"})},
        {"Simpson", "sin(x)", [] { RunQuadrature({"sin(x)", "0", "3", 5}); }},
        {"Monte Carlo with rnd in f", "x*rnd", [] { RunQuadrature({"x*rnd", "0", "1", 4, "0", {.maxIterations = "500"}}); }},
        {"Milne", "x+y", [] { RunOde({"x+y", "0", "1", 2, "1"}); }},
        {"Euler with an exact solution", "x+y", [] { RunOde({"x+y", "0", "1", 0, "1", {}, "2*exp(x)-x-1"}); }},
        {"derivative", "x", [] {
             DifferentiationInput input;
             RunDifferentiation(input);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto once = [&](bool collect) {
            UseFormula(c.formula);
            RandomSeed = 0;
            run_control::Reset();
            CapturedLines captured;
            CheckList list;
            const ChecksScope scope(collect ? &list : nullptr);
            const auto error = ErrorOf(c.run);
            if (collect) {
                EXPECT_FALSE(list.empty());
            }
            return std::make_tuple(captured.lines, error, RandomSeed, run_control::Iterations());
        };
        EXPECT_EQ(once(false), once(true));
    }
}

// A stop request reaches the checks' own sampling: the run ends as stopped, not after a full check.
TEST(Checks, StopRequestEndsChecks) {
    UseFormula("x*x-2");
    run_control::RunState state;
    const run_control::RunScope scope(state);
    state.RequestStop();
    CheckList list;
    const ChecksScope collecting(&list);
    EXPECT_EQ(ErrorOf([] { RootChecksBefore(ThreadFormula(), 0, 2, RootsMethods()[1].checks); }),
              ErrorText(ErrorKind::Cancelled));
}

}  // namespace
