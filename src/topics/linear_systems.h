// The linear-systems topic (was: LinearRun): A·x = b from the page's grid by the chosen method. Its grid of
// cell texts and how the grid is rebuilt, the reading of the system from the grid, and its table of methods,
// which drives the page's list and "Параметри", the command line's -m and help, the run and the comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "methods/linear_systems.h"
#include "runs/CellTexts.h"
#include "runs/Compare.h"
#include "runs/MethodParameters.h"
#include "runs/linear_systems_checks.h"
#include "runs/linear_systems_picture.h"
#include "runs/topic.h"

// One method: what the front ends show of it, its function, what its checks test and its picture.
struct LinearSystemsMethod {
    MethodEntry entry;
    SystemMethod solve;
    LinearCheckPlan checks;
    SystemPicture picture;
};

// The methods in the page's list order.
std::span<const LinearSystemsMethod> LinearSystemsMethods();
const MethodList& LinearSystemsMethodList();
// The position in the list of the method with this command-line alias; -1 for none.
int LinearSystemsMethodAt(const std::string& alias);
// Seidel, simple iteration and SOR take the tolerance ε (SystemEps) and the bound of sweeps (MaxSystemSweeps,
// at most kMaxRunSteps), SOR also ω (kDefaultRelaxation, in (0; 2)); LU decomposition takes the choice of
// pivots (1: the largest of each column, the default; 0: the diagonal order); the other direct methods none.
std::optional<MethodParameter> LinearSystemsParameter(ParameterKind kind, int method);

inline const std::string kLinearDefaultCount = "3";        // variableCountEdit and equationCountEdit at start
// The fresh page's system, its help page's example (every method gives x1 = x2 = x3 = 1): the cells of
// each equation, coefficients then the right-hand side.
inline const std::vector<std::vector<std::string>> kLinearExample = {
    {"10", "1", "1", "12"}, {"2", "10", "1", "13"}, {"2", "2", "10", "14"}};
inline const std::string kLinearResultPrefix = "  видає такий результат ";
// The window's answer of more unknowns than this is a column, one unknown a line, after its heading.
inline constexpr int kMostUnknownsOnOneLine = 4;
inline const std::string kLinearColumnHeading = "  видає такий результат:";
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

// "Змінити таблицю" (and the page's start with both counts "5"): w + 2 columns from widthText and m + 1
// rows from heightText, a count below 1 raised to 1; headers " ", x1 … xw, "" and 1 … m. Every typed cell
// keeps its meaning: a coefficient stays in its variable's column and the right-hand side moves to the new
// last column; the coefficients of variables beyond w are kept, hidden, past the right-hand side, and come
// back when w grows again. New cells are empty (read as 0). A count that is not an integer raises "'%s'
// is not a valid integer value", one above its bound (kMaxSystemVariables, kMaxSystemEquations)
// CountTooLarge; either leaves the grid unchanged.
void BuildSystemGrid(SystemGrid& grid, const std::string& widthText, const std::string& heightText);

// The grid a fresh page shows.
SystemGrid NewSystemGrid();

// The system of order n = rowCount − 1: A from columns 1..n, B from column n + 1 (also beyond the visible
// columns). An empty cell is 0; a cell that is no number (either decimal separator) raises NotANumber or
// NumberOutOfRange, naming its row and column.
void ReadSystem(const SystemGrid& grid, Vector2D& A, Vector1D& B, std::int32_t& n);
// Raises SystemNotSquare ("змінних …, рівнянь …") unless the grid holds as many unknowns as equations (an
// empty system passes).
void CheckSquareSystem(const SystemGrid& grid);

struct LinearSystemsInput {
    SystemGrid grid;
    int method = 0;           // selected position of methodList; -1 (or anything outside the list) when none
    std::string methodText = LinearSystemsMethodList().names[0];  // the current text of methodList, after "Метод "
    ParameterTexts parameters;  // the "Параметри" group; nothing where a field keeps its default
};

// "Виконати": reads the system and the parameters, runs the chosen method, then writes "Метод " +
// methodText, the parameters when they are not the defaults, the result line and the work line; the checks
// and the picture follow. No selected method raises "Оберіть метод зі списку" and writes nothing; a fault
// inside the method raises its error and writes nothing.
void RunLinearSystems(const LinearSystemsInput& input);

// Every method on the same system, measured from the refined solution (Cramer's rule above its order of
// expansion by elimination; a method that refuses the system shows its message in its row).
CompareTable CompareLinearSystems(const LinearSystemsInput& input);
