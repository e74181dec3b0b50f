#include "runs/LinearRun.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string>

#include "platform/Errors.h"
#include "methods/Trace.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/TopicChecks.h"
#include "runs/TopicPictures.h"

namespace {

// A grid count from a typed count plus the header (and right-hand side) columns or rows.
int GridCount(std::int32_t typed, int extra, int largest) {
    if (typed > largest) Raise(ErrorKind::CountTooLarge, std::to_string(largest));
    return static_cast<int>(std::max<std::int64_t>(std::int64_t{typed} + extra, 1));
}

double CellValue(const SystemGrid& grid, int column, int row) {
    return ReadCellNumber(grid.Cell(column, row),
                          "Таблиця коефіцієнтів, рядок " + std::to_string(row) + ", стовпець " + std::to_string(column));
}

}  // namespace

const std::string& SystemGrid::Cell(int column, int row) const { return CellText(cells, row, column); }

void SystemGrid::SetCell(int column, int row, const std::string& text) {
    if (row < 0 || column < 0) Raise(ErrorKind::RangeCheck);
    PutCellText(cells, row, column, text);
}

void BuildSystemGrid(SystemGrid& grid, const std::string& widthText, const std::string& heightText) {
    // Both counts are read before anything changes: a bad one leaves the grid as it was.
    const int columnCount = GridCount(StrToInt(widthText), 2, kMaxSystemVariables);
    const int rowCount = GridCount(StrToInt(heightText), 1, kMaxSystemEquations);
    // An equation's row holds x1 … xw, its right-hand side, then the coefficients of the variables a
    // reduction hid, in order. The right-hand side moves to the new last column and every coefficient
    // stays with its variable, hidden rows too.
    const std::size_t oldRightSide = static_cast<std::size_t>(std::max(grid.columnCount - 2, 0)) + 1;
    const std::size_t rightSide = static_cast<std::size_t>(std::max(columnCount - 2, 0)) + 1;
    // A grid never built (no header yet) holds its cells as laid out for the counts it is built with.
    const bool built = !grid.Cell(0, 0).empty();
    if (built && rightSide != oldRightSide) {
        for (std::size_t row = 1; row < grid.cells.size(); ++row) {
            std::vector<std::string>& cells = grid.cells[row];
            std::string rhs;
            if (cells.size() > oldRightSide) {
                rhs = std::move(cells[oldRightSide]);
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(oldRightSide));
            }
            // cells[k] is now the coefficient of xk, for every k.
            if (cells.size() <= rightSide && rhs.empty()) continue;
            if (cells.size() < rightSide) cells.resize(rightSide);
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(rightSide), std::move(rhs));
        }
    }
    grid.columnCount = columnCount;
    grid.rowCount = rowCount;
    // Headers " ", x1 … xw and "" over the right-hand side; row numbers 1 … m. New cells stay empty.
    if (grid.cells.empty()) grid.cells.emplace_back();
    grid.cells[0].assign(static_cast<std::size_t>(columnCount), "");
    grid.cells[0][0] = " ";
    for (int column = 1; column <= columnCount - 2; ++column) grid.cells[0][column] = "x" + std::to_string(column);
    for (int row = 1; row < rowCount; ++row) grid.SetCell(0, row, std::to_string(row));
}

SystemGrid NewSystemGrid() {
    SystemGrid grid;
    BuildSystemGrid(grid, kLinearDefaultCount, kLinearDefaultCount);
    for (std::size_t i = 0; i < kLinearExample.size(); ++i)
        for (std::size_t j = 0; j < kLinearExample[i].size(); ++j)
            grid.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, kLinearExample[i][j]);
    return grid;
}

void CheckSquareSystem(const SystemGrid& grid) {
    // Every method solves n equations in n unknowns; another shape would read a coefficient as the
    // right-hand side or the other way round.
    const int unknowns = grid.columnCount - 2, equations = grid.rowCount - 1;
    if (equations > 0 && unknowns != equations)
        Raise(ErrorKind::SystemNotSquare,
              "змінних " + std::to_string(std::max(unknowns, 0)) + ", рівнянь " + std::to_string(equations));
}

void ReadSystem(const SystemGrid& grid, Vector2D& A, Vector1D& B, std::int32_t& n) {
    n = grid.rowCount - 1;
    A.SetLength(n + 1, n + 1);
    B.SetLength(n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = CellValue(grid, j, i);
    for (int i = 1; i <= n; ++i) B[i] = CellValue(grid, n + 1, i);
}

namespace {
constexpr int kSeidel = 4, kSimpleIteration = 5;
}  // namespace

std::optional<MethodParameter> LinearParameter(ParameterKind kind, int method) {
    if (method != kSeidel && method != kSimpleIteration) return std::nullopt;
    switch (kind) {
    case ParameterKind::Eps: return Tolerance(SystemEps);
    case ParameterKind::MaxIterations: return IterationBound(MaxSystemSweeps, kMaxRunSteps);
    case ParameterKind::Step: break;
    }
    return std::nullopt;
}

void RunLinear(const LinearInput& input) {
    CheckMethodChosen(input.method, kLinearMethodFunctions.size());
    CheckSquareSystem(input.grid);
    Vector2D A;
    Vector1D B;
    std::int32_t n = 0;
    ReadSystem(input.grid, A, B, n);
    const ParameterValues used = ReadParameters(input.parameters, LinearParameter, input.method);
    const IterationParameters iteration{used.eps, static_cast<int>(used.maxIterations)};
    const LinearCheckState checked =
        trace::Unheard([&] { return LinearChecksBefore(A, B, n, input.method, used.eps); });
    // The methods work on A and B in place: the picture needs the system as given.
    const std::optional<std::pair<Vector2D, Vector1D>> given =
        CollectingPicture() && n == 2 ? std::optional(std::pair(A, B)) : std::nullopt;
    PictureSteps drawn;
    trace::WorkScope work;
    if (input.method == kSeidel) SolveSeidelWith(A, B, n, iteration);
    else if (input.method == kSimpleIteration) SolveSimpleIterationWith(A, B, n, iteration);
    else kLinearMethodFunctions[static_cast<std::size_t>(input.method)](A, B, n);
    std::string result;
    for (int i = 1; i <= n; ++i) result += " x" + std::to_string(i) + "=" + FloatToStr(B[i]);
    LogLine("Метод " + input.methodText);
    if (!used.note.empty()) LogLine(used.note);
    LogLine(kLinearResultPrefix + result);
    constexpr int kCramer = 0;
    const bool iterative = input.method == kSeidel || input.method == kSimpleIteration;
    LogWork(iterative ? kIterationsWord : input.method == kCramer ? kDeterminantsWord : kEliminationStepsWord,
            work.Count());
    trace::Unheard([&] { LinearChecksAfter(checked, B); });
    LinearPicture(given ? given->first : A, given ? given->second : B, n, input.method, B, drawn);
}
