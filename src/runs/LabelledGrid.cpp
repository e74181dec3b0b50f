/*
 * Holds the texts of a labelled grid and turns them into numbers for a run. A grid starts as empty
 * rows, may have cells written, and gets its column count and labels from SetupLabelledGrid. The
 * visible count and the stored cells are independent, so the readers take their range from
 * DataColumnCount and not from the width of a row. Cells are parsed only when a run reads them,
 * and the errors name the cell.
 */
#include "runs/LabelledGrid.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Errors.h"
#include "platform/NumberText.h"

namespace {

// The first empty cell of column 0 from the top, or -1.
int FirstEmptyInLabelColumn(const LabelledGrid& grid) {
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.Cell(row, 0).empty()) return row;
    return -1;
}

}  // namespace

const std::string& LabelledGrid::Cell(int row, int column) const { return CellText(cells, row, column); }

void LabelledGrid::SetCell(int row, int column, const std::string& text) {
    // A negative position is ignored here, whereas SystemGrid::SetCell raises RangeCheck for one.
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
    // The search starts afresh for each label: in a new point grid "x=" takes row 0 and "y=" then
    // finds row 1. A query grid has one row, so "y=" finds no place and is dropped. Setting up
    // again finds the labels in place and adds none.
    for (const char* label : {"x=", "y="})
        if (const int row = FirstEmptyInLabelColumn(grid); row >= 0) grid.SetCell(row, 0, label);
    // Every typed cell stays where it is, hidden ones too; new cells stay empty.
}

void SetupLabelledGrid(LabelledGrid& grid, const std::string& countText) {
    SetupLabelledGrid(grid, StrToInt(countText));
}

LabelledGrid LabelledGridWithCells(const std::vector<std::vector<std::string>>& rows) {
    // One column is kept for the labels: 499 numbers and the label make the 500 allowed.
    constexpr std::size_t kMaxCells = kMaxLabelledGridColumns - 1;
    std::size_t longest = 0;
    for (const auto& row : rows) longest = std::max(longest, row.size());
    if (longest > kMaxCells) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxCells) + " чисел у рядку");
    LabelledGrid grid = EmptyLabelledGrid(static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t k = 0; k < rows[row].size(); ++k)
            grid.SetCell(static_cast<int>(row), static_cast<int>(k) + 1, rows[row][k]);
    // Rows of 5 and 3 cells give 6 columns; the last two of the shorter row read as empty. The
    // cells went in from column 1, so column 0 is still free for the labels.
    SetupLabelledGrid(grid, static_cast<std::int32_t>(longest + 1));
    return grid;
}

LabelledGrid NewPointGrid() {
    LabelledGrid grid = EmptyLabelledGrid(kPointGridRows);
    SetupLabelledGrid(grid, kDefaultGridCount);
    return grid;
}

namespace {
std::vector<std::string> WithSeparator(std::vector<std::string> cells) {
    // Works on its own copy, so the shared example keeps its full stops. With a comma as separator
    // "0.505" becomes "0,505"; a cell without a stop is unchanged.
    for (std::string& cell : cells)
        if (const auto dot = cell.find('.'); dot != std::string::npos) cell.replace(dot, 1, DecimalSeparator());
    return cells;
}
}  // namespace

LabelledGrid WorkedPointGrid(const WorkedTable& table) {
    return LabelledGridWithCells({WithSeparator(table.xs), WithSeparator(table.ys)});
}

LabelledGrid WorkedQueryGrid(const WorkedTable& table) { return LabelledGridWithCells({WithSeparator(table.queries)}); }

LabelledGrid NewQueryGrid() {
    LabelledGrid grid = EmptyLabelledGrid(kQueryGridRows);
    SetupLabelledGrid(grid, kDefaultGridCount);
    return grid;
}

std::int32_t DataColumnCount(const LabelledGrid& grid) {
    // Checked here as well, because columnCount is a public field that can be set without
    // SetupLabelledGrid. A count below 1 is taken as the label column alone, which gives 0.
    if (grid.columnCount > kMaxLabelledGridColumns) Raise(ErrorKind::CountTooLarge, std::to_string(kMaxLabelledGridColumns));
    return std::max<std::int32_t>(grid.columnCount, 1) - 1;
}

std::vector<std::vector<Extended>> ReadPointTable(const LabelledGrid& points) {
    const std::int32_t n = DataColumnCount(points);
    if (n == 0) Raise(ErrorKind::PointTableEmpty);
    // Indices 0 and n + 1 of both rows hold no point and stay 0.
    std::vector<std::vector<Extended>> table(kPointGridRows, std::vector<Extended>(static_cast<std::size_t>(n) + 2, 0));
    // Column by column, so that the first cell named is the leftmost one missing.
    for (std::int32_t column = 1; column <= n; ++column)
        for (int row = 0; row < kPointGridRows; ++row)
            table[row][column] = ReadRequiredExtended(points.Cell(row, column), PointCellName(row, column));
    return table;
}

std::string PointCellName(int row, std::int32_t column) {
    return std::string("Таблиця вузлів, рядок ") + (row == 0 ? "x" : "y") + ", стовпець " + std::to_string(column);
}

Extended ReadQueryValue(const LabelledGrid& queries, std::int32_t k) {
    return ReadRequiredExtended(queries.Cell(0, k), "Таблиця значень x, стовпець " + std::to_string(k));
}

QueryValues ReadQueryValues(const LabelledGrid& queries) {
    QueryValues read;
    const std::int32_t m = DataColumnCount(queries);
    for (std::int32_t k = 1; k <= m; ++k) {
        try {
            read.values.push_back(ReadQueryValue(queries, k));
        } catch (const Error&) {
            // Keeps the error for later instead of passing it on: if column 3 is unreadable,
            // values has two entries and unread holds the error of column 3. Exceptions other than
            // Error leave at once.
            read.unread = std::current_exception();
            break;
        }
    }
    return read;
}

void QueryValues::RaiseUnread() const {
    // Does nothing when every value was read; a caller that skips this call would silently lose
    // the queries from the bad one on.
    if (unread) std::rethrow_exception(unread);
}

std::string ResultEntry(const std::string& function, std::int32_t k, Extended value) {
    const std::string index = CurrentNumberStyle() == NumberStyle::Window ? SubscriptNumber(k) : std::to_string(k);
    return " " + function + "(x" + index + ")=" + ValueText(value);
}

std::optional<double> ReadDataError(const std::string& text) {
    // Empty and "0" differ: empty gives no bound at all, "0" gives a bound of zero, which passes
    // the sign check below.
    if (text.empty()) return std::nullopt;
    const double value = ReadRequiredNumber(text, kDataErrorLabel);
    if (value < 0) Raise(ErrorKind::ParameterNegative, kDataErrorLabel + ": «" + text + "»");
    return value;
}
