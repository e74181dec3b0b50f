// Shared by the tests of the runs' checks: a run's check list, and a linear system's page input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formula_topic_support.h"
#include "runs/Checks.h"
#include "topics/linear_systems.h"

// The checks a run adds; the run may fail (a method refusing its input still gets its checks before it), and
// its output lines are captured.
inline CheckList ChecksOf(const std::function<void()>& run) {
    CapturedLines captured;
    CheckList list;
    const ChecksScope scope(&list);
    ErrorOf(run);
    return list;
}

// The same with `formula` as the current formula.
inline CheckList ChecksOf(const std::string& formula, const std::function<void()>& run) {
    UseFormula(formula);
    return ChecksOf(run);
}

// The linear systems page's input: `rows` of cell texts, each n coefficients and the right-hand side.
inline LinearSystemsInput LinearSystemInput(int method, const std::vector<std::vector<std::string>>& rows) {
    LinearSystemsInput input;
    input.method = method;
    const int n = static_cast<int>(rows.size());
    BuildSystemGrid(input.grid, std::to_string(n), std::to_string(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n; ++j) input.grid.SetCell(j + 1, i + 1, rows[i][j]);
    return input;
}
