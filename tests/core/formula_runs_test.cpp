// The runs of the equations, integrals and differential-equations pages: the exact lines they write
// through the result log, and what they write when they fail.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formula/evalcomp.h"
#include "formula_topic_support.h"
#include "methods/ode.h"
#include "topics/ode.h"
#include "topics/roots.h"
#include "topics/quadrature.h"

namespace {

using Lines = std::vector<std::string>;

struct RunCase {
    const char* name;
    const char* formula;
    std::function<void()> run;
    Lines lines;
    std::optional<std::string> error = std::nullopt;
};

// Compiles the formula as the page's field does, runs, and compares every line and the error.
void Check(const RunCase& c) {
    SCOPED_TRACE(c.name);
    UseFormula(c.formula);
    CapturedLines captured;
    EXPECT_EQ(ErrorOf(c.run), c.error);
    EXPECT_EQ(captured.lines, c.lines);
}

std::function<void()> Equation(const char* formula, int method, const char* a = "0", const char* b = "10") {
    return [=] { RunRoots({formula, a, b, method}); };
}
std::function<void()> Integral(const char* formula, int method, const char* a = "0", const char* b = "10") {
    return [=] { RunQuadrature({formula, a, b, method}); };
}
std::function<void()> Diffequa(const char* formula, int method, const char* a = "0", const char* b = "10",
                               const char* y0 = "0") {
    return [=] { RunOde({formula, a, b, method, y0}); };
}

TEST(EquationRun, Lines) {
    const RunCase cases[] = {
        {"defaults", "x*x", Equation("x*x", 0),
         {"Метод хорд", "  видає такий корінь x=0", "  для рівняння: x*x = 0", "  Ітерацій: 2"}},
        {"bisection in the exponent form", "x*x", Equation("x*x", 3),
         {"Метод половинного поділу", "  видає такий корінь x=3.814697265625E-5",
          "  для рівняння: x*x = 1.45519152283669E-9", "  Ітерацій: 17"}},
        // 92681/65536 after 16 halvings of [-1, 2]; x*x-2 there is exactly -166831/2^32.
        {"ends with blanks, A > B", "x*x-2", Equation("x*x-2", 3, " 2", "-1"),
         {"Метод половинного поділу", "  видає такий корінь x=1.41419982910156",
          "  для рівняння: x*x-2 = -3.88433691114187E-5", "  Ітерацій: 15"}},
        // Whole numbers are read as the formula language reads them: decimal only.
        {"A in hexadecimal", "x*x-2", Equation("x*x-2", 3, "$2", "-1"), {},
         "Поле A: Символ «$» не належить мові формул: «$2» читається як 0"},
        {"B in hexadecimal", "x*x-2", Equation("x*x-2", 3, "2", "0x10"), {},
         "Поле B: Між 0 і тим, що далі, пропущено знак множення: «0x10» читається як 0. Пишіть 0*x10"},
        {"simple iteration overflows before any line", "x*x", Equation("x*x", 4), {},
         FormulaFault(ErrorKind::FloatOverflow, "x=-2.32829898597002E208")},
        // Ends typed as a constant formula and as a real with a comma are shown back as typed.
        {"A a constant formula, B with a comma", "sin(x)", Equation("sin(x)", 3, "pi/2", "4,5"),
         {"Метод половинного поділу", "  для A=pi/2 (=1.5707963267949), B=4,5 (=4.5)",
          "  видає такий корінь x=3.14155140320247", "  для рівняння: sin(x) = 4.12503873085925E-5", "  Ітерацій: 15"}},
        {"A an unknown name", "x*x", Equation("x*x", 0, "abc"), {},
         "Поле A: Невідоме ім'я «abc» читається як 0. Можливо, ви мали на увазі abs"},
        {"A a formula of x", "x*x", Equation("x*x", 0, "x/2"), {},
         "Поле A: «x/2»: потрібне число або сталий вираз без x, y і rnd, наприклад pi/2"},
        {"B empty", "x*x", Equation("x*x", 0, "0", ""), {}, "Поле B: «» не є числом"},
        {"no method chosen", "x*x", Equation("x*x", -1), {}, "Оберіть метод зі списку"},
        // Bisection ends at 10/2^18, where this formula divides by zero: the first two lines stay.
        {"residual fault keeps two lines", "1/(x-10/262144)", Equation("1/(x-10/262144)", 3),
         {"Метод половинного поділу", "  видає такий корінь x=3.814697265625E-5"},
         FormulaFault(ErrorKind::FloatZeroDivide, "x=3.814697265625E-5")},
    };
    for (const RunCase& c : cases) Check(c);
}

// The equations page's own fields: the multiplicity of the multiple root's method and simple iteration's φ,
// each read only by its method, with the refusals of what they cannot be.
TEST(EquationRun, OwnFields) {
    constexpr int kIteration = 4, kMultiple = 6;
    const auto run = [](const char* formula, int method, const char* a, const char* b, const char* multiplicity,
                        const char* phi) {
        return [=] {
            RootsInput input{formula, a, b, method};
            input.multiplicity = multiplicity;
            input.phi = phi;
            RunRoots(input);
        };
    };
    const auto lines = [](const RunCase& c) {
        UseFormula(c.formula);
        CapturedLines captured;
        EXPECT_EQ(ErrorOf(c.run), c.error) << c.name;
        return captured.lines;
    };
    // The m and the φ the run took, named after the method; the root's line as the method gives it.
    const struct {
        const char* name;
        const char* formula;
        int method;
        const char* b;  // A is 0
        const char* multiplicity;
        const char* phi;
        std::string secondLine;
    } named[] = {
        {"m estimated", "(x-1)^3", kMultiple, "3", "", "", "  з оціненою кратністю m=3"},
        {"m given, blanks around", "(x-1)^3", kMultiple, "3", " 2 ", "", "  з кратністю m=2"},
        {"own φ", "x-cos(x)", kIteration, "1", "", "cos(x)", "  з φ(x)=cos(x), x₀=A"},
    };
    for (const auto& c : named) {
        const Lines got = lines({c.name, c.formula, run(c.formula, c.method, "0", c.b, c.multiplicity, c.phi), {}});
        ASSERT_EQ(got.size(), 5u) << c.name;
        EXPECT_EQ(got[0], "Метод " + RootsMethods()[c.method].entry.name);
        EXPECT_EQ(got[1], c.secondLine) << c.name;
    }
    // A field another method reads is not read; a blank φ leaves simple iteration as it is.
    const Lines plain = lines({"plain", "x*x-2", Equation("x*x-2", kIteration, "1", "2"), {}});
    EXPECT_EQ(lines({"blank φ", "x*x-2", run("x*x-2", kIteration, "1", "2", "abc", "  "), {}}), plain);
    EXPECT_EQ(lines({"φ beside the tangents", "x*x-2", run("x*x-2", 1, "1", "2", "0", "Sin(x)"), {}}),
              lines({"tangents", "x*x-2", Equation("x*x-2", 1, "1", "2"), {}}));

    const std::string notWhole = " — потрібне ціле число від 1 до 100";
    const RunCase refusals[] = {
        {"m = 0", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3", "0", ""), {}, "Кратність m: «0»" + notWhole},
        {"m negative", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3", "-2", ""), {}, "Кратність m: «-2»" + notWhole},
        {"m not whole", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3", "2.5", ""), {}, "Кратність m: «2.5»" + notWhole},
        {"m beyond 100", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3", "101", ""), {}, "Кратність m: «101»" + notWhole},
        {"m no number", "(x-1)^3", run("(x-1)^3", kMultiple, "0", "3", "три", ""), {}, "Кратність m: «три» не є числом"},
        {"φ misspelt", "x-cos(x)", run("x-cos(x)", kIteration, "0", "1", "", "Cos(x)"), {},
         "φ(x)= — Формула, символ 1: Невідоме ім'я «Cos»: імена пишуться малими літерами, пишіть cos"},
        {"φ of y", "x-cos(x)", run("x-cos(x)", kIteration, "0", "1", "", "cos(y)"), {}, "φ(x)= — формула від x, без y"},
        {"φ leaves [A; B]", "x-(x*x+1)", run("x-(x*x+1)", kIteration, "0", "1", "", "x*x+1"), {},
         ErrorText(ErrorKind::IterationLeftInterval, "2 ітерацій\n2\n0\n1")},
    };
    for (const RunCase& c : refusals) Check(c);
}

TEST(IntegralRun, Lines) {
    const RunCase cases[] = {
        {"simpson", "x*x", Integral("x*x", 5),
         {"Метод Сімпсона", "  видає таке значення інтеграла S=333.333333333333", "  для функції: f(x)=x*x", "  Проходів: 2", " "}},
        // Exact for a line from the first two passes; A > B gives the signed integral.
        {"double recount with swapped ends", "x", Integral("x", 6, "2", "0"),
         {"Метод подвійного перерахунку", "  видає таке значення інтеграла S=-2", "  для функції: f(x)=x", "  Проходів: 2", " "}},
        {"middle rectangles of a line", "x", Integral("x", 2, "0", "1"),
         {"Метод середніх прямокутників", "  видає таке значення інтеграла S=0.5", "  для функції: f(x)=x", "  Кроків: 5000", " "}},
        {"A beyond the 64-bit range", "x*x", Integral("x*x", 0, "1e400"), {},
         "Поле A: «1e400»: число виходить за межі дійсного типу (за модулем не більше 1.7976931348623157E308)"},
        {"no method chosen", "x*x", Integral("x*x", -1), {}, "Оберіть метод зі списку"},
        {"fault inside the rule", "ln(x)", Integral("ln(x)", 3), {}, FormulaFault(ErrorKind::FloatZeroDivide, "x=0")},
    };
    for (const RunCase& c : cases) Check(c);
}

TEST(IntegralRun, DefaultRuleIsLeftRectangles) {
    // Left rectangles of x*x on 50000 cells of [0, 10]: 1000 * (n - 1)(2n - 1) / (6 n^2) = 333.3233334.
    UseFormula("x*x");
    CapturedLines captured;
    RunQuadrature(QuadratureInput{});
    ASSERT_EQ(captured.lines.size(), 5u);
    EXPECT_EQ(captured.lines[0], "Метод лівих прямокутників");
    EXPECT_EQ(captured.lines[3], "  Кроків: 50000");
    EXPECT_EQ(captured.lines[1].rfind("  видає таке значення інтеграла S=333.32333340000", 0), 0u) << captured.lines[1];
}

TEST(DiffequaRun, Lines) {
    const std::string notANumber = "Поле y(A): ";
    const RunCase cases[] = {
        {"y' = 1 from 0 to 1", "1", Diffequa("1", 0, "0", "1"),
         {"Метод Ейлера", "  видає таке значення y(B)=1", "  Кроків: 10"}},
        {"y' = 1 backwards from y(3) = 5", "1", Diffequa("1", 1, "3", "1", "5"),
         {"Метод Рунге–Кутти", "  видає таке значення y(B)=3", "  Кроків: 20"}},
        {"y(A) with a fraction and blanks", "1", Diffequa("1", 3, "0", "1", " -1.25 "),
         {"Метод Адамса", "  видає таке значення y(B)=-0.25", "  Кроків: 10"}},
        {"no step: y(A)", "x*y", Diffequa("x*y", 2, "2", "2", "7"),
         {"Метод Мілна", "  видає таке значення y(B)=7", "  Кроків: 0"}},
        {"A a random draw", "x*x", Diffequa("x*x", 0, "rnd"), {},
         "Поле A: «rnd»: потрібне число або сталий вираз без x, y і rnd, наприклад pi/2"},
        {"y(A) not a number", "x*x", Diffequa("x*x", 0, "0", "1", "1/2"), {}, notANumber + "«1/2» не є числом"},
        {"y(A) empty", "x*x", Diffequa("x*x", 0, "0", "1", ""), {}, notANumber + "«» не є числом"},
        {"y(A) with the other separator", "x*x", Diffequa("x*x", 0, "0", "1", "0,5"),
         {"Метод Ейлера", "  видає таке значення y(B)=0.785", "  Кроків: 10"}},
        {"no method chosen", "x*x", Diffequa("x*x", -1), {}, "Оберіть метод зі списку"},
        // An exact solution adds its value at B and the error; y in it, or a slip, refuses the run.
        {"the exact solution", "y",
         [] { RunOde({"y", "0", "1", 0, "1", {}, "2^(4*x)"}); },
         {"Метод Ейлера", "  видає таке значення y(B)=2.5937424601",
          "  точний розв'язок y(B)=16, похибка -13.4062575399", "  Кроків: 10"}},  // approximate − exact
        {"an exact solution with y", "y", [] { RunOde({"y", "0", "1", 0, "1", {}, "exp(y)"}); }, {},
         "Точний розв'язок y(x)= — формула від x, без y"},
        {"fault inside the method", "1/x", Diffequa("1/x", 1), {}, FormulaFault(ErrorKind::FloatZeroDivide, "x=0, y=0")},
        // Euler samples the nodes before B, never B itself; f(B, y) is evaluated at the end all the same,
        // and the failed run shows no answer.
        {"fault in f(B, y) writes no answer", "1/(x-10)*0", Diffequa("1/(x-10)*0", 0), {},
         FormulaFault(ErrorKind::FloatZeroDivide, "x=10, y=0")},
    };
    for (const RunCase& c : cases) Check(c);
}

TEST(DiffequaRun, EachItemRunsTheMethodItNames) {
    UseFormula("x+y");
    const OdeMethod methods[] = {EulerMethod, RungeKuttaMethod, MilneMethod, AdamsMethod};
    for (int i = 0; i < 4; ++i) {
        CapturedLines captured;
        RunOde({"x+y", "0", "10", i, "2"});
        const double y = SolveOde(methods[i], 0, 10, 2);
        EXPECT_EQ(captured.lines, (Lines{"Метод " + OdeMethodList().names[i], "  видає таке значення y(B)=" + FloatToStr(y),
                                         "  Кроків: 100"}));
    }
}

TEST(FormulaRuns, CommaAsDecimalSeparator) {
    SeparatorScope comma(",");
    Check({"equation", "x*x", Equation("x*x", 3),
           {"Метод половинного поділу", "  видає такий корінь x=3,814697265625E-5",
            "  для рівняння: x*x = 1,45519152283669E-9", "  Ітерацій: 17"}});
    Check({"integral", "x*x", Integral("x*x", 5),
           {"Метод Сімпсона", "  видає таке значення інтеграла S=333,333333333333", "  для функції: f(x)=x*x", "  Проходів: 2", " "}});
    Check({"ode, y(A) with the comma", "1", Diffequa("1", 0, "0", "1", "0,5"),
           {"Метод Ейлера", "  видає таке значення y(B)=1,5", "  Кроків: 10"}});
    Check({"ode, y(A) with the full stop", "1", Diffequa("1", 0, "0", "1", "0.5"),
           {"Метод Ейлера", "  видає таке значення y(B)=1,5", "  Кроків: 10"}});
}

}  // namespace
