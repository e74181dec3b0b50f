#include "runs/DiffequaRun.h"

#include <iterator>

#include "formula/Pohidna.h"
#include "methods/uDiffequa.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"

namespace {
// In the order of kDiffequaMethods: Euler, Runge-Kutta, Milne, Adams.
const OdeMethod kMethods[] = {EulerMethod, RungeKuttaMethod, MilneMethod, AdamsMethod};
static_assert(std::size(kMethods) == 4);
}  // namespace

double ReadInitialValue(const std::string& text) {
    double value = 0;
    if (!TryStrToFloat(text, value)) Raise(ErrorKind::InvalidInitialValue, text);
    return value;
}

void RunDiffequa(const DiffequaInput& input) {
    const double a = ReadWholeEnd(input.a);
    const double b = ReadWholeEnd(input.b);
    const double y0 = ReadInitialValue(input.y0);
    CheckMethodChosen(input.method, kDiffequaMethods.size());
    const double y = kMethods[input.method](a, b, y0);
    LogLine("Метод " + kDiffequaMethods[input.method]);
    LogLine("  видає таке значення y(B)=" + FloatToStr(y));
    LogLine("  для рівняння: " + input.formula + " = " + FloatToStr(FormulaValueXY(b, y)));
}
