/*
 * Evaluates the chosen interpolation formula at every query value and logs the results as one
 * line. The point table and the method are settled first; each query cell is then read and
 * computed in turn. Logging waits until the last value is done, so an unreadable query leaves the
 * log untouched. The picture and the closing checks reuse the same results.
 */
#include "runs/InterpolRun.h"

#include "runs/PageInput.h"
#include "methods/Trace.h"
#include "runs/ResultLog.h"
#include "runs/TopicChecks.h"
#include "runs/TopicPictures.h"
#include "runs/WorkLine.h"

void RunInterpol(const InterpolInput& input) {
    const std::optional<double> dataError = ReadDataError(input.dataError);
    const std::int32_t n = DataColumnCount(input.points);
    const TPointTable table = ReadPointTable(input.points);

    CheckMethodChosen(input.method, kInterpolMethods.size());
    const TInterpolMethod method = kInterpolMethodFunctions[static_cast<std::size_t>(input.method)];

    // Newton's formulas share one table of differences: it goes to the trace once, before the queries.
    if (method == NewtonForwardMethod || method == NewtonBackwardMethod)
        TraceDifferenceTable(table, n, method == NewtonBackwardMethod);

    const PointCheckState checked =
        trace::Unheard([&] { return InterpolChecksBefore(input.points, input.queries, input.method != 0); });

    const std::int32_t m = DataColumnCount(input.queries);
    // Counted from 1 like the query columns; slot 0 is unused, which is why the copies below start
    // at begin() + 1.
    TVector1D results(static_cast<std::size_t>(m) + 1, 0);
    for (std::int32_t k = 1; k <= m; ++k) results[k] = method(ReadQueryValue(input.queries, k), table, n);

    std::string entries;
    for (std::int32_t k = 1; k <= m; ++k) entries += ResultEntry(k, results[k]);
    LogLine("Метод " + kInterpolMethods[static_cast<std::size_t>(input.method)]);
    LogLine(kInterpolResultPrefix + entries);
    // With no query columns the formula was never evaluated, so no work is reported.
    if (m > 0) LogWork(kNodesWord, n);
    if (CollectingPicture()) {
        std::vector<double> queries;
        for (std::int32_t k = 1; k <= m; ++k) queries.push_back(static_cast<double>(ReadQueryValue(input.queries, k)));
        InterpolPicture(table, n, method, queries, {results.begin() + 1, results.end()});
    }
    if (checked.active)
        trace::Unheard([&] { InterpolChecksAfter(checked, input.points, input.method, {results.begin() + 1, results.end()}, dataError); });
}
