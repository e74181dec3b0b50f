#include "topics/ode.h"

#include <cmath>
#include <limits>
#include <vector>

#include "formula/FormulaCheck.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/CompareReference.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/ode_picture.h"

namespace {

MethodEntry Entry(std::string name, std::string alias, int order, std::string older = "") {
    return {std::move(name), std::move(alias), std::move(older), std::nullopt, Step(OdeStep), std::nullopt,
            kStepsWord, static_cast<double>(order)};
}

const std::vector<OdeMethodRow>& Rows() {
    static const std::vector<OdeMethodRow> rows = {
        {Entry("Ейлера", "euler", 1), EulerMethod, {.order = 1, .stableFrom = -2.0, .stableTo = 0}},
        {Entry("Рунге–Кутти", "runge-kutta", 4, "Рунге-Кутта"), RungeKuttaMethod,
         {.order = 4, .stableFrom = -2.785, .stableTo = 0}},
        {Entry("Мілна", "milne", 4), MilneMethod,
         {.order = 4, .stableFrom = -0.844, .stableTo = -0.3, .parasiticRoot = true}},
        {Entry("Адамса", "adams", 4), AdamsMethod, {.order = 4, .stableFrom = -1.284, .stableTo = 0}},
    };
    return rows;
}

struct ExactSolution {
    double atB = 0;
    std::vector<PlotPoint> curve;  // sampled on [A; B] for the picture (only while a picture is collected)
};

// The exact solution the student gave, at B (and along [A; B] for the picture), compiled on its own.
std::optional<ExactSolution> ReadExactSolution(const OdeInput& input, double a, double b) {
    if (input.exactSolution.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    for (const FormulaFinding& finding : CheckFormula(input.exactSolution, {.hasY = false})) {
        // The check only warns that y is 0 off this page; here a y would silently make another curve.
        const bool usesY = finding.message.find("y дорівнює 0") != std::string::npos;
        if (finding.level == FindingLevel::Error || usesY)
            Raise(ErrorKind::FormulaSlip, "Точний розв'язок y(x)= — " +
                                              (usesY ? std::string("формула від x, без y") : DescribeFinding(finding)));
    }
    const CompiledFormula solution = CompileRunFormula(input.exactSolution);
    ExactSolution exact;
    exact.atB = solution(b);
    if (CollectingPicture()) {
        constexpr int kSamples = 200;
        for (int k = 0; k <= kSamples; ++k) {
            const double x = a + (b - a) * k / kSamples;
            double value = std::numeric_limits<double>::quiet_NaN();
            try {
                value = solution(x);
            } catch (const Error& error) {
                if (error.kind() == ErrorKind::Cancelled) throw;
            }
            exact.curve.push_back({x, value});  // a point where it is not finite breaks the line
        }
    }
    return exact;
}

}  // namespace

std::span<const OdeMethodRow> OdeMethods() { return Rows(); }

const MethodList& OdeMethodList() {
    static const MethodList list = ListOf(OdeMethods());
    return list;
}

std::optional<MethodParameter> OdeParameter(ParameterKind kind, int method) {
    return ParameterOf(OdeMethods(), kind, method);
}

double ReadInitialValue(const std::string& text) { return ReadNumberField(text, "Поле y(A)"); }

void RunOde(const OdeInput& input) { RunOde(input, CompileRunFormula(input.formula)); }

void RunOde(const OdeInput& input, const CompiledFormula& f) {
    const IntervalEnds ends = ReadEnds(input);
    const double a = ends.a, b = ends.b;
    const double y0 = ReadInitialValue(input.y0);
    CheckMethodChosen(input.method, OdeMethods().size());
    const OdeMethodRow& method = OdeMethods()[static_cast<std::size_t>(input.method)];
    const ParameterValues used = ReadParameters(input.parameters, OdeParameter, input.method);
    CheckStepCount(a, b, used.step, *method.entry.step);
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const OdeProblem problem{a, b, y0, {used.step}, CollectingPicture()};
    OdeChecksBefore(f, problem, method.checks, context);
    const OdeResult result = method.march(f, problem, context);
    const double y = result.y;
    // Everything the lines show is computed before the first of them: a run that fails writes no answer.
    // f at the answer is written no more, but still evaluated: a march that passed a pole of the solution
    // can end on a finite y where f fails, and that run has no answer to give.
    static_cast<void>(f.At(b, y));
    const std::optional<ExactSolution> exact = ReadExactSolution(input, a, b);
    const std::optional<double> exactAtB = exact ? std::optional<double>(exact->atB) : std::nullopt;
    LogLine("Метод " + method.entry.name);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogAnswer("  видає таке значення y(B)=" + ValueText(y));
    if (exact)  // the error is signed as everywhere: approximate − exact
        LogLine("  точний розв'язок y(B)=" + ValueText(exact->atB) + ", похибка " +
                ValueText(static_cast<Extended>(y) - exact->atB));
    LogWork(method.entry.work, result.steps);
    OdeChecksAfter(f, problem, method.march, method.checks, y, exactAtB, context);
    DrawOdePicture(a, b, y0, method.entry.name, result, exact ? &exact->curve : nullptr);
}

CompareTable CompareOde(const OdeInput& input, const std::optional<std::string>& exact) {
    return CompareOde(input, CompileRunFormula(input.formula), exact);
}

CompareTable CompareOde(const OdeInput& input, const CompiledFormula& f,
                        const std::optional<std::string>& exactText) {
    const IntervalEnds ends = ReadEnds(input);
    const double y0 = ReadInitialValue(input.y0);
    const std::optional<double> exact = compare::ReadExact(exactText);
    const std::span<const OdeMethodRow> methods = OdeMethods();
    const MethodContext context(run_control::CurrentRun());
    CompareTable table;
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const MethodEntry& entry = methods[m].entry;
        const ParameterValues used = compare::ComparedParameters(input.parameters, OdeParameter, input.method,
                                                                 static_cast<int>(m), methods.size());
        CheckStepCount(ends.a, ends.b, used.step, *entry.step);
        table.rows.push_back(compare::Measure(
            entry.name, {compare::CellWord(entry.work), OdeSteps(ends.a, ends.b, used.step)}, [&](CompareRow& row) {
                const OdeResult result = methods[m].march(f, {ends.a, ends.b, y0, {used.step}}, context);
                row.values = {result.y};
                row.result = ValueText(result.y);
            }));
    }
    compare::MeasureFromReference(table, exact, exactText.value_or(""),
                                  [&] { return OdeReference(f, ends.a, ends.b, y0); });
    return table;
}
