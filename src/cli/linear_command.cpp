// tervalan-cli linear: one --row per equation, coefficients then the right-hand side.
#include "cli/CliCommand.h"
#include "cli/CompareCommand.h"
#include "cli/TopicHelp.h"
#include "topics/linear_systems.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace {

// The window's grid bounds: at most kMaxSystemEquations equations, each of at most kMaxSystemVariables
// coefficients and its right-hand side.
void CheckEquationCount(std::size_t count) {
    if (count > static_cast<std::size_t>(kMaxSystemEquations))
        Raise(ErrorKind::CountTooLarge, std::to_string(kMaxSystemEquations) + " рівнянь");
}

void CheckRowLength(std::size_t cells) {
    constexpr std::size_t kMaxCells = kMaxSystemVariables + 1;
    if (cells > kMaxCells) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxCells) + " чисел у рядку");
}

}  // namespace

SystemGrid SystemGridFromOptions(const CliOptions& options) {
    // Counts above the bounds are refused before the grid holds anything.
    CheckEquationCount(options.rows.size());
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : options.rows) {
        rows.push_back(SplitCells(row));
        CheckRowLength(rows.back().size());
    }
    // Without --row, the fresh page's system.
    if (rows.empty()) return NewSystemGrid();
    // Row i of the grid holds the cells of --row number i in columns 1, 2, …; a cell not supplied is empty.
    SystemGrid grid;
    grid.rowCount = static_cast<int>(rows.size()) + 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            grid.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
        grid.columnCount = std::max(grid.columnCount, static_cast<int>(rows[i].size()) + 1);
    }
    return grid;
}

namespace {

// The list's texts as earlier versions spelt them beyond the one the method list keeps: the hyphen that
// the en dash of "Жордана–Гаусса" replaced.
std::string CurrentSpelling(const std::string& method) {
    return method == "Жордана-Гаусса" ? LinearSystemsMethodList().names[1] : method;
}

int RunLinearCommand(const CliOptions& options) {
    LinearSystemsInput input;
    const CliMethodList& list = *TopicMethods("linear");
    input.method = ResolveMethod(CurrentSpelling(options.method), list.items, list.aliases, list.legacy);
    input.methodText = list.items[static_cast<std::size_t>(input.method)];
    input.parameters = ParameterOptions(options, list.parameters, input.method);
    return RunWithStatus([&] {
        input.grid = SystemGridFromOptions(options);
        RunLinearSystems(input);
    });
}

const bool registered = RegisterCliCommand("linear", &RunLinearCommand);

}  // namespace
