#include "runs/IntegralRun.h"

#include <iterator>

#include "methods/uIntegral.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"

namespace {
// In the order of kIntegralMethods.
const IntegralRule kRules[] = {LeftRectangles, RightRectangles, MiddleRectangles, Trapezoids,
                               MonteCarlo,     Simpson,         DoubleRecount};
static_assert(std::size(kRules) == 7);
}  // namespace

void RunIntegral(const IntegralInput& input) {
    const double a = ReadWholeEnd(input.a);
    const double b = ReadWholeEnd(input.b);
    CheckMethodChosen(input.method, kIntegralMethods.size());
    const double s = kRules[input.method](a, b);
    LogLine("Метод " + kIntegralMethods[input.method]);
    LogLine("  видає таку площу S=" + FloatToStr(s));
    LogLine("  для рівняння: f(x)=" + input.formula);
    LogLine(" ");
}
