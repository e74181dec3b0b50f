/*
 * Fills a 1-based vector with the derivative at each query point, and only then starts logging, so
 * a bad cell or a failed computation leaves no partial answer. The state returned by the checks
 * made beforehand is kept and handed to the closing checks together with the results.
 */
#include "runs/DifferentialRun.h"

#include "methods/Trace.h"
#include "runs/ResultLog.h"
#include "runs/TopicChecks.h"
#include "runs/TopicPictures.h"
#include "runs/WorkLine.h"

void RunDifferential(const DifferentialInput& input) {
    const std::optional<double> dataError = ReadDataError(input.dataError);
    const std::int32_t n = DataColumnCount(input.points);
    const TDiffPointTable table = ReadPointTable(input.points);

    const PointCheckState checked =
        trace::Unheard([&] { return DifferentialChecksBefore(input.points, input.queries); });

    const std::int32_t m = DataColumnCount(input.queries);
    // Slot 0 is never a result, hence begin() + 1 below; with no queries that range is simply
    // empty.
    TVector1D results(static_cast<std::size_t>(m) + 1, 0);
    for (std::int32_t k = 1; k <= m; ++k) results[k] = DerivativeMethod(ReadQueryValue(input.queries, k), table, n);

    LogLine(kDifferentialResultHeading);
    for (std::int32_t k = 1; k <= m; ++k) LogLine(ResultEntry(k, results[k]));
    if (m > 0) LogWork(kNodesWord, n);
    if (CollectingPicture()) {
        std::vector<double> queries;
        for (std::int32_t k = 1; k <= m; ++k) queries.push_back(static_cast<double>(ReadQueryValue(input.queries, k)));
        DifferentialPicture(table, n, queries, {results.begin() + 1, results.end()});
    }
    if (checked.active)
        trace::Unheard([&] { DifferentialChecksAfter(checked, input.points, {results.begin() + 1, results.end()}, dataError); });
}
