#include "runs/LinearRun.h"

#include <algorithm>
#include <string>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"

namespace {

// A grid count from a typed count plus the header (and right-hand side) columns or rows.
int GridCount(std::int32_t typed, int extra, int largest) {
    if (typed > largest) Raise(ErrorKind::CountTooLarge, std::to_string(largest));
    return static_cast<int>(std::max<std::int64_t>(std::int64_t{typed} + extra, 1));
}

double CellValue(const SystemGrid& grid, int column, int row) {
    double value = 0;
    return TryStrToFloat(grid.Cell(column, row), value) ? value : 0.0;
}

}  // namespace

const std::string& SystemGrid::Cell(int column, int row) const { return CellText(cells, row, column); }

void SystemGrid::SetCell(int column, int row, const std::string& text) {
    if (row < 0 || column < 0) Raise(ErrorKind::RangeCheck);
    PutCellText(cells, row, column, text);
}

void BuildSystemGrid(SystemGrid& grid, const std::string& widthText, const std::string& heightText) {
    grid.columnCount = GridCount(StrToInt(widthText), 2, kMaxSystemVariables);
    grid.rowCount = GridCount(StrToInt(heightText), 1, kMaxSystemEquations);
    for (int column = 0; column < grid.columnCount; ++column) grid.SetCell(column, 0, "");
    for (int row = 0; row < grid.rowCount; ++row) grid.SetCell(0, row, "");
    grid.SetCell(0, 0, " ");
    for (int column = 1; column <= grid.columnCount - 2; ++column) grid.SetCell(column, 0, "x" + std::to_string(column));
    for (int row = 1; row < grid.rowCount; ++row) grid.SetCell(0, row, std::to_string(row));
    for (int row = 1; row < grid.rowCount; ++row)
        for (int column = 1; column < grid.columnCount; ++column)
            if (grid.Cell(column, row).empty()) grid.SetCell(column, row, "0");
}

SystemGrid NewSystemGrid() {
    SystemGrid grid;
    BuildSystemGrid(grid, kLinearDefaultCount, kLinearDefaultCount);
    return grid;
}

void ReadSystem(const SystemGrid& grid, Vector2D& A, Vector1D& B, std::int32_t& n) {
    n = grid.rowCount - 1;
    A.SetLength(n + 1, n + 1);
    B.SetLength(n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = CellValue(grid, j, i);
    for (int i = 1; i <= n; ++i) B[i] = CellValue(grid, n + 1, i);
}

void RunLinear(const LinearInput& input) {
    CheckMethodChosen(input.method, kLinearMethodFunctions.size());
    Vector2D A;
    Vector1D B;
    std::int32_t n = 0;
    ReadSystem(input.grid, A, B, n);
    kLinearMethodFunctions[static_cast<std::size_t>(input.method)](A, B, n);
    std::string result;
    for (int i = 1; i <= n; ++i) result += " x" + std::to_string(i) + "=" + FloatToStr(B[i]);
    LogLine("Метод " + input.methodText);
    LogLine(kLinearResultPrefix + result);
}
