/*
 * Checks a table derivative on both sides of the run. The first call reads the table and queries
 * into a PointCheckState and tests spacing, range and degree; the second takes that state with the
 * results and estimates how many digits hold. An inactive state, left when nothing is collected or
 * the table cannot be read, makes the second call do nothing.
 */
#include "runs/differentiation_checks.h"

#include <cmath>

#include "runs/Checks.h"

using namespace point_checks;

PointCheckState DifferentiationChecksBefore(const LabelledGrid& points, const LabelledGrid& queries) {
    PointCheckState state;
    Table t;
    if (!CollectingChecks() || !ReadTable(points, t)) return state;
    state.active = true;
    state.queries = ReadQueries(queries);
    // The outcome is kept because the degree check below depends on it as well.
    const bool equal = SpacingCheck(t, ErrorKind::DerivativeUnequalSpacing,
                                    "Формула похідної виведена з першої формули Ньютона, яка потребує сталого кроку h.");
    InsideCheck(t, state.queries);
    DegreeCheck(t.n, equal);
    return state;
}

void DifferentiationChecksAfter(const PointCheckState& state, const LabelledGrid& points,
                                DifferentiationMethod method, const MethodContext& context,
                                const std::vector<Extended>& results, std::optional<double> dataError) {
    Table t;
    if (!state.active || !CollectingChecks() || !ReadTable(points, t)) return;
    // The estimate calls the method many times over, and this context keeps those calls apart from
    // the run itself.
    const MethodContext aside = context.Unheard();
    DigitsChecks(
        state, results,
        [&](std::size_t k, double& sensitivity) {
            const Extended x = state.queries[k];
            const auto at = [&](const Table& table) { return method({table.rows, table.n, {&x, 1}}, aside).values.at(0); };
            // The derivative is linear in the y values: its weights are its values on the unit tables.
            Table unit = t;
            // Setting one y to 1 and the rest to 0 makes the method return that node's weight. For
            // two nodes with h = 0.5 the weights are −2 and 2, their sizes add up to 4, and an
            // error of 0.01 in the data can become 0.04.
            Extended sum = 0;
            for (int i = 1; i <= t.n; ++i) {
                for (int j = 1; j <= t.n; ++j) unit.rows[1][j] = i == j;
                sum += std::fabs(at(unit));
            }
            sensitivity = static_cast<double>(sum);
            // With two nodes, dropping one would leave no step to differentiate over, so no change
            // is reported.
            if (t.n < 3) return 0.0;
            return static_cast<double>(std::fabs(at(WithoutLast(t)) - results[k]));
        },
        ChooseDataError(points, t.n, dataError));
}
