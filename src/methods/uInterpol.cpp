/*
 * Evaluates the polynomial through n tabulated points at a single x, either as a weighted sum of
 * the y values or from a triangle of differences. The two difference formulas first check the
 * nodes and obtain their common step, then build the triangle and add one term per order, reading
 * just row 1 (forward) or row n (backward). The difference trace builds the same triangle
 * separately, so it can run before or without a formula. No state is kept between calls, and
 * tracing does not alter the returned value.
 */
#include "methods/uInterpol.h"

#include <algorithm>
#include <string>
#include <vector>

#include "methods/CheckedIndex.h"
#include "methods/EqualSpacing.h"
#include "methods/StepTexts.h"
#include "methods/Trace.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

namespace {

// Both indices go through CheckedAt, unlike the plain d[i][j] reads below, which rely on their
// loop bounds.
Extended X(const TPointTable& table, std::int32_t i) { return CheckedAt(CheckedAt(table, 0), i); }
Extended Y(const TPointTable& table, std::int32_t i) { return CheckedAt(CheckedAt(table, 1), i); }

// Rows 0..n; rows 1..n hold n + 1 entries each, row 0 and column 0 are never used.
TVector2D NewDifferenceTable(std::int32_t n) {
    // For n <= 0 there is just one empty row, so a checked read of row 1 fails instead of touching
    // missing storage.
    TVector2D table(n > 0 ? static_cast<std::size_t>(n) + 1 : 1);
    for (std::int32_t i = 1; i <= n; ++i) table[i].assign(static_cast<std::size_t>(n) + 1, 0);
    return table;
}

// d[i][j] = Δ^(j−1) y_i for i = 1..n−j+1.
TVector2D ForwardDifferences(const TPointTable& table, std::int32_t n) {
    Y(table, n);  // the y row must hold n points before a table is sized by n
    TVector2D d = NewDifferenceTable(n);
    // Column j holds order j - 1, so the y values go in column 1. For y = 1, 4, 9 column 2 becomes
    // 3, 5 and column 3 becomes 2.
    for (std::int32_t i = 1; i <= n; ++i) d[i][1] = Y(table, i);
    for (std::int32_t j = 2; j <= n; ++j) {
        run_control::CheckStop();
        // Column j reads just column j - 1, hence columns form the outer loop. The bound keeps i +
        // 1 within the previous column's filled part, which is one entry longer.
        for (std::int32_t i = 1; i <= n - j + 1; ++i) d[i][j] = CheckExtended(d[i + 1][j - 1] - d[i][j - 1]);
    }
    return d;
}

// d[i][j] = ∇^(j−1) y_i for i = j..n.
TVector2D BackwardDifferences(const TPointTable& table, std::int32_t n) {
    Y(table, n);
    TVector2D d = NewDifferenceTable(n);
    for (std::int32_t i = 1; i <= n; ++i) d[i][1] = Y(table, i);
    for (std::int32_t j = 2; j <= n; ++j) {
        run_control::CheckStop();
        // These are the forward table's numbers stored at the lower row of each pair: for y = 1,
        // 4, 9 row 3 ends up as 9, 5, 2, which is what the backward formula reads.
        for (std::int32_t i = j; i <= n; ++i) d[i][j] = CheckExtended(d[i][j - 1] - d[i - 1][j - 1]);
    }
    return d;
}

// Differences are shown up to this order: a wider table is no longer read by anyone.
constexpr std::int32_t kTracedDifferenceOrder = 20;

}  // namespace

void TraceDifferenceTable(const TPointTable& table, std::int32_t n, bool backward) {
    if (!trace::Tracing() || n <= 0) return;
    TVector2D d;
    try {
        // Computed before BeginTable, so a failing difference leaves no table begun in the trace.
        d = backward ? BackwardDifferences(table, n) : ForwardDifferences(table, n);
    } catch (const Error&) {
        return;  // the formula raises it in its own turn, after the checks it makes first
    }
    const std::int32_t orders = std::min(n - 1, kTracedDifferenceOrder);
    std::vector<std::string> headings = step_texts::kDifferenceNodeHeadings;
    for (std::int32_t order = 1; order <= orders; ++order)
        headings.push_back(step_texts::DifferenceHeading(backward, order));
    trace::BeginTable(step_texts::DifferencesTitle(backward), headings);
    std::vector<trace::Cell> cells;
    for (std::int32_t i = 1; i <= n; ++i) {
        cells.assign({i, X(table, i), Y(table, i)});
        for (std::int32_t j = 2; j <= orders + 1; ++j) {
            // Must match the fill bounds of the two builders: entries outside the triangle are
            // stored zeros, and showing them would pass them off as real differences. With n = 3,
            // row 2 has no second-order difference either way.
            const bool defined = backward ? i >= j : i <= n - j + 1;
            cells.push_back(defined ? trace::Cell(d[i][j]) : trace::Cell());
        }
        trace::Row(cells);
    }
}

