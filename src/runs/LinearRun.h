// The linear-systems page without widgets: its grid of cell texts and how the grid is rebuilt, the reading
// of the system from the grid, and the run of "Виконати" with its two output lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runs/CellTexts.h"
#include "methods/uLineQsys.h"

// The method list, in list order.
inline const std::vector<std::string> kLinearMethods = {
    "Крамера", "Жордано-Гауса", "Гауса", "оберненої матриці", "Зейделя", "простої ітерації",
};
inline const std::vector<SystemMethod> kLinearMethodFunctions = {
    SolveCramer, SolveGaussJordan, SolveGauss, SolveInverseMatrix, SolveSeidel, SolveSimpleIteration,
};

inline const std::string kLinearDefaultCount = "5";        // edtWidth and edtHeight at start
inline const std::string kLinearResultPrefix = "  видає такий результат ";
inline constexpr int kSystemGridColumnWidth = 48;          // pixels
inline constexpr int kSystemGridHeaderColumnWidth = 24;    // column 0
// The largest counts of variables and of equations, as the window's grid holds them (500 columns: the
// header, the variables and the right-hand side; 500 rows: the header and the equations). A run's memory
// grows with the square of the count and its time with the cube. A larger count raises CountTooLarge.
inline constexpr int kMaxSystemVariables = 498;
inline constexpr int kMaxSystemEquations = 499;

// The grid's texts: row 0 and column 0 are headers, row i is equation i. The visible size is
// columnCount × rowCount; `cells` may reach beyond it and keeps the texts of cells that a reduction hid,
// which reappear when the grid grows again and which ReadSystem still reads.
struct SystemGrid {
    int columnCount = 1;
    int rowCount = 1;
    CellRows cells;  // cells[row][column]

    // The text of a cell, visible or not; "" where nothing was ever written.
    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
};

// "Змінити таблицю" (and the page's start with both counts "5"): w + 2 columns from widthText, then m + 1
// rows from heightText, a count below 1 raised to 1; headers " ", x1 … xw, "" and 1 … m; every empty data
// cell becomes "0", typed cells are kept. A count that is not an integer raises "'%s' is not a valid integer
// value"; the column count is applied before the equation count is read. A count above its bound
// (kMaxSystemVariables, kMaxSystemEquations) raises CountTooLarge at the same point.
void BuildSystemGrid(SystemGrid& grid, const std::string& widthText, const std::string& heightText);

// The grid a fresh page shows.
SystemGrid NewSystemGrid();

// The system of order n = rowCount − 1: A from columns 1..n, B from column n + 1 (also beyond the visible
// columns). A cell that is not a real with the current decimal separator reads as 0.
void ReadSystem(const SystemGrid& grid, Vector2D& A, Vector1D& B, std::int32_t& n);

struct LinearInput {
    SystemGrid grid;
    int method = 0;           // selected position of Metod; -1 (or anything outside the list) when none
    std::string methodText = kLinearMethods[0];  // the current text of Metod, written after "Метод "
};

// "Виконати": reads the system, runs the chosen method, then writes "Метод " + methodText and the result
// line. No selected method raises "Оберіть метод зі списку" and writes nothing; a fault inside the method
// raises its error and writes nothing.
void RunLinear(const LinearInput& input);
