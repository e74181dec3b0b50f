// The checks of the integrals and the differential equations: Runge's estimate from three grids (h, h/2,
// h/4) with the observed order beside the method's, the digits an exact solution gives, the stability
// intervals of the marches, and a failed march that writes no answer. The values were computed
// independently (mpmath sums and closed forms; the characteristic roots with mpmath.polyroots).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "checks_support.h"
#include "formula_topic_support.h"
#include "runs/Checks.h"
#include "topics/ode.h"
#include "topics/quadrature.h"

namespace {

constexpr CheckStatus kMet = CheckStatus::Met, kNotMet = CheckStatus::NotMet, kUnknown = CheckStatus::Unknown;
constexpr int kEuler = 0, kRungeKutta = 1, kMilne = 2, kAdams = 3;
constexpr int kMiddle = 2, kTrapezoid = 3, kDoubleRecount = 6;

const std::string kRunge = "Оцінка похибки за Рунге";
const std::string kRungeAtB = "Оцінка похибки в B за Рунге";
const std::string kDigits = "Вірні цифри відповіді";
const std::string kStability = "Стійкість: h·∂f/∂y у межах стійкості";
const std::string kExactError = "Похибка в B за точним розв'язком";

std::function<void()> Integral(const char* formula, int method, const char* a, const char* b, const char* step = nullptr) {
    return [=] {
        QuadratureInput input{formula, a, b, method, "0", {}, ""};
        if (step) input.parameters.step = step;
        RunQuadrature(input);
    };
}

std::function<void()> Ode(const char* formula, int method, const char* a, const char* b, const char* y0,
                          const char* step = nullptr, const char* exact = "") {
    return [=] {
        OdeInput input{formula, a, b, method, y0, {}, ""};
        if (step) input.parameters.step = step;
        input.exactSolution = exact;
        RunOde(input);
    };
}

struct Case {
    const char* name;
    const char* formula;
    std::function<void()> run;
    std::string check;
    CheckStatus status;
    std::string shown;  // a part of the check's numbers
};

TEST(RungeChecks, MarksAndNumbers) {
    const SeparatorScope separator(".");
    const Case cases[] = {
        // ∫₀¹ dx/√x = 2 by midpoints with h = 0.0002: M(h) = 1.99144544217945, M(h/2) = 1.99395101377412,
        // M(h/4) = 1.99572272072514; the error falls as h^0.5, so order 2 claims 3 digits where 2 are right
        // (true error −0.0085546).
        {"midpoints on 1/√x: the order is 0.5", "1/sqrt(x)", Integral("1/sqrt(x)", kMiddle, "0", "1"), kRunge,
         kUnknown, "порядок методу p=2, а за трьома сітками p≈0.5: оцінку взято з p≈0.5"},
        {"midpoints on 1/√x: the estimate from 0.5", "1/sqrt(x)", Integral("1/sqrt(x)", kMiddle, "0", "1"), kDigits,
         kUnknown, "оцінка за Рунге ≈ 0.00855,"},
        // Runge-Kutta on y′ = √x is Simpson's rule, whose error on √x falls as h^1.5: y(h) = 0.665759007999917,
        // true error −9.0766·10⁻⁴, estimated 9.0766·10⁻⁴ from p = 1.5 (6.26·10⁻⁴ from p = 4).
        {"Runge-Kutta on y′ = √x: the order is 1.5", "sqrt(x)", Ode("sqrt(x)", kRungeKutta, "0", "1", "0"), kRungeAtB,
         kUnknown, "порядок методу p=4, а за трьома сітками p≈1.5"},
        {"Runge-Kutta on y′ = √x: the digits", "sqrt(x)", Ode("sqrt(x)", kRungeKutta, "0", "1", "0"), kDigits, kUnknown,
         "оцінка за Рунге ≈ 9.08E-4,"},
        // Sound cases. Euler on y′ = y: 1.1¹⁰, 1.05²⁰, 1.025⁴⁰; p ≈ log₂(0.059556/0.031766) = 0.91; the
        // estimate 2·0.059556 = 0.11911 against the true error e − 1.1¹⁰ = 0.12454.
        {"Euler on y′ = y", "y", Ode("y", kEuler, "0", "1", "1"), kRungeAtB, kMet,
         "порядок p=1 (за трьома сітками p≈0.91)"},
        {"Euler on y′ = y: one digit", "y", Ode("y", kEuler, "0", "1", "1"), kDigits, kMet,
         "оцінка за Рунге ≈ 0.119,"},
        // Runge-Kutta on y′ = y: y(h) = T(0.1)¹⁰ with T the Taylor polynomial of e^h to h⁴, 2.08·10⁻⁶ below e.
        {"Runge-Kutta on y′ = y", "y", Ode("y", kRungeKutta, "0", "1", "1"), kRungeAtB, kMet,
         "порядок p=4 (за трьома сітками p≈3.94)"},
        {"Runge-Kutta on y′ = y: six digits", "y", Ode("y", kRungeKutta, "0", "1", "1"), kDigits, kMet,
         "оцінка за Рунге ≈ 2.08E-6,"},
        // Trapezoids on x² err by exactly h²/6: the differences fall by 4.
        {"trapezoids on x²", "x*x", Integral("x*x", kTrapezoid, "0", "1"), kRunge, kMet,
         "порядок p=2 (за трьома сітками p≈2)"},
        {"double recount on sin", "sin(x)", Integral("sin(x)", kDoubleRecount, "0", "3"), kRunge, kMet,
         "порядок p=2 (за трьома сітками p≈2)"},
        // With h = 3·10⁻⁸ the h/2 grid has 66666666 cells, the h/4 grid would have 133333332.
        {"no h/4 beyond the limit of steps", "1", Integral("1", kMiddle, "0", "1", "3e-8"), kRunge, kUnknown,
         "порядок p=2 не перевірено: з кроком h/4 вийшло б 133333332 кроки, понад допустимі 100000000"},

        // Euler on y′ = x + y, y(0) = 1: y(1) = 2e − 2 = 3.43656365691809, Euler 2·1.1¹⁰ − 2 = 3.1874849202;
        // the digits come from the true error −0.249078736718, not from Runge's 0.238.
        {"the exact solution's error", "x+y", Ode("x+y", kEuler, "0", "1", "1", nullptr, "2*exp(x)-x-1"),
         kExactError, kMet, "y(B) − y точне(B) = -0.249"},
        // The bound 0.249078… is shown rounded up, so that it stays a bound.
        {"digits from the exact solution", "x+y", Ode("x+y", kEuler, "0", "1", "1", nullptr, "2*exp(x)-x-1"), kDigits,
         kMet, "похибка ≤ 0.250 "},
        {"Runge beside the exact solution", "x+y", Ode("x+y", kEuler, "0", "1", "1", nullptr, "2*exp(x)-x-1"),
         kRungeAtB, kMet, "оцінка за Рунге ≈ 0.238"},

        // Stability on y′ = −10(y + 1): h·∂f/∂y = −10h. Milne's interval is [−0.844; −0.3], Adams' [−1.284; 0],
        // Euler's [−2; 0].
        {"Milne at h·λ = −0.5", "-10*(y+1)", Ode("-10*(y+1)", kMilne, "0", "10", "0", "0.05"), kStability, kMet,
         "h·∂f/∂y≈-0.5, інтервал стійкості методу [-0.844; -0.3]"},
        {"Milne at h·λ = −1", "-10*(y+1)", Ode("-10*(y+1)", kMilne, "0", "2", "0"), kStability, kNotMet,
         "h·∂f/∂y≈-1, інтервал стійкості методу [-0.844; -0.3]"},
        {"Milne at h·λ = −0.1", "-(y+1)", Ode("-(y+1)", kMilne, "0", "2", "0"), kStability, kNotMet,
         "h·∂f/∂y≈-0.1, інтервал стійкості методу [-0.844; -0.3]"},
        {"Milne with ∂f/∂y = 0", "x*x", Ode("x*x", kMilne, "0", "2", "1"), kStability, kMet, "h·∂f/∂y≈0"},
        {"Adams at h·λ = −1", "-10*(y+1)", Ode("-10*(y+1)", kAdams, "0", "2", "0"), kStability, kMet,
         "інтервал стійкості методу [-1.284; 0]"},
        {"Adams at h·λ = −1.5", "-10*(y+1)", Ode("-10*(y+1)", kAdams, "0", "3", "0", "0.15"), kStability, kNotMet,
         "h·∂f/∂y≈-1.5"},
        {"Euler at h·λ = −1", "-10*(y+1)", Ode("-10*(y+1)", kEuler, "0", "2", "1"), kStability, kMet,
         "інтервал стійкості методу [-2; 0]"},
        {"Euler at h·λ = −3", "-30*(y+1)", Ode("-30*(y+1)", kEuler, "0", "2", "1"), kStability, kNotMet,
         "h·∂f/∂y≈-3"},
        // Milne's answer at h = 0.05 is −1, but its h/2 and h/4 marches (h·λ = −0.25, −0.125) leave the
        // interval and grow: Runge's rule has no estimate to give.
        {"Runge on Milne's unstable halves", "-10*(y+1)", Ode("-10*(y+1)", kMilne, "0", "10", "0", "0.05"), kDigits,
         kUnknown, "оцінки за Рунге немає"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckList list = ChecksOf(c.formula, c.run);
        const auto found = std::find_if(list.begin(), list.end(), [&](const Check& k) { return k.name == c.check; });
        ASSERT_NE(found, list.end());
        EXPECT_EQ(found->status, c.status) << CheckLine(*found);
        EXPECT_NE(found->numbers.find(c.shown), std::string::npos) << found->numbers;
        if (c.shown.find("похибка ≤") == std::string::npos) {  // only a true error is a bound
            EXPECT_EQ(found->numbers.find("похибка ≤"), std::string::npos) << found->numbers;
        }
    }
}

// A march that fails writes its message and no line of an answer, in the window as on the command line.
TEST(DiffequaRun, AFailedRunWritesNoAnswer) {
    const SeparatorScope separator(".");
    UseFormula("1+y*y");
    CapturedLines captured;
    // Adams from 2 back to 0 on y′ = 1 + y² reaches y(B) = −1.47·10²⁸⁴, whose slope overflows.
    const auto error = ErrorOf([] { RunOde({"1+y*y", "2", "0", kAdams, "0", {}, ""}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("Переповнення", 0), 0u) << *error;
    EXPECT_TRUE(captured.lines.empty()) << captured.lines.front();
}

}  // namespace
