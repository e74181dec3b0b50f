#include "topics/quadrature.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"

namespace {

// Simpson's pass P has SimpsonFirstCells * 2^(P-1) cells, and f has been computed once at each of their
// nodes (the passes reuse the nodes of the ones before).
constexpr std::int64_t SimpsonMostPasses() {
    std::int64_t passes = 1;
    while ((SimpsonFirstCells << passes) + 1 <= kMaxRunSteps) ++passes;
    return passes;
}
// The double recount's passes 1..P have 2 + 4 + ... + 2^P = 2^(P+1) - 2 cells.
constexpr std::int64_t DoubleRecountMostPasses() {
    std::int64_t passes = 1;
    while ((std::int64_t{4} << passes) - 2 <= kMaxRunSteps) ++passes;
    return passes;
}
static_assert(SimpsonMostPasses() == SimpsonMaxPasses && DoubleRecountMostPasses() == DoubleRecountMaxPasses);

MethodParameter PassBound(int defaultPasses, std::int64_t most) {
    return {"Найбільша кількість проходів", "найбільша кількість проходів", static_cast<double>(defaultPasses), most};
}

// A fixed-step rule of order p: its step h, its cells counted.
MethodEntry FixedStep(std::string name, std::string alias, std::string older, double order) {
    return {std::move(name), std::move(alias), std::move(older), std::nullopt, Step(IntegralStep), std::nullopt,
            kStepsWord, order};
}

// A refining rule of order p: the tolerance ε and its bound of passes, its passes counted.
MethodEntry Refining(std::string name, std::string alias, std::string older, double order, int passes,
                     std::int64_t most) {
    return {std::move(name), std::move(alias), std::move(older), Tolerance(IntegralTolerance), std::nullopt,
            PassBound(passes, most), kPassesWord, order};
}

const std::vector<QuadratureRow>& Rows() {
    static const std::vector<QuadratureRow> rows = {
        {FixedStep("лівих прямокутників", "left", "ЛІВИХ ПРЯМОКУТНИКІВ", 1), LeftRectangles,
         QuadratureEstimate::RungeSameRule, QuadraturePicture::LeftCells},
        {FixedStep("правих прямокутників", "right", "ПРАВИХ ПРЯМОКУТНИКІВ", 1), RightRectangles,
         QuadratureEstimate::RungeSameRule, QuadraturePicture::RightCells},
        {FixedStep("середніх прямокутників", "middle", "СЕРЕДНІХ ПРЯМОКУТНИКІВ", 2), MiddleRectangles,
         QuadratureEstimate::RungeSameRule, QuadraturePicture::MiddleCells},
        {FixedStep("трапецій", "trapezoid", "ТРАПЕЦІЙ", 2), Trapezoids, QuadratureEstimate::RungeSameRule,
         QuadraturePicture::Trapezoids},
        // No order: the error falls as 1/√N. The step measures the box; the points are its count of work.
        {{"Монте-Карло", "monte-carlo", "МОНТЕ-КАРЛО", std::nullopt, Step(IntegralStep),
          MethodParameter{"Кількість точок", "точок", MonteCarloPoints, kMaxRunSteps}, kPointsWord, 0},
         MonteCarlo, QuadratureEstimate::MonteCarloSpread, QuadraturePicture::MonteCarlo},
        {Refining("Сімпсона", "simpson", "СІМПСОНА", 4, SimpsonMaxPasses, SimpsonMostPasses()), Simpson,
         QuadratureEstimate::RungeSimpson, QuadraturePicture::SimpsonArcs},
        {Refining("подвійного перерахунку", "double-recount", "ПОДВІЙНОГО ПЕРЕРАХУНКУ", 2, DoubleRecountMaxPasses,
                  DoubleRecountMostPasses()),
         DoubleRecount, QuadratureEstimate::RungeMidpoints, QuadraturePicture::MiddleCells},
    };
    return rows;
}

// What the rule of `entry` is given: the ends and the parameters it takes. A step whose cells would be more
// than kMaxRunSteps is refused.
QuadratureProblem ProblemOf(const MethodEntry& entry, const IntervalEnds& ends, const ParameterValues& used) {
    QuadratureProblem problem{ends.a, ends.b, {}};
    if (entry.step) {
        CheckStepCount(ends.a, ends.b, used.step, *entry.step);
        problem.parameters.step = used.step;
    }
    if (entry.eps) problem.parameters.eps = used.eps;
    if (entry.maxIterations) problem.parameters.maxIterations = static_cast<int>(used.maxIterations);
    return problem;
}

QuadratureCheckRule CheckRuleOf(const QuadratureRow& row) {
    return {row.integrate, row.checks, static_cast<int>(row.entry.order), row.entry.eps.has_value()};
}

}  // namespace

