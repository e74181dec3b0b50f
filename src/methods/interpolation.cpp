#include "methods/interpolation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "methods/CheckedIndex.h"
#include "methods/EqualSpacing.h"
#include "methods/StepTexts.h"
#include "platform/FloatCheck.h"

namespace {

Extended X(const NodeTable& table, std::int32_t i) { return CheckedAt(CheckedAt(table, 0), i); }
Extended Y(const NodeTable& table, std::int32_t i) { return CheckedAt(CheckedAt(table, 1), i); }

// Rows 0..n; rows 1..n hold n + 1 entries each, row 0 and column 0 are never used.
TVector2D NewDifferenceTable(std::int32_t n) {
    TVector2D table(n > 0 ? static_cast<std::size_t>(n) + 1 : 1);
    for (std::int32_t i = 1; i <= n; ++i) table[i].assign(static_cast<std::size_t>(n) + 1, 0);
    return table;
}

// d[i][j] = Δ^(j−1) y_i for i = 1..n−j+1.
TVector2D ForwardDifferences(const NodeTable& table, std::int32_t n, const MethodContext& context) {
    Y(table, n);  // the y row must hold n points before a table is sized by n
    TVector2D d = NewDifferenceTable(n);
    for (std::int32_t i = 1; i <= n; ++i) d[i][1] = Y(table, i);
    for (std::int32_t j = 2; j <= n; ++j) {
        context.CheckStop();
        for (std::int32_t i = 1; i <= n - j + 1; ++i) d[i][j] = CheckExtended(d[i + 1][j - 1] - d[i][j - 1]);
    }
    return d;
}

// d[i][j] = ∇^(j−1) y_i for i = j..n.
TVector2D BackwardDifferences(const NodeTable& table, std::int32_t n, const MethodContext& context) {
    Y(table, n);
    TVector2D d = NewDifferenceTable(n);
    for (std::int32_t i = 1; i <= n; ++i) d[i][1] = Y(table, i);
    for (std::int32_t j = 2; j <= n; ++j) {
        context.CheckStop();
        for (std::int32_t i = j; i <= n; ++i) d[i][j] = CheckExtended(d[i][j - 1] - d[i - 1][j - 1]);
    }
    return d;
}

// Differences are shown up to this order: a wider table is no longer read by anyone.
constexpr std::int32_t kTracedDifferenceOrder = 20;

// The table of forward (backward) differences that Newton's first (second) formula reads, as a step table
// for whoever listens; nothing is computed while no one does.
void TraceDifferenceTable(const NodeTable& table, std::int32_t n, bool backward, const MethodContext& context) {
    if (!context.Tracing() || n <= 0) return;
    TVector2D d;
    try {
        d = backward ? BackwardDifferences(table, n, context) : ForwardDifferences(table, n, context);
    } catch (const Error&) {
        return;  // the formula raises it in its own turn, after the checks it makes first
    }
    const std::int32_t orders = std::min(n - 1, kTracedDifferenceOrder);
    std::vector<std::string> headings = step_texts::kDifferenceNodeHeadings;
    for (std::int32_t order = 1; order <= orders; ++order)
        headings.push_back(step_texts::DifferenceHeading(backward, order));
    context.BeginTable(step_texts::DifferencesTitle(backward), headings);
    std::vector<trace::Cell> cells;
    for (std::int32_t i = 1; i <= n; ++i) {
        cells.assign({i, X(table, i), Y(table, i)});
        for (std::int32_t j = 2; j <= orders + 1; ++j) {
            const bool defined = backward ? i >= j : i <= n - j + 1;
            cells.push_back(defined ? trace::Cell(d[i][j]) : trace::Cell());
        }
        context.Row(cells);
    }
}

Extended Lagrange(Extended x, const NodeTable& table, std::int32_t n, const MethodContext& context) {
    if (n >= 1) CheckDistinctNodes(CheckedAt(table, 0), n);
    if (context.Tracing()) context.BeginTable(step_texts::LagrangeTitle(x), step_texts::kLagrangeHeadings);
    Extended sum = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        context.CheckStop();
        const Extended xi = X(table, i);
        Extended weight = 1;
        for (std::int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            const Extended xj = X(table, j);
            const Extended product = CheckExtended(CheckExtended(x - xj) * weight);
            const Extended denominator = CheckExtended(xi - xj);
            weight = CheckExtended(Divide(product, denominator));
        }
        sum = CheckExtended(CheckExtended(weight * Y(table, i)) + sum);
        if (context.Tracing()) context.Row({i, xi, Y(table, i), weight, weight * Y(table, i)});
    }
    return sum;
}

