#include "topics/linear_systems.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "methods/StepTexts.h"
#include "methods/Trace.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/Picture.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"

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

MethodEntry Direct(std::string name, std::string alias, const std::string& work, std::string older = "") {
    return {std::move(name), std::move(alias), std::move(older), std::nullopt, std::nullopt, std::nullopt, work, 0};
}

MethodEntry Iterative(std::string name, std::string alias) {
    return {std::move(name), std::move(alias), "", Tolerance(SystemEps), std::nullopt,
            IterationBound(MaxSystemSweeps, kMaxRunSteps), kIterationsWord, 1};
}

MethodEntry WithPivoting(MethodEntry entry) {
    entry.pivoting = PivotingChoice(DirectParameters{}.pivoting);
    return entry;
}

MethodEntry WithRelaxation(MethodEntry entry) {
    entry.relaxation = RelaxationFactor(kDefaultRelaxation, kRelaxationBelow);
    return entry;
}

const std::vector<LinearSystemsMethod>& Rows() {
    // Built on first use: the entries copy the work words. New methods go after the older ones, so that a
    // position given to -m keeps its method.
    static const std::vector<LinearSystemsMethod> rows = {
        {Direct("Крамера", "cramer", kDeterminantsWord), CramerMethod, {}, SystemPicture::Solution},
        {Direct("Жордана–Гаусса", "gauss-jordan", kEliminationStepsWord, "Жордано-Гауса"), GaussJordanMethod,
         {.pivots = true}, SystemPicture::Solution},
        {Direct("Гаусса", "gauss", kEliminationStepsWord, "Гауса"), GaussMethod, {.pivots = true},
         SystemPicture::Solution},
        {Direct("оберненої матриці", "inverse", kEliminationStepsWord), InverseMatrixMethod, {.pivots = true},
         SystemPicture::Solution},
        {Iterative("Зейделя", "seidel"), SeidelMethod, {.iteration = true, .seidel = true},
         SystemPicture::Iterations},
        {Iterative("простої ітерації", "iteration"), SystemSimpleIterationMethod, {.iteration = true},
         SystemPicture::Iterations},
        {Direct("Гаусса з вибором головного елемента", "gauss-pivot", kEliminationStepsWord), GaussPivotMethod, {},
         SystemPicture::Solution},
        {WithPivoting(Direct("LU-розкладу", "lu", kDecompositionStepsWord)), LuMethod, {.pivots = true},
         SystemPicture::Solution},
        {Direct("квадратного кореня", "cholesky", kDecompositionStepsWord), CholeskyMethod, {},
         SystemPicture::Solution},
        {Direct("прогонки", "thomas", kSweepStepsWord), ThomasMethod, {.sweep = true}, SystemPicture::Solution},
        {WithRelaxation(Iterative("верхньої релаксації", "sor")), RelaxationMethod,
         {.iteration = true, .seidel = true, .relaxation = true}, SystemPicture::Iterations},
    };
    return rows;
}

struct System {
    Vector2D a;
    Vector1D b;
    std::int32_t n = 0;
};

System ReadSquareSystem(const SystemGrid& grid) {
    CheckSquareSystem(grid);
    System system;
    ReadSystem(grid, system.a, system.b, system.n);
    return system;
}

IterationParameters IterationOf(const ParameterValues& used) {
    return {used.eps, static_cast<int>(used.maxIterations)};
}

// The choices of the methods that take them; the defaults for the others.
DirectParameters ChoicesOf(const LinearSystemsMethod& method, const ParameterValues& used) {
    DirectParameters choices;
    if (method.entry.relaxation) choices.relaxation = used.relaxation;
    if (method.entry.pivoting) choices.pivoting = used.pivoting != 0;
    return choices;
}

