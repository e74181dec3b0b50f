#include "topics/roots.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/NumberText.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"

namespace {

MethodEntry Entry(std::string name, std::string alias, double order, std::string older = "") {
    return {std::move(name), std::move(alias), std::move(older), Tolerance(RootEps), std::nullopt,
            IterationBound(RootMaxIterations, kMaxRunSteps), kIterationsWord, order};
}

const std::vector<RootsMethod>& Rows() {
    static const std::vector<RootsMethod> rows = {
        {Entry("хорд", "chord", 1), ChordMethod,
         {.bracketRequired = true, .firstDerivativeSign = true, .secondDerivativeSign = true, .fixedEnd = true},
         RootPicture::Chords},
        {Entry("дотичних", "tangent", 2), TangentMethod,
         {.firstDerivativeSign = true, .secondDerivativeSign = true, .fourier = true}, RootPicture::Tangents},
        {Entry("комбінований", "combined", 2, "Комбінований"), CombinedMethod,
         {.bracketRequired = true, .firstDerivativeSign = true, .secondDerivativeSign = true, .fixedEnd = true,
          .fourier = true, .bracketsAnswer = true},
         RootPicture::Combined},
        {Entry("половинного поділу", "bisection", 1), BisectionMethod,
         {.bracketRequired = true, .bracketsAnswer = true}, RootPicture::Bisection},
        {Entry("простої ітерації", "iteration", 1), SimpleIterationMethod,
         {.firstDerivativeSign = true, .iteration = true}, RootPicture::Iteration},
        {Entry("січних", "secant", (1 + std::sqrt(5.0)) / 2), SecantMethod,
         {.firstDerivativeSign = true, .secondDerivativeSign = true}, RootPicture::Secants},
    };
    return rows;
}

RootProblem ProblemOf(const IntervalEnds& ends, const ParameterValues& used) {
    return {ends.a, ends.b, {used.eps, static_cast<int>(used.maxIterations)}};
}

}  // namespace

std::span<const RootsMethod> RootsMethods() { return Rows(); }

const MethodList& RootsMethodList() {
    static const MethodList list = ListOf(RootsMethods());
    return list;
}

std::optional<MethodParameter> RootsParameter(ParameterKind kind, int method) {
    return ParameterOf(RootsMethods(), kind, method);
}

void RunRoots(const RootsInput& input) { RunRoots(input, CompileRunFormula(input.formula)); }

void RunRoots(const RootsInput& input, const CompiledFormula& f) {
    const IntervalEnds ends = ReadEnds(input);
    const double a = ends.a, b = ends.b;
    CheckMethodChosen(input.method, RootsMethods().size());
    const RootsMethod& method = RootsMethods()[static_cast<std::size_t>(input.method)];
    const ParameterValues used = ReadParameters(input.parameters, RootsParameter, input.method);
    RootChecksBefore(f, a, b, method.checks);
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const RootResult result = method.solve(f, ProblemOf(ends, used), context);
    LogLine("Метод " + method.entry.name);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogAnswer("  видає такий корінь x=" + ValueText(result.x));
    LogLine("  для рівняння: " + input.formula + " = " + ValueText(f(result.x)));
    LogWork(method.entry.work, result.iterations);
    RootChecksAfter(f, a, b, method.checks, used.eps, result.x);
    DrawRootPicture(f, a, b, method.picture, result);
}

CompareTable CompareRoots(const RootsInput& input, const std::optional<std::string>& exact) {
    return CompareRoots(input, CompileRunFormula(input.formula), exact);
}

CompareTable CompareRoots(const RootsInput& input, const CompiledFormula& f,
                          const std::optional<std::string>& exactText) {
    const IntervalEnds ends = ReadEnds(input);
    const std::optional<double> exact = compare::ReadExact(exactText);
    const std::span<const RootsMethod> methods = RootsMethods();
    const MethodContext context(run_control::CurrentRun());
    CompareTable table;
    std::vector<double> residuals;
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const MethodEntry& entry = methods[m].entry;
        double residual = std::numeric_limits<double>::quiet_NaN();
        table.rows.push_back(compare::Measure(entry.name, {compare::CellWord(entry.work)}, [&](CompareRow& row) {
            const ParameterValues used = compare::ComparedParameters(input.parameters, RootsParameter, input.method,
                                                                     static_cast<int>(m), methods.size());
            const RootResult result = methods[m].solve(f, ProblemOf(ends, used), context);
            row.values = {result.x};
            row.result = ValueText(result.x);
            row.count = result.iterations;
            residual = std::fabs(f(result.x));
        }));
        residuals.push_back(residual);
    }
    // Newton's method polishes the answer with the smallest residual |f(x)|, the closest to a root.
    const int best = compare::Least(table, residuals);
    const double start = best >= 0 ? table.rows[static_cast<std::size_t>(best)].values[0] : ends.a + (ends.b - ends.a) / 2;
    compare::MeasureFromReference(table, exact, exactText.value_or(""),
                                  [&] { return RootReference(f, ends.a, ends.b, start); });
    return table;
}