Extended NewtonForward(Extended x, const NodeTable& table, std::int32_t n, const MethodContext& context) {
    // t = (x − x_1)/h; with one point the polynomial is the constant y_1 and needs no t.
    CheckDistinctNodes(CheckedAt(table, 0), n);
    const Extended h = EqualNodeStep(CheckedAt(table, 0), n, ErrorKind::NewtonUnequalSpacing);
    const Extended t = n >= 2 ? CheckExtended(Divide(CheckExtended(x - X(table, 1)), h)) : Extended(0);

    const TVector2D d = ForwardDifferences(table, n, context);

    Extended result = CheckedAt(CheckedAt(d, 1), 1);  // n = 0: there is no row 1
    Extended product = 1;    // t(t - 1)...(t - k + 1)
    Extended factorial = 1;  // k!
    if (context.Tracing()) {
        context.BeginTable(step_texts::NewtonTitle(false, x, t), step_texts::kNewtonForwardHeadings);
        context.Row({0, result, product, factorial, result, result});
    }
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        product = CheckExtended(((t - k) + 1) * product);
        factorial = CheckExtended(k * factorial);
        const Extended term = CheckExtended(CheckExtended(d[1][k + 1] * product) / factorial);
        result = CheckExtended(term + result);
        if (context.Tracing()) context.Row({k, d[1][k + 1], product, factorial, term, result});
    }
    return result;
}

Extended NewtonBackward(Extended x, const NodeTable& table, std::int32_t n, const MethodContext& context) {
    if (n <= 0) return 0;  // no point, no polynomial: nothing to read
    CheckDistinctNodes(CheckedAt(table, 0), n);
    const Extended h = EqualNodeStep(CheckedAt(table, 0), n, ErrorKind::NewtonUnequalSpacing);
    const Extended t = n >= 2 ? CheckExtended(Divide(CheckExtended(x - X(table, n)), h)) : Extended(0);

    const TVector2D d = BackwardDifferences(table, n, context);

    Extended result = d[n][1];
    Extended product = 1;    // t(t + 1)...(t + k - 1)
    Extended factorial = 1;  // k!
    if (context.Tracing()) {
        context.BeginTable(step_texts::NewtonTitle(true, x, t), step_texts::kNewtonBackwardHeadings);
        context.Row({0, result, product, factorial, result, result});
    }
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        product = CheckExtended(((t + k) - 1) * product);
        factorial = CheckExtended(k * factorial);
        const Extended term = CheckExtended(CheckExtended(d[n][k + 1] * product) / factorial);
        result = CheckExtended(term + result);
        if (context.Tracing()) context.Row({k, d[n][k + 1], product, factorial, term, result});
    }
    return result;
}

// The formula at each query value in turn, as a table of values.
template <typename AtOneValue>
PointResult EachQuery(const PointProblem& problem, const MethodContext& context, AtOneValue atOneValue) {
    PointResult result;
    result.nodes = problem.n;
    result.values.reserve(problem.queries.size());
    for (const Extended x : problem.queries) result.values.push_back(atOneValue(x, problem.table, problem.n, context));
    return result;
}

}  // namespace

PointResult LagrangeMethod(const PointProblem& problem, const MethodContext& context) {
    return EachQuery(problem, context, Lagrange);
}

PointResult NewtonForwardMethod(const PointProblem& problem, const MethodContext& context) {
    // Newton's formulas share one table of differences: it goes to the listener once, before the queries.
    TraceDifferenceTable(problem.table, problem.n, false, context);
    return EachQuery(problem, context, NewtonForward);
}

PointResult NewtonBackwardMethod(const PointProblem& problem, const MethodContext& context) {
    TraceDifferenceTable(problem.table, problem.n, true, context);
    return EachQuery(problem, context, NewtonBackward);
}