// The answer as the front end reads it: the command line's one line " x1=… x2=…"; the window's x₁=… with
// subscript indices, on that line for a few unknowns, one unknown a line for more.
void LogAnswerLines(const Vector1D& x, std::int32_t n) {
    if (CurrentNumberStyle() == NumberStyle::Plain || n <= kMostUnknownsOnOneLine) {
        const bool subscripts = CurrentNumberStyle() == NumberStyle::Window;
        std::string line;
        for (int i = 1; i <= n; ++i)
            line += " x" + (subscripts ? SubscriptNumber(i) : std::to_string(i)) + "=" + ValueText(x[i]);
        LogLine(kLinearResultPrefix + line);
        return;
    }
    LogLine(kLinearColumnHeading);
    for (int i = 1; i <= n; ++i) LogLine("    x" + SubscriptNumber(i) + " = " + ValueText(x[i]));
}

}  // namespace

std::span<const LinearSystemsMethod> LinearSystemsMethods() { return Rows(); }

const MethodList& LinearSystemsMethodList() {
    static const MethodList list = ListOf(LinearSystemsMethods());
    return list;
}

int LinearSystemsMethodAt(const std::string& alias) {
    const std::vector<std::string>& aliases = LinearSystemsMethodList().aliases;
    const auto found = std::find(aliases.begin(), aliases.end(), alias);
    return found == aliases.end() ? -1 : static_cast<int>(found - aliases.begin());
}

std::optional<MethodParameter> LinearSystemsParameter(ParameterKind kind, int method) {
    return ParameterOf(LinearSystemsMethods(), kind, method);
}

void RunLinearSystems(const LinearSystemsInput& input) {
    CheckMethodChosen(input.method, LinearSystemsMethods().size());
    const LinearSystemsMethod& method = LinearSystemsMethods()[static_cast<std::size_t>(input.method)];
    CheckSquareSystem(input.grid);
    Vector2D A;
    Vector1D B;
    std::int32_t n = 0;
    ReadSystem(input.grid, A, B, n);
    const ParameterValues used = ReadParameters(input.parameters, LinearSystemsParameter, input.method);
    LinearCheckPlan plan = method.checks;
    const DirectParameters choices = ChoicesOf(method, used);
    // LU with the largest pivot of each column meets no small pivot to warn of.
    if (method.entry.pivoting && choices.pivoting) plan.pivots = false;
    const LinearCheckState checked = LinearChecksBefore(A, B, n, plan, used.eps, choices.relaxation);
    // A picture draws the iterates of a long iteration thinned as it draws a long broken line.
    const std::size_t keptSweeps = CollectingPicture() ? kMostLinePoints : 0;
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const SystemResult result = method.solve({A, B, n, IterationOf(used), keptSweeps, choices}, context);
    LogLine("Метод " + input.methodText);
    if (!used.note.empty()) LogLine(used.note);
    if (result.determinantsByElimination) LogLine("  " + step_texts::kCramerEliminationNote);
    LogAnswerLines(result.x, n);
    LogWork(method.entry.work, result.work);
    LinearChecksAfter(checked, result.x);
    DrawLinearSystemPicture(A, B, n, method.picture, result);
}

CompareTable CompareLinearSystems(const LinearSystemsInput& input) {
    const System system = ReadSquareSystem(input.grid);
    const std::int32_t n = system.n;
    const std::span<const LinearSystemsMethod> methods = LinearSystemsMethods();
    const MethodContext context(run_control::CurrentRun());
    CompareTable table;
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const LinearSystemsMethod& method = methods[m];
        table.rows.push_back(compare::Measure(method.entry.name, {compare::CellWord(method.entry.work)}, [&](CompareRow& row) {
            const ParameterValues used = compare::ComparedParameters(input.parameters, LinearSystemsParameter,
                                                                     input.method, static_cast<int>(m), methods.size());
            const SystemResult result =
                method.solve({system.a, system.b, n, IterationOf(used), 0, ChoicesOf(method, used)}, context);
            row.count = result.work;
            for (int i = 1; i <= n; ++i) {
                row.values.push_back(result.x[i]);
                row.result += (i > 1 ? " x" : "x") + std::to_string(i) + "=" + ValueText(result.x[i]);
            }
        }));
    }
    compare::MeasureFromReference(table, std::nullopt, "", [&] { return LinearReference(system.a, system.b, n); });
    return table;
}
