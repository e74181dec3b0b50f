/*
 * Tests whether a table suits its interpolation formula, then estimates the digits to trust in the
 * results. The state from the call before the method carries the queries to the call after it,
 * which does nothing if that state is inactive. The plan decides whether unequal spacing is itself
 * a check and which node is left out for the error estimate.
 */
#include "runs/interpolation_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "methods/EqualSpacing.h"
#include "runs/Checks.h"

using namespace point_checks;

namespace {

// Compares x values exactly and reports just the first equal pair. A table of one node has no
// pairs and passes.
void DistinctCheck(const Table& t) {
    Check check{"Вузли різні", CheckStatus::Met,
                "Через дві точки з однаковим x не проходить жоден многочлен: формула ділить на xᵢ − xⱼ = 0.", "",
                CheckStage::Before};
    // Sorting brings equal x values side by side, and the index kept with each names the nodes as
    // the table does: 2, 5, 2 sorts to (2, 1), (2, 3), (5, 2) and reports x1 = x3 = 2.
    std::vector<std::pair<Extended, int>> xs;
    for (int i = 1; i <= t.n; ++i) xs.emplace_back(t.rows[0][i], i);
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 1; k < xs.size(); ++k)
        if (xs[k].first == xs[k - 1].first) {
            check.status = CheckStatus::NotMet;
            check.numbers = "x" + std::to_string(xs[k - 1].second) + " = x" + std::to_string(xs[k].second) + " = " +
                            Text(xs[k].first);
            break;
        }
    // Still empty here means no pair was found, so the node count is shown instead.
    if (check.numbers.empty()) check.numbers = "кількість вузлів " + std::to_string(t.n);
    AddCheck(check);
}


// The table without the node farthest from x.
Table WithoutFarthest(const Table& t, Extended x) {
    // The strict comparison keeps the earlier node on a tie: for nodes 1, 2, 3 and x = 2, node 1
    // is dropped.
    int far = 1;
    for (int i = 2; i <= t.n; ++i)
        if (std::fabs(t.rows[0][i] - x) > std::fabs(t.rows[0][far] - x)) far = i;
    Table less;
    less.n = t.n - 1;
    // Cell 0 stays unused because nodes count from 1, and one spare cell follows the last.
    less.rows.assign(2, std::vector<Extended>(static_cast<std::size_t>(less.n) + 2, 0));
    // j advances only when a node is copied, so the remaining nodes close up in their old order.
    for (int i = 1, j = 1; i <= t.n; ++i)
        if (i != far) less.rows[0][j] = t.rows[0][i], less.rows[1][j] = t.rows[1][i], ++j;
    return less;
}

}  // namespace

PointCheckState InterpolationChecksBefore(const LabelledGrid& points, const LabelledGrid& queries,
                                          const InterpolationCheckPlan& plan) {
    PointCheckState state;
    Table t;
    if (!CollectingChecks() || !ReadTable(points, t)) return state;
    state.active = true;
    state.queries = ReadQueries(queries);
    DistinctCheck(t);
    // A formula that takes any nodes gets no spacing check in the list; the step is still tested
    // quietly, an empty result meaning equal, because the degree check needs to know.
    const bool equal =
        plan.equalSpacing
            ? SpacingCheck(t, ErrorKind::NewtonUnequalSpacing,
                           "Формули Ньютона написано для сталого кроку h: на нерівних кроках вони дають інший многочлен.")
            : checks::Quietly([&] { EqualNodeStep(t.rows[0], t.n, ErrorKind::NewtonUnequalSpacing); }).empty();
    InsideCheck(t, state.queries);
    DegreeCheck(t.n, equal);
    return state;
}

void InterpolationChecksAfter(const PointCheckState& state, const LabelledGrid& points,
                              const InterpolationCheckPlan& plan, InterpolationMethod method,
                              const MethodContext& context, const std::vector<Extended>& results,
                              std::optional<double> dataError) {
    Table t;
    if (!state.active || !CollectingChecks() || !ReadTable(points, t)) return;
    const MethodContext aside = context.Unheard();
    DigitsChecks(
        state, results,
        [&](std::size_t k, double& sensitivity) {
            const Extended x = state.queries[k];
            // Rounding of the y values reaches the answer through Σ|L_i(x)| (Lebesgue's function).
            Extended sum = 0;
            // Nodes 0 and 1 show how this grows: at x = 0.5 the basis values 0.5 and 0.5 add up to
            // 1, while at x = 2 they are −1 and 2 and add up to 3, so outside the table a data
            // error can triple.
            for (int i = 1; i <= t.n; ++i) {
                Extended basis = 1;
                for (int j = 1; j <= t.n; ++j)
                    if (j != i) basis *= (x - t.rows[0][j]) / (t.rows[0][i] - t.rows[0][j]);
                sum += std::fabs(basis);
            }
            sensitivity = static_cast<double>(sum);
            // Leaving out the only node would leave nothing to interpolate.
            if (t.n < 2) return 0.0;
            // Dropping an end node keeps the others equally spaced, which a constant-step formula
            // needs; dropping the farthest could take the first node, and its choice depends on x.
            const Table less = plan.dropFarthest ? WithoutFarthest(t, x) : WithoutLast(t);
            const Extended without = method({less.rows, less.n, {&x, 1}}, aside).values.at(0);
            return static_cast<double>(std::fabs(without - results[k]));
        },
        ChooseDataError(points, t.n, dataError));
}