Extended LagrangeMethod(Extended x, const TPointTable& table, std::int32_t n) {
    // Skipped for n = 0, where the empty sum gives 0.
    if (n >= 1) CheckDistinctNodes(CheckedAt(table, 0), n);
    if (trace::Tracing()) trace::BeginTable(step_texts::LagrangeTitle(x), step_texts::kLagrangeHeadings);
    Extended sum = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        run_control::CheckStop();
        const Extended xi = X(table, i);
        Extended weight = 1;
        for (std::int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            const Extended xj = X(table, j);
            // The weight grows by one factor (x - xj)/(xi - xj) per other node. Nodes 1, 2, 3 at x
            // = 4 give weights 1, -3, 3, so y = 1, 4, 9 yields 1 - 12 + 27 = 16.
            const Extended product = CheckExtended(CheckExtended(x - xj) * weight);
            const Extended denominator = CheckExtended(xi - xj);
            weight = CheckExtended(Divide(product, denominator));
        }
        sum = CheckExtended(CheckExtended(weight * Y(table, i)) + sum);
        if (trace::Tracing()) trace::Row({i, xi, Y(table, i), weight, weight * Y(table, i)});
    }
    return sum;
}

Extended NewtonForwardMethod(Extended x, const TPointTable& table, std::int32_t n) {
    // t = (x − x_1)/h; with one point the polynomial is the constant y_1 and needs no t.
    CheckDistinctNodes(CheckedAt(table, 0), n);
    const Extended h = EqualNodeStep(CheckedAt(table, 0), n, ErrorKind::NewtonUnequalSpacing);
    const Extended t = n >= 2 ? CheckExtended(Divide(CheckExtended(x - X(table, 1)), h)) : Extended(0);

    // Built after the node checks, so a node fault is raised ahead of one from the differences.
    const TVector2D d = ForwardDifferences(table, n);

    Extended result = CheckedAt(CheckedAt(d, 1), 1);  // n = 0: there is no row 1
    Extended product = 1;    // t(t - 1)...(t - k + 1)
    Extended factorial = 1;  // k!
    if (trace::Tracing()) {
        trace::BeginTable(step_texts::NewtonTitle(false, x, t), step_texts::kNewtonForwardHeadings);
        trace::Row({0, result, product, factorial, result, result});
    }
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // Product and factorial carry over from the previous order, so k must rise by one. For
        // nodes 1, 2, 3 with y = 1, 4, 9 at x = 4, t is 3 and the terms 9 and 6 bring 1 to 16.
        product = CheckExtended(((t - k) + 1) * product);
        factorial = CheckExtended(k * factorial);
        const Extended term = CheckExtended(CheckExtended(d[1][k + 1] * product) / factorial);
        result = CheckExtended(term + result);
        if (trace::Tracing()) trace::Row({k, d[1][k + 1], product, factorial, term, result});
    }
    return result;
}

Extended NewtonBackwardMethod(Extended x, const TPointTable& table, std::int32_t n) {
    if (n <= 0) return 0;  // no point, no polynomial: nothing to read
    CheckDistinctNodes(CheckedAt(table, 0), n);
    const Extended h = EqualNodeStep(CheckedAt(table, 0), n, ErrorKind::NewtonUnequalSpacing);
    const Extended t = n >= 2 ? CheckExtended(Divide(CheckExtended(x - X(table, n)), h)) : Extended(0);

    const TVector2D d = BackwardDifferences(table, n);

    Extended result = d[n][1];
    Extended product = 1;    // t(t + 1)...(t + k - 1)
    Extended factorial = 1;  // k!
    if (trace::Tracing()) {
        trace::BeginTable(step_texts::NewtonTitle(true, x, t), step_texts::kNewtonBackwardHeadings);
        trace::Row({0, result, product, factorial, result, result});
    }
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // Here t is measured from the last node, so the factors rise instead of falling. The same
        // points at x = 4 give t = 1 and terms 5 and 2, bringing 9 to 16.
        product = CheckExtended(((t + k) - 1) * product);
        factorial = CheckExtended(k * factorial);
        const Extended term = CheckExtended(CheckExtended(d[n][k + 1] * product) / factorial);
        result = CheckExtended(term + result);
        if (trace::Tracing()) trace::Row({k, d[n][k + 1], product, factorial, term, result});
    }
    return result;
}
