// tervalan-cli linear: one --row per equation, coefficients then the right-hand side.
#include "cli/CliCommand.h"
#include "runs/LinearRun.h"

#include <algorithm>

namespace {

const std::vector<std::string> kLinearAliases = {"cramer", "gauss-jordan", "gauss", "inverse", "seidel", "iteration"};

int RunLinearCommand(const CliOptions& options) {
    LinearInput input;
    input.method = ResolveMethod(options.method, kLinearMethods, kLinearAliases);
    input.methodText = kLinearMethods[static_cast<std::size_t>(input.method)];
    // Row i of the grid holds the cells of --row number i in columns 1, 2, …; a cell not supplied is empty.
    SystemGrid& grid = input.grid;
    grid.rowCount = static_cast<int>(options.rows.size()) + 1;
    for (std::size_t i = 0; i < options.rows.size(); ++i) {
        const std::vector<std::string> cells = SplitCells(options.rows[i]);
        for (std::size_t j = 0; j < cells.size(); ++j)
            grid.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, cells[j]);
        grid.columnCount = std::max(grid.columnCount, static_cast<int>(cells.size()) + 1);
    }
    return RunWithStatus([&] { RunLinear(input); });
}

const bool registered = RegisterCliCommand("linear", &RunLinearCommand);

}  // namespace
