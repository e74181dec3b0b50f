#include "runs/EquationRun.h"

#include <iterator>

#include "formula/Pohidna.h"
#include "methods/uRivnana.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"

namespace {
// In the order of kEquationMethods.
const RootMethod kMethods[] = {ChordMethod, TangentMethod, CombinedMethod, BisectionMethod, SimpleIterationMethod};
static_assert(std::size(kMethods) == 5);
}  // namespace

void RunEquation(const EquationInput& input) {
    const double a = ReadWholeEnd(input.a);
    const double b = ReadWholeEnd(input.b);
    CheckMethodChosen(input.method, kEquationMethods.size());
    const double x = kMethods[input.method](a, b);
    LogLine("Метод " + kEquationMethods[input.method]);
    LogLine("  видає такий корень x=" + FloatToStr(x));
    LogLine("  для рівняння: " + input.formula + " = " + FloatToStr(FormulaValue(x)));
}
