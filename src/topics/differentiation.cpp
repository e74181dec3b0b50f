/*
 * Carries one run from the typed grids to the log: it reads the table and the queries, calls the
 * solver of the chosen row, then writes the results, the picture and the checks. A row's position
 * in the static table is its method number. Reading and solving finish before the first log line,
 * so an error raised there leaves no partial result.
 */
#include "topics/differentiation.h"

#include <vector>

#include "platform/RunControl.h"
#include "runs/PageInput.h"
#include "runs/Picture.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/differentiation_checks.h"
#include "runs/differentiation_picture.h"

namespace {

const std::vector<DifferentiationRow>& Rows() {
    // Built on first use and never changed afterwards, so the spans handed out stay valid.
    static const std::vector<DifferentiationRow> rows = {
        {{"Ньютона (перша формула)", "newton-forward", "", std::nullopt, std::nullopt, std::nullopt, kNodesWord, 0},
         DerivativeMethod},
    };
    return rows;
}

std::vector<double> AsDoubles(const std::vector<Extended>& values) {
    // Converts each value to double, which may drop digits; only the picture gets these copies,
    // while the log lines use the unconverted results.
    return {values.begin(), values.end()};
}

}  // namespace

std::span<const DifferentiationRow> DifferentiationMethods() { return Rows(); }

const MethodList& DifferentiationMethodList() {
    static const MethodList list = ListOf(DifferentiationMethods());
    return list;
}

std::optional<MethodParameter> DifferentiationParameter(ParameterKind kind, int method) {
    return ParameterOf(DifferentiationMethods(), kind, method);
}

void RunDifferentiation(const DifferentiationInput& input) {
    const std::optional<double> dataError = ReadDataError(input.dataError);
    const std::int32_t n = DataColumnCount(input.points);
    const NodeTable table = ReadPointTable(input.points);
    // The span's operator[] checks no range, so this has to come before the indexing; with one row
    // only position 0 is in range.
    CheckMethodChosen(input.method, DifferentiationMethods().size());
    const DifferentiationRow& method = DifferentiationMethods()[static_cast<std::size_t>(input.method)];

    const PointCheckState checked = DifferentiationChecksBefore(input.points, input.queries);
    const QueryValues queries = ReadQueryValues(input.queries);
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const PointResult result = method.solve({table, n, queries.values}, context);
    // Comes after the solver, so a fault it raises on the values already read is reported ahead of
    // an unread cell.
    queries.RaiseUnread();

    LogLine("Метод " + method.entry.name);
    LogLine(kDifferentiationResultHeading);
    for (std::size_t k = 0; k < result.values.size(); ++k)
        LogLine(ResultEntry("f′", static_cast<std::int32_t>(k) + 1, result.values[k]));
    if (!result.values.empty()) LogWork(method.entry.work, result.nodes);
    if (CollectingPicture())
        DrawDifferentiationPicture(table, n, context, AsDoubles(queries.values), AsDoubles(result.values));
    if (checked.active)
        DifferentiationChecksAfter(checked, input.points, method.solve, context, result.values, dataError);
}
