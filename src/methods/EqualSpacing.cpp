/*
 * Checks a 1-based node table held in xs[1..n], leaving xs[0] unread. One check takes the first
 * step as reference and compares every later step with it; the other sorts copies of the values
 * with their numbers, so that equal values become neighbours. Both accept fewer than two nodes at
 * once and report by raising, so a normal return means the check passed.
 */
#include "methods/EqualSpacing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "methods/CheckedIndex.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"

namespace {
std::string StepText(std::int32_t i, Extended step) {
    return "x" + std::to_string(i + 1) + " − x" + std::to_string(i) + " = " + ValueText(step);
}
}  // namespace

Extended EqualNodeStep(const std::vector<Extended>& xs, std::int32_t n, ErrorKind kind) {
    if (n < 2) return 0;
    // Checking the highest index once covers the unchecked reads of 1..n below.
    CheckedAt(xs, n);
    const Extended h = CheckExtended(xs[2] - xs[1]);
    if (h == 0) Raise(kind, StepText(1, h));
    for (std::int32_t i = 2; i < n; ++i) {
        const Extended step = CheckExtended(xs[i + 1] - xs[i]);
        // Written negated because comparisons with NaN are false: a NaN step would be refused too.
        if (!(std::fabs(step - h) <= kEqualSpacingTolerance * std::fabs(h)))
            Raise(kind, StepText(1, h) + ", але " + StepText(i, step));
    }
    return h;
}

void CheckDistinctNodes(const std::vector<Extended>& xs, std::int32_t n) {
    if (n < 2) return;
    CheckedAt(xs, n);
    std::vector<std::pair<Extended, std::int32_t>> sorted;
    for (std::int32_t i = 1; i <= n; ++i) sorted.emplace_back(xs[static_cast<std::size_t>(i)], i);
    std::sort(sorted.begin(), sorted.end());
    std::pair<std::int32_t, std::int32_t> first{0, 0};
    for (std::size_t k = 1; k < sorted.size(); ++k)
        if (sorted[k].first == sorted[k - 1].first) {
            // Within a run of equal values the numbers ascend: the pair is the run's first two.
            const std::pair<std::int32_t, std::int32_t> pair{sorted[k - 1].second, sorted[k].second};
            // Runs arrive by value, not number: for 5, 2, 5, 2 the pair (2, 4) comes first, then
            // (1, 3) replaces it.
            if (first.first == 0 || pair < first) first = pair;
            while (k + 1 < sorted.size() && sorted[k + 1].first == sorted[k].first) ++k;
        }
    if (first.first != 0)
        Raise(ErrorKind::EqualNodes, std::to_string(first.first) + "\n" + std::to_string(first.second) + "\n" +
                                         ValueText(xs[static_cast<std::size_t>(first.first)]));
}
