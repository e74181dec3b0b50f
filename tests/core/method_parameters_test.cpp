// The parameters a student may change (ε, the step h, the bound of passes) as the topic runs read them
// from the page's fields or the command line's options: typed defaults change nothing, a changed value
// changes the result as the method says and names itself in one output line, and a bad value is refused
// before anything is written.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formula_topic_support.h"
#include "topics/ode.h"
#include "topics/roots.h"
#include "topics/linear_systems.h"
#include "topics/quadrature.h"
#include "runs/MethodParameters.h"

namespace {

using Lines = std::vector<std::string>;

// One run of a topic with the given parameter texts; the formula is compiled first.
struct Topic {
    const char* name;
    // Passed to UseFormula before the run. The same text is written again inside the row's run, so
    // change both together. The linear row needs none for its numbers, which come from the grid
    // built by System.
    const char* formula;
    // Asked as table(kind, method). An empty answer means the method has no parameter of that
    // kind, and the defaults test then leaves that text unset.
    ParameterTable table;
    // Methods are tried by index from 0 to methods - 1, so a number that is too small leaves the
    // last methods untested without any failure.
    int methods;
    std::function<void(int method, const ParameterTexts&)> run;
};

// The arguments are not in the order of the struct: method comes second here but fourth in
// FormulaPageInput, after both ends of the interval. The ends and y0 are texts, as a user would
// type them; y0 matters to the ODE runs, and the other topics leave it at "0".
FormulaPageInput Page(const char* formula, int method, const char* a, const char* b, const ParameterTexts& texts,
                      const char* y0 = "0") {
    return {formula, a, b, method, y0, texts};
}

// 4x1 + x2 = 1, x1 + 3x2 = 2: both iterations converge.
LinearSystemsInput System(int method, const ParameterTexts& texts) {
    LinearSystemsInput input;
    // Four columns by three rows hold a 2 by 3 table of numbers plus one leading column and one
    // leading row, which stay unfilled. That is why the cells below are written at j + 1 and i +
    // 1, column first.
    input.grid.columnCount = 4;
    input.grid.rowCount = 3;
    // Each row holds the two coefficients and then the right-hand side. The diagonal outweighs the
    // rest of its row (4 > 1 and 3 > 1), which is what makes both iterations converge; keep that
    // if the numbers change.
    const char* cells[2][3] = {{"4", "1", "1"}, {"1", "3", "2"}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) input.grid.SetCell(j + 1, i + 1, cells[i][j]);
    input.method = method;
    // The method is given both as an index and as its name, and the two must agree: a later test
    // expects the name from this list in the output heading.
    input.methodText = LinearSystemsMethodList().names[static_cast<std::size_t>(method)];
    input.parameters = texts;
    return input;
}

// The counts 5, 7 and 4 are written by hand, while the linear row asks its list for the size. That
// call runs while globals are being initialised, so the list has to be usable before main.
const Topic kTopics[] = {
    {"equation", "x*x-2", RootsParameter, 5,
     [](int m, const ParameterTexts& t) { RunRoots(Page("x*x-2", m, "1", "2", t)); }},
    {"integral", "sin(x)", QuadratureParameter, 7,
     [](int m, const ParameterTexts& t) { RunQuadrature(Page("sin(x)", m, "0", "3", t)); }},
    {"ode", "x+y", OdeParameter, 4,
     [](int m, const ParameterTexts& t) { RunOde(Page("x+y", m, "0", "1", t, "1")); }},
    {"linear", "x", LinearSystemsParameter, static_cast<int>(LinearSystemsMethods().size()), [](int m, const ParameterTexts& t) { RunLinearSystems(System(m, t)); }},
};

// The lines of one run from the start of the random generator (Monte Carlo draws).
Lines LinesOf(const Topic& topic, int method, const ParameterTexts& texts) {
    UseFormula(topic.formula);
    // Without this reset a second run would go on from where the first left the random sequence,
    // and two Monte Carlo runs with equal parameters would give different lines.
    RandomSeed = 0;
    CapturedLines captured;
    topic.run(method, texts);
    // The lines are copied out here, before the capturing object is destroyed at the end of the
    // function.
    return captured.lines;
}

TEST(MethodParameters, TypedDefaultsChangeNothing) {
    for (const Topic& topic : kTopics) {
        for (int method = 0; method < topic.methods; ++method) {
            SCOPED_TRACE(std::string(topic.name) + " method " + std::to_string(method));
            // Only the kinds the method really has are filled in, each with the text of its own
            // default, so the run has to parse that text back to exactly the same value.
            ParameterTexts defaults;
            for (const ParameterKind kind : kParameterKinds)
                if (const auto parameter = topic.table(kind, method)) defaults[kind] = DefaultText(*parameter);
            const Lines plain = LinesOf(topic, method, {});
            EXPECT_EQ(LinesOf(topic, method, defaults), plain);
            // Equality alone would also hold if both runs printed the parameter note, so the plain
            // run is checked separately for having none.
            for (const std::string& line : plain) EXPECT_EQ(line.find("з параметрами"), std::string::npos) << line;
        }
    }
}

// Each row: a run with changed parameters, the line that names them, and the end of the result line.
TEST(MethodParameters, ChangedValuesChangeTheResult) {
    const auto equation = [](const char* formula, int method, const ParameterTexts& texts) {
        // Captured by copy, because the returned function is called later from the table, when the
        // arguments of this call are gone. A capture by reference would dangle.
        return [=] { RunRoots(Page(formula, method, "1", "2", texts)); };
    };
    const auto integral = [](const char* formula, int method, const ParameterTexts& texts) {
        return [=] { RunQuadrature(Page(formula, method, "0", "1", texts)); };
    };
    const auto ode = [](const char* formula, int method, const ParameterTexts& texts, const char* y0) {
        return [=] { RunOde(Page(formula, method, "0", "1", texts, y0)); };
    };
    const auto linear = [](int method, const ParameterTexts& texts) { return [=] { RunLinearSystems(System(method, texts)); }; };
    const struct {
        const char* name;
        const char* formula;
        std::function<void()> run;
        // Compared as a whole line, two leading spaces included. It shows the values as read, not
        // as typed: "0,25" appears as 0.25 and "1e3" as 1000. Changing one parameter names the
        // method's others too, with their defaults, as in the bound 1000000 beside ε=0.25.
        std::string note;
        std::string result;  // the end of the line after the note
    } cases[] = {
        // [1, 2] -> [1, 1.5] -> [1.25, 1.5], 0.25 wide: the midpoint.
        {"bisection stops at a wider ε", "x*x-2", equation("x*x-2", 3, {.eps = "0.25"}),
         "  з параметрами: ε=0.25, найбільша кількість ітерацій 1000000", "x=1.375"},
        {"ε with a decimal comma, a bound in exponent form", "x*x-2", equation("x*x-2", 3, {.eps = "0,25", .maxIterations = "1e3"}),
         "  з параметрами: ε=0.25, найбільша кількість ітерацій 1000", "x=1.375"},
        // From x = b = (1, 2): x1 = (1 - 2)/4, then Seidel's x2 = (2 - x1)/3, simple iteration's (2 - 1)/3.
        {"Seidel stops after one sweep", "x", linear(LinearSystemsMethodAt("seidel"), {.eps = "10"}), "  з параметрами: ε=10, найбільша кількість ітерацій 100000",
         "x1=-0.25 x2=0.75"},
        {"simple iteration stops after one sweep", "x", linear(LinearSystemsMethodAt("iteration"), {.eps = "10"}),
         "  з параметрами: ε=10, найбільша кількість ітерацій 100000", "x1=-0.25 x2=0.333333333333333"},
        // 0.25 * (0 + 0.25 + 0.5 + 0.75) and 0.5 * ((0 + 1)/2 + 0.25).
        {"left rectangles on 4 cells", "x", integral("x", 0, {.step = "0.25"}), "  з параметрами: h=0.25", "S=0.375"},
        {"trapezoids on 2 cells", "x*x", integral("x*x", 3, {.step = "0.5"}), "  з параметрами: h=0.5", "S=0.375"},
        // The first comparison, of 2 and 4 cells, ends it: 0.25 * (1/64 + 9/64 + 25/64 + 49/64).
        {"double recount stops at 4 cells", "x*x", integral("x*x", 6, {.eps = "1"}),
         "  з параметрами: ε=1, найбільша кількість проходів 25", "S=0.328125"},
        // The first comparison, of 8 and 16 cells, ends it: Simpson on 16 cells errs by h⁴/180 · (f‴(1) − f‴(0))
        // = 24/(180 · 16⁴) for x⁴, so S = 0.2 + 2.0345052083…·10⁻⁶.
        {"Simpson stops at 16 cells", "x*x*x*x", integral("x*x*x*x", 5, {.eps = "1"}),
         "  з параметрами: ε=1, найбільша кількість проходів 24", "S=0.200002034505208"},
        // y(1/2) = 1 + 1/2, y(1) = 1.5 + 0.75; and 0.25 * (0 + 0.25 + 0.5 + 0.75).
        {"Euler in two steps", "y", ode("y", 0, {.step = "0.5"}, "1"), "  з параметрами: h=0.5", "y(B)=2.25"},
        {"Euler in four steps", "x", ode("x", 0, {.step = "0.25"}, "0"), "  з параметрами: h=0.25", "y(B)=0.375"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        CapturedLines captured;
        EXPECT_EQ(ErrorOf(c.run), std::nullopt);
        ASSERT_GE(captured.lines.size(), 3u);
        EXPECT_EQ(captured.lines[1], c.note);
        const std::string& result = captured.lines[2];
        // Only the end of the line is compared, so the wording before the value can change freely,
        // but nothing may be added after it.
        EXPECT_TRUE(result.size() >= c.result.size() && result.ends_with(c.result)) << result;
    }
}

TEST(MethodParameters, BoundsOfPassesAndPoints) {
    const std::string noConvergence = "Метод не збігається: розв'язок не знайдено за ";
    const struct {
        const char* name;
        const char* formula;
        std::function<void()> run;
        // The count is the bound that was set, and the noun follows it: 5 takes "ітерацій", 1
        // takes "ітерацію".
        std::string error;
    } cases[] = {
        // x - (x*x+1)/(2x) never settles.
        {"tangents without a root", "x*x+1", [] { RunRoots(Page("x*x+1", 1, "1", "2", {.maxIterations = "5"})); },
         noConvergence + "5 ітерацій"},
        {"one Seidel sweep does not settle", "x", [] { RunLinearSystems(System(LinearSystemsMethodAt("seidel"), {.maxIterations = "1"})); },
         noConvergence + "1 ітерацію"},
        {"Simpson's first pass has nothing to compare with", "x",
         [] { RunQuadrature(Page("x", 5, "0", "1", {.maxIterations = "1"})); }, noConvergence + "1 ітерацію"},
        {"the double recount's likewise", "x*x", [] { RunQuadrature(Page("x*x", 6, "0", "1", {.maxIterations = "1"})); },
         noConvergence + "1 ітерацію"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        CapturedLines captured;
        EXPECT_EQ(ErrorOf(c.run), c.error);
        // A run that fails to converge leaves no heading or parameter note behind, even though the
        // failure is known only after computing.
        EXPECT_TRUE(captured.lines.empty());
    }
    // Monte Carlo draws two numbers per point.
    UseFormula("x*x");
    CapturedLines captured;
    // 1000 points at two numbers each make 2000 draws. The run still writes its lines into the
    // capture above, where the next check reads them.
    EXPECT_EQ(DrawsMadeBy([] { RunQuadrature(Page("x*x", 4, "0", "10", {.maxIterations = "1000"})); }), 2000);
    // Only the number of points was changed, yet the step is named as well: Monte Carlo has both
    // parameters, and h=0.0002 is its default.
    EXPECT_EQ(captured.lines.at(1), "  з параметрами: h=0.0002, точок 1000");
}

TEST(MethodParameters, TextsOfParametersTheMethodDoesNotUseAreNotRead) {
    UseFormula("x");
    CapturedLines captured;
    // Method 0, left rectangles, reads only the step. Both texts here would be refused by a method
    // that uses them.
    RunQuadrature(Page("x", 0, "0", "1", {.eps = "abc", .maxIterations = "-1"}));
    // The exact count matters twice: it shows that the first run finished, and it fixes where the
    // second run's lines begin in the same capture.
    ASSERT_EQ(captured.lines.size(), 5u);
    EXPECT_EQ(captured.lines[1].find("з параметрами"), std::string::npos);
    RunLinearSystems(System(2, {.eps = "abc", .step = "0", .maxIterations = "x"}));
    // Index 5 is the first line of the second run, after the five of the first. Reaching the
    // heading shows that three unusable texts did not stop a method without such parameters.
    EXPECT_EQ(captured.lines.at(5), "Метод " + LinearSystemsMethodList().names[2]);
}

TEST(MethodParameters, BadValuesAreRefusedBeforeAnythingIsWritten) {
    const std::string notPositive = " — потрібне число, більше за нуль";
    const std::string outOfRange =
        ": число виходить за межі дійсного типу (за модулем не більше 1.7976931348623157E308)";
    const auto equation = [](const ParameterTexts& t) { return [=] { RunRoots(Page("x*x-2", 3, "1", "2", t)); }; };
    // With b at 10 by default, a step of 1e-9 gives 10 / 1e-9 = 10^10 cells, a hundred times the
    // limit. The rows on the default step pass a far larger b instead.
    const auto integral = [](int m, const ParameterTexts& t, const char* b = "10") {
        return [=] { RunQuadrature(Page("x", m, "0", b, t)); };
    };
    const auto ode = [](const ParameterTexts& t) { return [=] { RunOde(Page("x", 1, "0", "10", t)); }; };
    // Pass limits are inclusive and differ by method. Simpson starts from 8 cells and doubles, so
    // pass k has 2^(k+2) cells and pass 24 has 2^26; the double recount starts from 2, so its pass
    // 25 has 2^25. The last row needs a check apart from the count: an interval of length 1 at
    // h=0.0002 is only 5000 steps, but 0.0002 is under half the spacing of 0.001953125, so adding
    // it changes nothing.
    const struct {
        const char* name;
        std::function<void()> run;
        std::string error;
    } cases[] = {
        {"ε empty", equation({.eps = ""}), "Точність ε: «» не є числом"},
        {"ε not a number", equation({.eps = "abc"}), "Точність ε: «abc» не є числом"},
        {"ε zero", equation({.eps = "0"}), "Точність ε: «0»" + notPositive},
        {"ε negative", equation({.eps = "-0.001"}), "Точність ε: «-0.001»" + notPositive},
        {"ε beyond the range", equation({.eps = "1e400"}), "Точність ε: «1e400»" + outOfRange},
        {"ε of Seidel", [] { RunLinearSystems(System(LinearSystemsMethodAt("seidel"), {.eps = "-1"})); }, "Точність ε: «-1»" + notPositive},
        {"step negative", integral(0, {.step = "-0.1"}), "Крок h: «-0.1»" + notPositive},
        {"step zero", ode({.step = "0"}), "Крок h: «0»" + notPositive},
        {"bound zero", equation({.maxIterations = "0"}),
         "Найбільша кількість ітерацій: «0» — потрібне ціле число від 1 до 100000000"},
        {"bound not whole", equation({.maxIterations = "1.5"}),
         "Найбільша кількість ітерацій: «1.5» — потрібне ціле число від 1 до 100000000"},
        {"bound beyond 10^8", equation({.maxIterations = "100000001"}),
         "Найбільша кількість ітерацій: «100000001» — потрібне ціле число від 1 до 100000000"},
        {"bound not a number", [] { RunLinearSystems(System(LinearSystemsMethodAt("iteration"), {.maxIterations = "сто"})); }, "Найбільша кількість ітерацій: «сто» не є числом"},
        // Simpson's 24 passes (2^26 cells) and the double recount's 25 already compute f about 10^8 times.
        {"Simpson's passes", integral(5, {.maxIterations = "25"}),
         "Найбільша кількість проходів: «25» — потрібне ціле число від 1 до 24"},
        {"double recount's passes", integral(6, {.maxIterations = "26"}),
         "Найбільша кількість проходів: «26» — потрібне ціле число від 1 до 25"},
        {"Monte Carlo's points", integral(4, {.maxIterations = "100000001"}),
         "Кількість точок: «100000001» — потрібне ціле число від 1 до 100000000"},
        {"a step of 10^10 cells", integral(0, {.step = "1e-9"}),
         "Крок h=1E-9 дає 10000000000 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок"},
        {"Monte Carlo's grid likewise", integral(4, {.step = "1e-9"}),
         "Крок h=1E-9 дає 10000000000 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок"},
        {"a step of 10^9 ODE steps", ode({.step = "1e-8"}),
         "Крок h=1E-8 дає 1000000000 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок"},
        // The default step is held to the same bound: 10^16 / 0.0002 = 5·10^19 cells, beyond 64-bit counts.
        {"the default step on a very wide interval", integral(0, {}, "1e16"),
         "Крок h=0.0002 дає 5E19 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок"},
        {"Monte Carlo's default grid likewise", integral(4, {}, "1e16"),
         "Крок h=0.0002 дає 5E19 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок"},
        // Near 10^13 the numbers are 2^-9 apart: x + 0.0002 = x, and the grid would never advance.
        {"Monte Carlo's grid below the spacing of the numbers", [] { RunQuadrature(Page("x", 4, "1e13", "10000000000001", {})); },
         "Крок h=0.0002 замалий для чисел біля 10000000000001: сусідні дійсні числа там відстоять на 0.001953125, тож x + крок = x "
         "і сітки з таким кроком немає; збільште крок"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula("x");
        CapturedLines captured;
        EXPECT_EQ(ErrorOf(c.run), c.error);
        // The refusal must come before the first line is written, so a check moved after the
        // heading would fail here.
        EXPECT_TRUE(captured.lines.empty());
    }
}

// Every step, typed or the default, gives at most 10^8 steps, counted without overflow however wide the
// interval; the noun agrees with the count.
TEST(MethodParameters, StepCountBound) {
    // Euler's step parameter, with default 0.1, is handed to the check directly, so no formula or
    // run is needed. The table must have a step for method 0, since the answer is dereferenced at
    // once.
    const MethodParameter odeStep = *OdeParameter(ParameterKind::Step, 0);
    const std::string tail = " на відрізку [A; B], а допустимо не більше 100000000: збільште крок";
    const struct {
        // The ends may come in either order, so the count uses the distance between them. For
        // ±1.7e308 that distance, 3.4e308, is already too large for a double, and dividing by
        // 1e-300 gives 3.4E608; the check must still report it correctly.
        double a, b, step;
        // No value means the step is accepted. The limit itself passes and one more step fails: 10
        // / 100000001.0 gives 100000001 steps. The nouns are "крок" after a final 1, "кроки" after
        // a final 2 and "кроків" after the round and exponent counts.
        std::optional<std::string> error;
    } rows[] = {
        {0, 10, 1e-7, std::nullopt},                 // exactly 10^8
        {0, 10, 10 / 100000001.0, "Крок h=9.9999999E-8 дає 100000001 крок" + tail},
        {0, 10, 10 / 100000002.0, "Крок h=9.9999998E-8 дає 100000002 кроки" + tail},
        {10, 0, 1e-7, std::nullopt},                 // either direction
        {0, 2e7, 0.1, "Крок h=0.1 дає 200000000 кроків" + tail},  // the default step is no exception
        {0, 1e300, 0.1, "Крок h=0.1 дає 1E301 кроків" + tail},
        {-1.7e308, 1.7e308, 1e-300, "Крок h=1E-300 дає 3.4E608 кроків" + tail},
        {0, 0, 1e-300, std::nullopt},                // nothing to march over
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + " .. " + std::to_string(row.b) + " by " + std::to_string(row.step));
        EXPECT_EQ(ErrorOf([&] { CheckStepCount(row.a, row.b, row.step, odeStep); }), row.error);
    }
}

}  // namespace
