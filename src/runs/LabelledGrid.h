// The two grids of the interpolation and differentiation pages without widgets: a fixed number of rows,
// column 0 holding the labels "x=" and "y=", the data in columns 1 and up. Also the reading of the grids
// that both pages' runs share.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "runs/CellTexts.h"
#include "platform/Extended.h"

inline constexpr int kPointGridRows = 2;  // row 0 the x values, row 1 the y values
inline constexpr int kQueryGridRows = 1;
inline const std::string kDefaultGridCount = "6";  // both count fields at start: five points, five queries
// The most columns a grid takes, label column included, as the window's grid: the Newton difference table
// grows with the square of the point count. A larger count raises CountTooLarge before anything is sized.
inline constexpr std::int32_t kMaxLabelledGridColumns = 500;

// The grid's texts as the platform's string grid holds them: `cells` may reach beyond the visible
// columns, since a reduction hides cells but keeps their texts, which reappear when the grid grows again.
struct LabelledGrid {
    std::int32_t columnCount = 1;
    CellRows cells;  // cells[row][column]; one vector per row

    int RowCount() const { return static_cast<int>(cells.size()); }
    // The text of a cell, visible or not; "" where nothing was ever written.
    const std::string& Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
};

// A grid of `rows` empty rows and one column, before its first SetupLabelledGrid.
LabelledGrid EmptyLabelledGrid(int rows);

// The page's SetupGrid: the column count becomes `count` (below 1: 1; above kMaxLabelledGridColumns:
// CountTooLarge naming that bound, grid unchanged); "x=" and then "y=" go into the first empty cells of column 0.
// Every cell holding text keeps its place, also one hidden by a smaller count; new cells are empty.
void SetupLabelledGrid(LabelledGrid& grid, std::int32_t count);
// The same with the count field's text ("'%s' is not a valid integer value", grid unchanged).
void SetupLabelledGrid(LabelledGrid& grid, const std::string& countText);

// A grid with rows[r] typed into columns 1, 2, … of row r, then set up as "Встановити" does with one
// column per cell of the longest row plus the label column: the labels, and every missing cell empty.
// A row of more than kMaxLabelledGridColumns − 1 cells raises CountTooLarge before anything is stored.
LabelledGrid LabelledGridWithCells(const std::vector<std::vector<std::string>>& rows);

// The grids of a fresh page: SetupLabelledGrid with kDefaultGridCount.
LabelledGrid NewPointGrid();
LabelledGrid NewQueryGrid();

// A page's first table, its help page's worked example, so that a first "Виконати" shows a result: the x
// and y rows and the query values, written with the full stop.
struct WorkedTable {
    std::vector<std::string> xs, ys, queries;
};
// Its grids, the numbers written with the current decimal separator.
LabelledGrid WorkedPointGrid(const WorkedTable& table);
LabelledGrid WorkedQueryGrid(const WorkedTable& table);

// The point table of a point grid: an x row and a y row of length n + 2 with point i in index i,
// n = column count - 1. No column raises PointTableEmpty; a cell that is empty or no number (either decimal
// separator) raises NotANumber or NumberOutOfRange, naming its row and column (the leftmost first).
std::vector<std::vector<Extended>> ReadPointTable(const LabelledGrid& points);
// "Таблиця вузлів, рядок y, стовпець 3": a cell of the point grid as messages name it (row 0 is x).
std::string PointCellName(int row, std::int32_t column);

// The number of points or query values: the column count less the label column.
std::int32_t DataColumnCount(const LabelledGrid& grid);

// Query value k (column k of row 0); an empty cell or one that is no number raises NotANumber.
Extended ReadQueryValue(const LabelledGrid& queries, std::int32_t k);

// The query values in order up to the first one that cannot be read, whose error RaiseUnread raises. A run
// computes at the values before it first, so that a fault at an earlier value is the one told, as when the
// values are read and computed at one by one.
struct QueryValues {
    std::vector<Extended> values;
    std::exception_ptr unread;
    void RaiseUnread() const;
};
QueryValues ReadQueryValues(const LabelledGrid& queries);

// One result entry named for what it is: " P(x1)=…" for `function` "P" and k = 1 (x₁ in the window's style),
// the value in the general format.
std::string ResultEntry(const std::string& function, std::int32_t k, Extended value);

// "Похибка даних" of the two table pages: the bound on the error of the y values that the digits to trust
// rest on. Empty: nothing (the checks take the table's own rounding); otherwise a number of 0 or more
// (NotANumber or NumberOutOfRange, and ParameterNegative below 0, naming the field).
inline const std::string kDataErrorLabel = "Похибка даних";
std::optional<double> ReadDataError(const std::string& text);