std::span<const QuadratureRow> QuadratureMethods() { return Rows(); }

const MethodList& QuadratureMethodList() {
    static const MethodList list = ListOf(QuadratureMethods());
    return list;
}

std::optional<MethodParameter> QuadratureParameter(ParameterKind kind, int method) {
    return ParameterOf(QuadratureMethods(), kind, method);
}

void RunQuadrature(const QuadratureInput& input) { RunQuadrature(input, CompileRunFormula(input.formula)); }

void RunQuadrature(const QuadratureInput& input, const CompiledFormula& f) {
    const IntervalEnds ends = ReadEnds(input);
    CheckMethodChosen(input.method, QuadratureMethods().size());
    const QuadratureRow& row = QuadratureMethods()[static_cast<std::size_t>(input.method)];
    const ParameterValues used = ReadParameters(input.parameters, QuadratureParameter, input.method);
    const QuadratureProblem problem = ProblemOf(row.entry, ends, used);
    QuadratureChecksBefore(f, problem.a, problem.b);
    // Monte Carlo draws from the formula language's random sequence where the run found it (the window hands
    // it on from run to run); the checks and the picture put back whatever they draw.
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const QuadratureResult result = row.integrate(f, problem, context);
    LogLine("Метод " + row.entry.name);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogAnswer("  видає таке значення інтеграла S=" + ValueText(result.value));
    LogLine("  для функції: f(x)=" + input.formula);
    LogWork(row.entry.work, result.work);
    LogLine(" ");
    QuadratureChecksAfter(f, problem, CheckRuleOf(row), result, context);
    DrawQuadraturePicture(f, problem.a, problem.b, row.picture, result);
}

CompareTable CompareQuadrature(const QuadratureInput& input, const std::optional<std::string>& exact) {
    return CompareQuadrature(input, CompileRunFormula(input.formula), exact);
}

CompareTable CompareQuadrature(const QuadratureInput& input, const CompiledFormula& f,
                               const std::optional<std::string>& exactText) {
    const IntervalEnds ends = ReadEnds(input);
    const std::optional<double> exact = compare::ReadExact(exactText);
    const std::span<const QuadratureRow> rows = QuadratureMethods();
    const MethodContext context(run_control::CurrentRun());
    CompareTable table;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const MethodEntry& entry = rows[m].entry;
        table.rows.push_back(compare::Measure(entry.name, {compare::CellWord(entry.work)}, [&](CompareRow& row) {
            // A parameter this rule cannot take (a step of too many cells) is its row's failure.
            const ParameterValues used = compare::ComparedParameters(input.parameters, QuadratureParameter,
                                                                     input.method, static_cast<int>(m), rows.size());
            const QuadratureResult result = rows[m].integrate(f, ProblemOf(entry, ends, used), context);
            row.values = {result.value};
            row.result = ValueText(result.value);
            row.count = result.work;
        }));
    }
    compare::MeasureFromReference(table, exact, exactText.value_or(""),
                                  [&] { return IntegralReference(f, ends.a, ends.b); });
    return table;
}
