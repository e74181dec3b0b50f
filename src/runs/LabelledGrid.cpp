#include "runs/LabelledGrid.h"

#include <algorithm>
#include <string>

#include "platform/Errors.h"
#include "platform/NumberText.h"

namespace {

// The first empty visible cell of `row` from the left, or -1.
int FirstEmptyInRow(const LabelledGrid& grid, int row) {
    for (int column = 0; column < grid.columnCount; ++column)
        if (grid.Cell(row, column).empty()) return column;
    return -1;
}

// The first empty cell of column 0 from the top, or -1.
int FirstEmptyInLabelColumn(const LabelledGrid& grid) {
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.Cell(row, 0).empty()) return row;
    return -1;
}

}  // namespace

const std::string& LabelledGrid::Cell(int row, int column) const { return CellText(cells, row, column); }

void LabelledGrid::SetCell(int row, int column, const std::string& text) {
    if (row < 0 || column < 0) return;
    PutCellText(cells, row, column, text);
}

LabelledGrid EmptyLabelledGrid(int rows) {
    LabelledGrid grid;
    grid.cells.resize(static_cast<std::size_t>(std::max(rows, 0)));
    return grid;
}

void SetupLabelledGrid(LabelledGrid& grid, std::int32_t count) {
    if (count > kMaxLabelledGridColumns) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxLabelledGridColumns));
    grid.columnCount = std::max<std::int32_t>(count, 1);
    for (const char* label : {"x=", "y="})
        if (const int row = FirstEmptyInLabelColumn(grid); row >= 0) grid.SetCell(row, 0, label);
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int times = 1; times <= grid.columnCount - 1; ++times)
            if (const int column = FirstEmptyInRow(grid, row); column >= 0) grid.SetCell(row, column, "0");
}

void SetupLabelledGrid(LabelledGrid& grid, const std::string& countText) {
    SetupLabelledGrid(grid, StrToInt(countText));
}

LabelledGrid LabelledGridWithCells(const std::vector<std::vector<std::string>>& rows) {
    constexpr std::size_t kMaxCells = kMaxLabelledGridColumns - 1;
    std::size_t longest = 0;
    for (const auto& row : rows) longest = std::max(longest, row.size());
    if (longest > kMaxCells) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxCells) + " чисел у рядку");
    LabelledGrid grid = EmptyLabelledGrid(static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t k = 0; k < rows[row].size(); ++k)
            grid.SetCell(static_cast<int>(row), static_cast<int>(k) + 1, rows[row][k]);
    SetupLabelledGrid(grid, static_cast<std::int32_t>(longest + 1));
    return grid;
}

LabelledGrid NewPointGrid() {
    LabelledGrid grid = EmptyLabelledGrid(kPointGridRows);
    SetupLabelledGrid(grid, kDefaultGridCount);
    return grid;
}

LabelledGrid NewQueryGrid() {
    LabelledGrid grid = EmptyLabelledGrid(kQueryGridRows);
    SetupLabelledGrid(grid, kDefaultGridCount);
    return grid;
}

std::int32_t DataColumnCount(const LabelledGrid& grid) {
    if (grid.columnCount > kMaxLabelledGridColumns) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxLabelledGridColumns));
    return std::max<std::int32_t>(grid.columnCount, 1) - 1;
}

std::vector<std::vector<Extended>> ReadPointTable(const LabelledGrid& points) {
    const std::int32_t n = DataColumnCount(points);
    std::vector<std::vector<Extended>> table(kPointGridRows, std::vector<Extended>(static_cast<std::size_t>(n) + 2, 0));
    for (int row = 0; row < kPointGridRows; ++row)
        for (std::int32_t column = 1; column <= n; ++column) {
            Extended value = 0;
            if (TryStrToExtended(points.Cell(row, column), value)) table[row][column] = value;
        }
    return table;
}

Extended ReadQueryValue(const LabelledGrid& queries, std::int32_t k) { return StrToExtended(queries.Cell(0, k)); }

std::string ResultEntry(std::int32_t k, Extended value) {
    return " x" + std::to_string(k) + "=" + FloatToStr(value);
}
