#include "runs/DiffequaRun.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "formula/FormulaCheck.h"
#include "formula/current_formula.h"
#include "methods/Trace.h"
#include "methods/uDiffequa.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/TopicChecks.h"
#include "runs/Picture.h"
#include "runs/TopicPictures.h"

namespace {
// In the order of kDiffequaMethods: Euler, Runge-Kutta, Milne, Adams.
const OdeMethodWith kMethods[] = {EulerMethodWith, RungeKuttaMethodWith, MilneMethodWith, AdamsMethodWith};
static_assert(std::size(kMethods) == 4);
}  // namespace

std::optional<MethodParameter> DiffequaParameter(ParameterKind kind, int) {
    if (kind != ParameterKind::Step) return std::nullopt;
    return Step(OdeStep);
}

double ReadInitialValue(const std::string& text) { return ReadNumberField(text, "Поле y(A)"); }

namespace {
struct ExactSolution {
    double atB = 0;
    std::vector<PlotPoint> curve;  // sampled on [A; B] for the picture (only while a picture is collected)
};

// The exact solution the student gave, at B (and along [A; B] for the picture). It is compiled into this
// thread's formula for the moment and the equation's formula put back after, whatever happens.
std::optional<ExactSolution> ReadExactSolution(const DiffequaInput& input, double a, double b) {
    if (input.exactSolution.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    struct Restore {
        const std::string& formula;
        ~Restore() { SetFormula(formula); }
    } restore{input.formula};
    for (const FormulaFinding& finding : CheckFormula(input.exactSolution, {.hasY = false})) {
        // The check only warns that y is 0 off this page; here a y would silently make another curve.
        const bool usesY = finding.message.find("y дорівнює 0") != std::string::npos;
        if (finding.level == FindingLevel::Error || usesY)
            Raise(ErrorKind::FormulaSlip, "Точний розв'язок y(x)= — " +
                                              (usesY ? std::string("формула від x, без y") : DescribeFinding(finding)));
    }
    SetFormula(input.exactSolution);
    CheckFormulaCompiled();
    ExactSolution exact;
    exact.atB = FormulaValue(b);
    if (CollectingPicture()) {
        constexpr int kSamples = 200;
        for (int k = 0; k <= kSamples; ++k) {
            const double x = a + (b - a) * k / kSamples;
            double value = std::numeric_limits<double>::quiet_NaN();
            try {
                value = FormulaValue(x);
            } catch (const Error& error) {
                if (error.kind() == ErrorKind::Cancelled) throw;
            }
            exact.curve.push_back({x, value});  // a point where it is not finite breaks the line
        }
    }
    return exact;
}
}  // namespace

void RunDiffequa(const DiffequaInput& input) {
    const IntervalEnds ends = ReadEnds(input);
    const double a = ends.a, b = ends.b;
    const double y0 = ReadInitialValue(input.y0);
    CheckMethodChosen(input.method, kDiffequaMethods.size());
    const ParameterValues used = ReadParameters(input.parameters, DiffequaParameter, input.method);
    CheckStepCount(a, b, used.step, *DiffequaParameter(ParameterKind::Step, input.method));
    trace::Unheard([&] { DiffequaChecksBefore(a, b, y0, input.method, used.step); });
    PictureSteps drawn;
    trace::WorkScope work;
    const double y = kMethods[input.method](a, b, y0, {used.step});
    // Everything the lines show is computed before the first of them: a run that fails writes no answer.
    const double slopeAtB = FormulaValueXY(b, y);
    const std::optional<ExactSolution> exact = ReadExactSolution(input, a, b);
    const std::optional<double> exactAtB = exact ? std::optional<double>(exact->atB) : std::nullopt;
    LogLine("Метод " + kDiffequaMethods[input.method]);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogLine("  видає таке значення y(B)=" + FloatToStr(y));
    LogLine("  для рівняння: " + input.formula + " = " + FloatToStr(slopeAtB));
    if (exact)  // the error is signed as everywhere: approximate − exact
        LogLine("  точний розв'язок y(B)=" + FloatToStr(exact->atB) + ", похибка " +
                FloatToStr(static_cast<Extended>(y) - exact->atB));
    LogWork(kStepsWord, work.Count());
    trace::Unheard([&] { DiffequaChecksAfter(a, b, y0, input.method, used.step, y, exactAtB); });
    DiffequaPicture(a, b, y0, input.method, y, drawn, exact ? &exact->curve : nullptr);
}
