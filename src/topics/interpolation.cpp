/*
 * Evaluates the polynomial through a table of points at the query values, using formulas held in
 * one static table. A run reads the input and solves first, then writes the result lines, the
 * picture if one is being collected, and the checks. The comparison passes the same points and
 * queries through the whole table and measures the answers. The solve function of the chosen row
 * also goes to the picture and the checks, together with the context of the run.
 */
#include "topics/interpolation.h"

#include <vector>

#include "platform/RunControl.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"

namespace {

MethodEntry Entry(std::string name, std::string alias, std::string older) {
    return {std::move(name), std::move(alias), std::move(older), std::nullopt, std::nullopt, std::nullopt,
            kNodesWord, 0};
}

const std::vector<InterpolationRow>& Rows() {
    // Built on first use and kept until the program ends, so the span over it stays valid for
    // callers.
    static const std::vector<InterpolationRow> rows = {
        {Entry("Лагранжа", "lagrange", "Лангранжа"), LagrangeMethod, {.dropFarthest = true},
         InterpolationPicture::Lagrange},
        {Entry("Ньютона (перша формула)", "newton-forward", "Ньютона першого вигляду"), NewtonForwardMethod,
         {.equalSpacing = true}, InterpolationPicture::Newton},
        {Entry("Ньютона (друга формула)", "newton-backward", "Ньютона другого вигляду"), NewtonBackwardMethod,
         {.equalSpacing = true}, InterpolationPicture::Newton},
    };
    return rows;
}

std::vector<double> AsDoubles(const std::vector<Extended>& values) {
    // The iterator pair selects the range constructor, which converts element by element; digits
    // beyond double precision are dropped here.
    return {values.begin(), values.end()};
}

}  // namespace

std::span<const InterpolationRow> InterpolationMethods() { return Rows(); }

const MethodList& InterpolationMethodList() {
    static const MethodList list = ListOf(InterpolationMethods());
    return list;
}

std::optional<MethodParameter> InterpolationParameter(ParameterKind kind, int method) {
    return ParameterOf(InterpolationMethods(), kind, method);
}

void RunInterpolation(const InterpolationInput& input) {
    const std::optional<double> dataError = ReadDataError(input.dataError);
    const std::int32_t n = DataColumnCount(input.points);
    const NodeTable table = ReadPointTable(input.points);
    // Must come before the indexing below: a position of -1 cast to size_t would become a huge
    // index.
    CheckMethodChosen(input.method, InterpolationMethods().size());
    const InterpolationRow& method = InterpolationMethods()[static_cast<std::size_t>(input.method)];

    const PointCheckState checked = InterpolationChecksBefore(input.points, input.queries, method.checks);
    const QueryValues queries = ReadQueryValues(input.queries);
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const PointResult result = method.solve({table, n, queries.values}, context);
    // Raised after the solve, so a fault of the method at an earlier query value is reported
    // before an unreadable cell.
    queries.RaiseUnread();

    std::string entries;
    for (std::size_t k = 0; k < result.values.size(); ++k)
        entries += ResultEntry("P", static_cast<std::int32_t>(k) + 1, result.values[k]);
    LogLine("Метод " + method.entry.name);
    LogLine(kInterpolationResultPrefix + entries);
    if (!result.values.empty()) LogWork(method.entry.work, result.nodes);
    if (CollectingPicture())
        DrawInterpolationPicture(table, n, method.picture, method.solve, context, AsDoubles(queries.values),
                                 AsDoubles(result.values));
    // The state taken before the solve decides whether the checks run, and they compare against
    // the finished values.
    if (checked.active)
        InterpolationChecksAfter(checked, input.points, method.checks, method.solve, context, result.values, dataError);
}

CompareTable CompareInterpolation(const InterpolationInput& input) {
    const std::int32_t n = DataColumnCount(input.points);
    const NodeTable points = ReadPointTable(input.points);
    const QueryValues queries = ReadQueryValues(input.queries);
    // Raised before the loop, unlike in a run, so an unreadable cell stops the comparison before a
    // formula is timed.
    queries.RaiseUnread();
    const MethodContext context(run_control::CurrentRun());
    CompareTable table;
    for (const InterpolationRow& method : InterpolationMethods())
        table.rows.push_back(compare::Measure(
            method.entry.name, {compare::CellWord(method.entry.work), n}, [&](CompareRow& row) {
                const PointResult result = method.solve({points, n, queries.values}, context);
                for (std::size_t k = 0; k < result.values.size(); ++k) {
                    row.values.push_back(static_cast<double>(result.values[k]));
                    // The first entry loses its leading blank, since row.result is still empty;
                    // later entries keep theirs as the separator.
                    row.result += ResultEntry("P", static_cast<std::int32_t>(k) + 1, result.values[k])
                                      .substr(row.result.empty() ? 1 : 0);
                }
                row.count = result.nodes;
            }));
    // Needs the filled table, because the reference is the first row that answered.
    compare::MeasureFromFirstAnswer(table);
    return table;
}
