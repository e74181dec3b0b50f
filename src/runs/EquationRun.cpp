/*
 * Turns the page's text into numbers, runs the root finder selected by the method index and logs
 * its answer. Conditions on the interval are checked before the method starts; the closing checks
 * then receive the root and the tolerance actually used. The root is computed before the first log
 * line, but f at the root is evaluated between lines, so an error there leaves the earlier ones
 * written.
 */
#include "runs/EquationRun.h"

#include <iterator>

#include "formula/Pohidna.h"
#include "methods/Trace.h"
#include "methods/uRivnana.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/TopicChecks.h"
#include "runs/TopicPictures.h"

namespace {
// In the order of kEquationMethods.
const RootMethodWith kMethods[] = {ChordMethodWith, TangentMethodWith, CombinedMethodWith, BisectionMethodWith,
                                   SimpleIterationMethodWith};
// This catches a missing or extra entry, not a changed order.
static_assert(std::size(kMethods) == 5);
}  // namespace

std::optional<MethodParameter> EquationParameter(ParameterKind kind, int) {
    switch (kind) {
    case ParameterKind::Eps: return Tolerance(RootEps);
    case ParameterKind::MaxIterations: return IterationBound(RootMaxIterations, kMaxRunSteps);
    // No method here takes a step, so this kind yields no parameter.
    case ParameterKind::Step: break;
    }
    return std::nullopt;
}

void RunEquation(const EquationInput& input) {
    const IntervalEnds ends = ReadEnds(input);
    const double a = ends.a, b = ends.b;
    // Must come before the index is used on kMethods and kEquationMethods below.
    CheckMethodChosen(input.method, kEquationMethods.size());
    const ParameterValues used = ReadParameters(input.parameters, EquationParameter, input.method);
    trace::Unheard([&] { EquationChecksBefore(a, b, input.method); });
    PictureSteps drawn;
    trace::WorkScope work;
    const double x =
        kMethods[input.method](a, b, {used.eps, static_cast<int>(used.maxIterations)});
    LogLine("Метод " + kEquationMethods[input.method]);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogLine("  видає такий корінь x=" + FloatToStr(x));
    LogLine("  для рівняння: " + input.formula + " = " + FloatToStr(FormulaValue(x)));
    LogWork(kIterationsWord, work.Count());
    trace::Unheard([&] { EquationChecksAfter(a, b, input.method, used.eps, x); });
    EquationPicture(a, b, input.method, x, drawn);
}
