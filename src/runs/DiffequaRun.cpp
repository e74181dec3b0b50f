#include "runs/DiffequaRun.h"

#include <iterator>

#include "formula/Pohidna.h"
#include "methods/Trace.h"
#include "methods/uDiffequa.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/TopicChecks.h"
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
    LogLine("Метод " + kDiffequaMethods[input.method]);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogLine("  видає таке значення y(B)=" + FloatToStr(y));
    LogLine("  для рівняння: " + input.formula + " = " + FloatToStr(FormulaValueXY(b, y)));
    LogWork(kStepsWord, work.Count());
    trace::Unheard([&] { DiffequaChecksAfter(a, b, y0, input.method, used.step, y); });
    DiffequaPicture(a, b, y0, input.method, y, drawn);
}
