#include "methods/differentiation.h"

#include <array>
#include <string>
#include <vector>

#include "methods/CheckedIndex.h"
#include "methods/EqualSpacing.h"
#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"

namespace {
// ProductDerivative takes its order as an 8-bit unsigned number.
constexpr std::int32_t kMaxProductOrder = 255;
static_assert(kMaxDerivativePoints == kMaxProductOrder + 1);

Extended DerivativeAt(Extended x, const NodeTable& table, std::int32_t m, const MethodContext& context) {
    if (m < 2) Raise(ErrorKind::TooFewPoints);  // no second node, so no step
    if (m > kMaxDerivativePoints) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxDerivativePoints) + " точок");
    const TVector1D& xs = CheckedAt(table, 0);
    const TVector1D& ys = CheckedAt(table, 1);
    CheckedAt(ys, m);  // y_1..y_m must all be there before anything is sized by m
    CheckDistinctNodes(xs, m);
    EqualNodeStep(xs, m, ErrorKind::DerivativeUnequalSpacing);
    const std::int32_t n = m - 1;
    TVector1D coefficients(static_cast<std::size_t>(n) + 3, 0);
    const double h = StoreDouble(CheckedAt(xs, 2) - CheckedAt(xs, 1));
    const double t = StoreDouble(Divide(CheckExtended(x - xs[1]), h));
    DifferenceCoefficients(coefficients, ys, n, 1, context);
    if (context.Tracing()) context.BeginTable(step_texts::DerivativeTitle(x, h, t), step_texts::kDerivativeHeadings);
    return DerivativeSum(coefficients, n, t, h, context);
}

}  // namespace

PointResult DerivativeMethod(const PointProblem& problem, const MethodContext& context) {
    PointResult result;
    result.nodes = problem.n;
    result.values.reserve(problem.queries.size());
    for (const Extended x : problem.queries) result.values.push_back(DerivativeAt(x, problem.table, problem.n, context));
    return result;
}

void DifferenceCoefficients(TVector1D& coefficients, const TVector1D& values, std::int32_t n, Extended scale,
                            const MethodContext& context) {
    TVector1D& a = coefficients;
    CheckedAt(values, std::int64_t{n} + 1);
    CheckedAt(a, std::int64_t{n} + 2);
    Extended divisor = scale;
    for (std::int32_t i = 0; i <= n; ++i) a[i] = values[i + 1];
    for (std::int32_t k = 1; k <= n; ++k) {
        context.CheckStop();
        a[n - k + 2] = CheckExtended(Divide(a[0], divisor));
        divisor = CheckExtended(k * divisor);
        // The front of the array becomes the next column of forward differences.
        for (std::int32_t i = 0; i <= n - k; ++i) a[i] = CheckExtended(a[i + 1] - a[i]);
    }
    CheckedAt(a, 1) = CheckExtended(Divide(a[0], divisor));
}

double ProductDerivative(std::uint8_t k, double t) {
    const Extended te = t;
    if (k <= 2) return StoreDouble(2 * te - 1);
    double product = 1;  // t(t - 1)...(t - k + 2)
    for (std::int32_t i = 1; i <= k - 1; ++i) product = StoreDouble(((te - i) + 1) * product);
    // The product of order k is the one of order k - 1 times (t - k + 1).
    const double lower = ProductDerivative(static_cast<std::uint8_t>(k - 1), t);
    return StoreDouble(lower * ((te - k) + 1) + product);
}

double DerivativeSum(const TVector1D& coefficients, std::int32_t n, double t, double h, const MethodContext& context) {
    // The rows go out by order, lowest first, while the sum takes the highest first.
    const bool tracing = context.Tracing();
    std::vector<std::array<trace::Cell, 4>> rows;
    double sum = 0;
    for (std::int32_t i = 1; i <= n - 1; ++i) {
        context.CheckStop();
        const std::int32_t order = n - i + 1;
        if (order > kMaxProductOrder) Raise(ErrorKind::RangeCheck);
        const double factor = ProductDerivative(static_cast<std::uint8_t>(order), t);
        const Extended term = CheckExtended(factor * CheckedAt(coefficients, i));
        sum = StoreDouble(term + sum);
        if (tracing) rows.push_back({order, coefficients[i], factor, term});
    }
    // The first difference enters without a factor: the derivative of t is 1.
    if (tracing && n >= 1) {
        context.Row({1, CheckedAt(coefficients, n), 1, CheckedAt(coefficients, n)});
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) context.Row(*row);
    }
    const Extended total = CheckExtended(CheckedAt(coefficients, n) + sum);
    const double derivative = StoreDouble(Divide(total, h));
    if (tracing && n >= 1) {
        // The closing rows: what the terms add up to, and that sum divided by h.
        context.Row({step_texts::kDerivativeSum, trace::Cell(), trace::Cell(), total});
        context.Row({step_texts::kDerivativeOverStep, trace::Cell(), trace::Cell(), derivative});
    }
    return derivative;
}
