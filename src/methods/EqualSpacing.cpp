#include "methods/EqualSpacing.h"

#include <cmath>
#include <string>

#include "methods/CheckedIndex.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"

namespace {
std::string StepText(std::int32_t i, Extended step) {
    return "x" + std::to_string(i + 1) + " − x" + std::to_string(i) + " = " + FloatToStr(step);
}
}  // namespace

Extended EqualNodeStep(const std::vector<Extended>& xs, std::int32_t n, ErrorKind kind) {
    if (n < 2) return 0;
    CheckedAt(xs, n);
    const Extended h = CheckExtended(xs[2] - xs[1]);
    if (h == 0) Raise(kind, StepText(1, h));
    for (std::int32_t i = 2; i < n; ++i) {
        const Extended step = CheckExtended(xs[i + 1] - xs[i]);
        if (!(std::fabs(step - h) <= kEqualSpacingTolerance * std::fabs(h)))
            Raise(kind, StepText(1, h) + ", але " + StepText(i, step));
    }
    return h;
}
