#include "runs/DiffequaRun.h"

#include <iterator>

#include "formula/Pohidna.h"
#include "methods/uDiffequa.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"

namespace {
// In the order of kDiffequaMethods: Euler, Runge-Kutta, Milne, Adams.
const OdeMethod kMethods[] = {EulerMethod, RungeKuttaMethod, MilneMethod, AdamsMethod};
static_assert(std::size(kMethods) == 4);
}  // namespace

void RunDiffequa(const DiffequaInput& input) {
    const double a = ReadWholeEnd(input.a);
    const double b = ReadWholeEnd(input.b);
    CheckMethodChosen(input.method, kDiffequaMethods.size());
    const double y = kMethods[input.method](a, b);
    LogLine("Метод " + kDiffequaMethods[input.method]);
    LogLine("  видає такий корень x=" + FloatToStr(y));
    LogLine("  для рівняння: " + input.formula + " = " + FloatToStr(FormulaValueXY(b, y)));
}
