#include "cli/PointGridOptions.h"

#include <algorithm>
#include <limits>

namespace {

// Puts `cells` into columns 1, 2, … of each row, then shapes the grid as the page's "Встановити" does
// with one column per cell plus the label column, which fills the labels and every missing cell.
LabelledGrid GridFromRows(const std::vector<std::vector<std::string>>& rows) {
    LabelledGrid grid = EmptyLabelledGrid(static_cast<int>(rows.size()));
    std::size_t longest = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        longest = std::max(longest, rows[row].size());
        for (std::size_t k = 0; k < rows[row].size() && k < kMaxLabelledGridColumns; ++k)
            grid.SetCell(static_cast<int>(row), static_cast<int>(k) + 1, rows[row][k]);
    }
    // Too many cells: a count the grid refuses ("Range check error").
    const std::size_t count = std::min<std::size_t>(longest + 1, std::numeric_limits<std::int32_t>::max());
    SetupLabelledGrid(grid, static_cast<std::int32_t>(count));
    return grid;
}

std::vector<std::string> CellsOr(const std::optional<std::string>& option, std::size_t defaultCount) {
    return option ? SplitCells(*option) : std::vector<std::string>(defaultCount, "0");
}

constexpr std::size_t kDefaultCells = 5;

}  // namespace

LabelledGrid PointGridFromOptions(const CliOptions& options) {
    const bool anyRow = options.x || options.y;
    return GridFromRows({CellsOr(options.x, anyRow ? 0 : kDefaultCells), CellsOr(options.y, anyRow ? 0 : kDefaultCells)});
}

LabelledGrid QueryGridFromOptions(const CliOptions& options) {
    return GridFromRows({CellsOr(options.at, kDefaultCells)});
}
