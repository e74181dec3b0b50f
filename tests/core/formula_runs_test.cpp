// The runs of the equations, integrals and differential-equations pages: the exact lines they write
// through the result log, and what they write when they fail.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formula/evalcomp.h"
#include "formula_topic_support.h"
#include "methods/uDiffequa.h"
#include "runs/DiffequaRun.h"
#include "runs/EquationRun.h"
#include "runs/IntegralRun.h"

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
    return [=] { RunEquation({formula, a, b, method}); };
}
std::function<void()> Integral(const char* formula, int method, const char* a = "0", const char* b = "10") {
    return [=] { RunIntegral({formula, a, b, method}); };
}
std::function<void()> Diffequa(const char* formula, int method, const char* a = "0", const char* b = "10") {
    return [=] { RunDiffequa({formula, a, b, method}); };
}

TEST(EquationRun, Lines) {
    const RunCase cases[] = {
        {"defaults", "x*x", Equation("x*x", 0),
         {"Метод хорд", "  видає такий корень x=0", "  для рівняння: x*x = 0"}},
        {"bisection in the exponent form", "x*x", Equation("x*x", 3),
         {"Метод половинного поділу", "  видає такий корень x=3.814697265625E-5",
          "  для рівняння: x*x = 1.45519152283669E-9"}},
        // 92681/65536 after 16 halvings of [-1, 2]; x*x-2 there is exactly -166831/2^32.
        {"ends in hexadecimal and with blanks, A > B", "x*x-2", Equation("x*x-2", 3, " $2", "-0x1"),
         {"Метод половинного поділу", "  видає такий корень x=1.41419982910156",
          "  для рівняння: x*x-2 = -3.88433691114187E-5"}},
        {"simple iteration overflows before any line", "x*x", Equation("x*x", 4), {}, "Floating point overflow"},
        {"A not whole", "x*x", Equation("x*x", 0, "1.5"), {}, "'1.5' is not a valid integer value"},
        {"B empty", "x*x", Equation("x*x", 0, "0", ""), {}, "'' is not a valid integer value"},
        {"no method chosen", "x*x", Equation("x*x", -1), {}, "Оберіть метод зі списку"},
        // Bisection ends at 10/2^18, where this formula divides by zero: the first two lines stay.
        {"residual fault keeps two lines", "1/(x-10/262144)", Equation("1/(x-10/262144)", 3),
         {"Метод половинного поділу", "  видає такий корень x=3.814697265625E-5"},
         "Floating point division by zero"},
    };
    for (const RunCase& c : cases) Check(c);
}

TEST(IntegralRun, Lines) {
    const RunCase cases[] = {
        {"simpson", "x*x", Integral("x*x", 5),
         {"Метод СІМПСОНА", "  видає таку площу S=333.333333333333", "  для рівняння: f(x)=x*x", " "}},
        {"double recount with swapped ends", "x*x", Integral("x*x", 6, "10", "0"),
         {"Метод ПОДВІЙНОГО ПЕРЕРАХУНКУ", "  видає таку площу S=0", "  для рівняння: f(x)=x*x", " "}},
        {"A not whole", "x*x", Integral("x*x", 0, "2.5"), {}, "'2.5' is not a valid integer value"},
        {"no method chosen", "x*x", Integral("x*x", -1), {}, "Оберіть метод зі списку"},
        {"fault inside the rule", "ln(x)", Integral("ln(x)", 3), {}, "Floating point division by zero"},
    };
    for (const RunCase& c : cases) Check(c);
}

TEST(IntegralRun, DefaultRuleIsLeftRectangles) {
    UseFormula("x*x");
    CapturedLines captured;
    RunIntegral(IntegralInput{});
    ASSERT_EQ(captured.lines.size(), 4u);
    EXPECT_EQ(captured.lines[0], "Метод ЛІВИХ ПРЯМОКУТНИКІВ");
    EXPECT_EQ(captured.lines[1].rfind("  видає таку площу S=333.343333", 0), 0u) << captured.lines[1];
}

TEST(DiffequaRun, Lines) {
    const RunCase cases[] = {
        {"y' = 1 from 0 to 1", "1", Diffequa("1", 0, "0", "1"),
         {"Метод Ейлера", "  видає такий корень x=1.1", "  для рівняння: 1 = 1"}},
        {"no step: the starting y, and f(B, 0)", "x*x", Diffequa("x*x", 0, "10", "0"),
         {"Метод Ейлера", "  видає такий корень x=0", "  для рівняння: x*x = 0"}},
        {"A not whole", "x*x", Diffequa("x*x", 0, "0.1"), {}, "'0.1' is not a valid integer value"},
        {"no method chosen", "x*x", Diffequa("x*x", -1), {}, "Оберіть метод зі списку"},
        {"fault inside the method", "1/x", Diffequa("1/x", 1), {}, "Floating point division by zero"},
        // The march samples x up to 9.99999999999998, never 10 itself; f(B, y) does.
        {"fault in f(B, y) keeps two lines", "1/(x-10)*0", Diffequa("1/(x-10)*0", 0),
         {"Метод Ейлера", "  видає такий корень x=0"}, "Floating point division by zero"},
    };
    for (const RunCase& c : cases) Check(c);
}

TEST(DiffequaRun, EachItemRunsTheMethodItNames) {
    UseFormula("x+y");
    const OdeMethod methods[] = {EulerMethod, RungeKuttaMethod, MilneMethod, AdamsMethod};
    for (int i = 0; i < 4; ++i) {
        CapturedLines captured;
        RunDiffequa({"x+y", "0", "10", i});
        const double y = methods[i](0, 10);
        EXPECT_EQ(captured.lines, (Lines{"Метод " + kDiffequaMethods[i], "  видає такий корень x=" + FloatToStr(y),
                                         "  для рівняння: x+y = " + FloatToStr(10 + y)}));
    }
}

TEST(FormulaRuns, CommaAsDecimalSeparator) {
    SeparatorScope comma(",");
    Check({"equation", "x*x", Equation("x*x", 3),
           {"Метод половинного поділу", "  видає такий корень x=3,814697265625E-5",
            "  для рівняння: x*x = 1,45519152283669E-9"}});
    Check({"integral", "x*x", Integral("x*x", 5),
           {"Метод СІМПСОНА", "  видає таку площу S=333,333333333333", "  для рівняння: f(x)=x*x", " "}});
    Check({"ode", "1", Diffequa("1", 0, "0", "1"),
           {"Метод Ейлера", "  видає такий корень x=1,1", "  для рівняння: 1 = 1"}});
}

}  // namespace
