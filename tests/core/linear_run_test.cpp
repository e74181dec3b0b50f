// The linear-systems page without widgets: building and resizing its grid, reading the system, the run's lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "test_support.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "topics/linear_systems.h"
#include "runs/ResultLog.h"

namespace {

int At(const std::string& alias) { return LinearSystemsMethodAt(alias); }

using Table = std::vector<std::vector<std::string>>;

// The visible part of the grid, row by row.
Table Visible(const SystemGrid& grid) {
    Table table(static_cast<std::size_t>(grid.rowCount));
    for (int row = 0; row < grid.rowCount; ++row)
        for (int column = 0; column < grid.columnCount; ++column) table[row].push_back(grid.Cell(column, row));
    return table;
}

// A grid of the given counts whose data cells hold `rows` (cells not given stay empty).
SystemGrid GridWith(int variables, int equations, const Table& rows) {
    SystemGrid grid;
    BuildSystemGrid(grid, std::to_string(variables), std::to_string(equations));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            grid.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
    return grid;
}

TEST(SystemGridTest, FreshPage) {
    // The help page's 3×3 example.
    EXPECT_EQ(Visible(NewSystemGrid()), (Table{{" ", "x1", "x2", "x3", ""},
                                               {"1", "10", "1", "1", "12"},
                                               {"2", "2", "10", "1", "13"},
                                               {"3", "2", "2", "10", "14"}}));
}

// One typed system resized step after step: the right-hand side always stands in the last column, every
// coefficient under its own variable, new cells are empty, and what a reduction hid comes back.
TEST(SystemGridTest, ResizingKeepsEveryValueInItsMeaning) {
    SystemGrid grid = GridWith(3, 3, {{"a11", "a12", "a13", "b1"}, {"a21", "a22", "a23", "b2"}, {"a31", "a32", "a33", "b3"}});
    const struct { const char* name; const char* width; const char* height; Table visible; } steps[] = {
        {"3 to 4 unknowns and equations", "4", "4",
         {{" ", "x1", "x2", "x3", "x4", ""},
          {"1", "a11", "a12", "a13", "", "b1"},
          {"2", "a21", "a22", "a23", "", "b2"},
          {"3", "a31", "a32", "a33", "", "b3"},
          {"4", "", "", "", "", ""}}},
        {"down to 2", "2", "2", {{" ", "x1", "x2", ""}, {"1", "a11", "a12", "b1"}, {"2", "a21", "a22", "b2"}}},
        {"back to 3: x3 and equation 3 return", "3", "3",
         {{" ", "x1", "x2", "x3", ""},
          {"1", "a11", "a12", "a13", "b1"},
          {"2", "a21", "a22", "a23", "b2"},
          {"3", "a31", "a32", "a33", "b3"}}},
        {"one unknown", "1", "2", {{" ", "x1", ""}, {"1", "a11", "b1"}, {"2", "a21", "b2"}}},
        {"no unknowns", "0", "1", {{" ", ""}, {"1", "b1"}}},
        {"not even the right-hand side shows", "-1", "1", {{" "}, {"1"}}},
        {"all back", "3", "3",
         {{" ", "x1", "x2", "x3", ""},
          {"1", "a11", "a12", "a13", "b1"},
          {"2", "a21", "a22", "a23", "b2"},
          {"3", "a31", "a32", "a33", "b3"}}},
    };
    for (const auto& step : steps) {
        BuildSystemGrid(grid, step.width, step.height);
        EXPECT_EQ(Visible(grid), step.visible) << step.name;
    }

    // Cells typed while shrunk keep their places too: x4's coefficient, then the right-hand side typed at 3.
    grid.SetCell(4, 1, "r1");
    BuildSystemGrid(grid, "5", "1");
    EXPECT_EQ(Visible(grid), (Table{{" ", "x1", "x2", "x3", "x4", "x5", ""}, {"1", "a11", "a12", "a13", "", "", "r1"}}));

    // A grid typed before its first build (as a page's starting example) stays as typed.
    SystemGrid typed;
    typed.SetCell(1, 1, "a11");
    typed.SetCell(2, 1, "b1");
    BuildSystemGrid(typed, "1", "1");
    EXPECT_EQ(Visible(typed), (Table{{" ", "x1", ""}, {"1", "a11", "b1"}}));

    const struct { const char* width; const char* height; int columns; int rows; } counts[] = {
        {"0", "0", 2, 1}, {"-1", "-7", 1, 1}, {"-2147483648", "1", 1, 2}, {"$A", " 2", 12, 3},
        {"498", "499", 500, 500},  // the window grid's bounds
    };
    for (const auto& c : counts) {
        SystemGrid sized;
        BuildSystemGrid(sized, c.width, c.height);
        EXPECT_EQ(sized.columnCount, c.columns) << c.width;
        EXPECT_EQ(sized.rowCount, c.rows) << c.height;
    }
}

TEST(SystemGridTest, BadCountsChangeNothing) {
    const struct { const char* width; const char* height; std::string error; } cases[] = {
        {"x", "3", ErrorText(ErrorKind::InvalidInteger, "x")},
        {"2.5", "3", ErrorText(ErrorKind::InvalidInteger, "2.5")},
        {"3", "", ErrorText(ErrorKind::InvalidInteger, "")},
        {"499", "3", ErrorText(ErrorKind::CountTooLarge, "498")},
        {"2", "500", ErrorText(ErrorKind::CountTooLarge, "499")},
        {"2147483647", "1", ErrorText(ErrorKind::CountTooLarge, "498")},
    };
    for (const auto& c : cases) {
        SystemGrid grid = GridWith(5, 5, {{"1", "2", "3", "4", "5", "6"}});
        const SystemGrid before = grid;
        EXPECT_EQ(ErrorOf([&] { BuildSystemGrid(grid, c.width, c.height); }), c.error) << c.width << " " << c.height;
        EXPECT_EQ(grid.columnCount, before.columnCount) << c.width << " " << c.height;
        EXPECT_EQ(grid.rowCount, before.rowCount) << c.width << " " << c.height;
        EXPECT_EQ(grid.cells, before.cells) << c.width << " " << c.height;
    }
}

TEST(ReadSystemTest, OrderIsTheEquationCount) {
    const struct { const char* name; SystemGrid grid; std::vector<std::vector<double>> A; std::vector<double> B; } cases[] = {
        {"3 variables, 2 equations: B from the x3 column", GridWith(3, 2, {{"1", "2", "3", "9"}, {"4", "5", "6", "9"}}),
         {{1, 2}, {4, 5}}, {3, 6}},
        {"2 variables, 3 equations: B beyond the grid is 0", GridWith(2, 3, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}),
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 0, 0}},
        {"empty cells are 0, either decimal separator", GridWith(2, 2, {{"", "1.5", "2"}, {" 2", "1,5", "-.5"}}),
         {{0, 1.5}, {2, 1.5}}, {2, -0.5}},
    };
    for (const auto& c : cases) {
        Vector2D A;
        Vector1D B;
        std::int32_t n = -1;
        ReadSystem(c.grid, A, B, n);
        const int order = static_cast<int>(c.B.size());
        ASSERT_EQ(n, order) << c.name;
        ASSERT_EQ(A.Length(), order + 1) << c.name;
        for (int i = 1; i <= order; ++i) {
            EXPECT_EQ(B[i], c.B[i - 1]) << c.name << ", B" << i;
            for (int j = 1; j <= order; ++j) EXPECT_EQ(A[i][j], c.A[i - 1][j - 1]) << c.name << ", A" << i << j;
        }
    }
}

// A system grown by one unknown and one equation: its right-hand sides stay the right-hand sides, the new
// unknown's coefficients and the new equation are empty, so 0.
TEST(ReadSystemTest, GrownSystemKeepsItsRightHandSides) {
    SystemGrid grid = GridWith(3, 3, {{"1", "2", "3", "5"}, {"4", "5", "6", "6"}, {"7", "8", "9", "7"}});
    BuildSystemGrid(grid, "4", "4");
    Vector2D A;
    Vector1D B;
    std::int32_t n = 0;
    ReadSystem(grid, A, B, n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(B, [] { Vector1D b(5); b[1] = 5; b[2] = 6; b[3] = 7; return b; }());
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(A[i][j], 3 * (i - 1) + j) << "A" << i << j;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(A[k][4], 0) << "A" << k << "4";
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(A[4][k], 0) << "A4" << k;
}

class LinearRunTest : public ::testing::Test {
protected:
    CapturedLines log;

    // The run's lines, then its error if it raised one. The list shows the item's text unless `text` is given.
    std::vector<std::string> Run(const SystemGrid& grid, int method, std::optional<std::string> text = {}) {
        log.lines.clear();
        if (!text) text = method >= 0 && method < static_cast<int>(LinearSystemsMethodList().names.size()) ? LinearSystemsMethodList().names[method] : "";
        const LinearSystemsInput input{grid, method, *text};
        if (auto error = ErrorOf([&] { RunLinearSystems(input); })) log.lines.push_back("error: " + *error);
        return log.lines;
    }
};

TEST_F(LinearRunTest, Lines) {
    const SystemGrid system = GridWith(2, 2, {{"4", "1", "6"}, {"2", "5", "12"}});
    const std::string x12 = "  видає такий результат  x1=1 x2=2";
    const std::string determinants3 = "  Визначників: 3", eliminations2 = "  Кроків виключення: 2";
    const std::string singular = "error: Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує";
    const struct { const char* name; SystemGrid grid; int method; std::vector<std::string> lines; } cases[] = {
        {"fresh page, Cramer", NewSystemGrid(), 0, {"Метод Крамера", "  видає такий результат  x1=1 x2=1 x3=1", "  Визначників: 4"}},
        {"fresh page, inverse", NewSystemGrid(), At("inverse"), {"Метод оберненої матриці", "  видає такий результат  x1=1 x2=1 x3=1",
                                                 "  Кроків виключення: 3"}},
        {"singular: Cramer's determinant 0", GridWith(2, 2, {{"1", "2", "3"}, {"2", "4", "6"}}), 0, {singular}},
        {"singular: inverse", GridWith(2, 2, {{"1", "2", "3"}, {"2", "4", "6"}}), At("inverse"), {singular}},
        {"singular, Gauss", GridWith(2, 2, {{"1", "2", "3"}, {"2", "4", "6"}}), 2, {singular}},
        {"Cramer", system, 0, {"Метод Крамера", x12, determinants3}},
        {"Gauss-Jordan", system, 1, {"Метод Жордана–Гаусса", x12, eliminations2}},
        {"Gauss", system, 2, {"Метод Гаусса", x12, eliminations2}},
        {"inverse", system, At("inverse"), {"Метод оберненої матриці", x12, eliminations2}},
        {"Seidel", system, At("seidel"), {"Метод Зейделя", "  видає такий результат  x1=0.999975 x2=2.00001", "  Ітерацій: 6"}},
        {"simple iteration", system, At("iteration"),
         {"Метод простої ітерації", "  видає такий результат  x1=1.00005 x2=2.0001", "  Ітерацій: 10"}},
        {"zero equations", GridWith(5, 0, {}), 2, {"Метод Гаусса", "  видає такий результат "}},
        {"zero equations, iteration", GridWith(5, 0, {}), At("iteration"), {"Метод простої ітерації", "  видає такий результат "}},
        {"zero pivot: the rows exchanged", GridWith(2, 2, {{"0", "1", "2"}, {"1", "0", "3"}}), 2,
         {"Метод Гаусса", "  видає такий результат  x1=3 x2=2", eliminations2}},
        {"Cramer above its order", GridWith(kMaxCramerOrder + 1, kMaxCramerOrder + 1, {}), 0,
         {"error: Завелика кількість: допустимо не більше 255 рівнянь для методу Крамера"}},
        {"more unknowns than equations", GridWith(3, 2, {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}), 2,
         {"error: Кількість змінних має дорівнювати кількості рівнянь: змінних 3, рівнянь 2. Змініть таблицю"}},
        {"fewer unknowns than equations", GridWith(1, 2, {{"1", "2"}, {"3", "4"}}), 0,
         {"error: Кількість змінних має дорівнювати кількості рівнянь: змінних 1, рівнянь 2. Змініть таблицю"}},
        {"no item selected", system, -1, {"error: Оберіть метод зі списку"}},
        {"position past the list", system, static_cast<int>(LinearSystemsMethods().size()),
         {"error: Оберіть метод зі списку"}},
        {"cycling iteration", GridWith(2, 2, {{"1", "1", "1"}, {"-1", "1", "1"}}), At("iteration"),
         {"error: Метод не збігається: розв'язок не знайдено за " + std::to_string(MaxSystemSweeps) + " ітерацій"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.grid, c.method), c.lines) << c.name;

    EXPECT_EQ(Run(system, 2, "Гаус"), (std::vector<std::string>{"Метод Гаус", x12, eliminations2})) << "the list's text as shown";
}

TEST(ReadSystemTest, ACellThatIsNoNumberStopsTheRun) {
    const struct { SystemGrid grid; const char* error; } cases[] = {
        {GridWith(2, 2, {{"1", "2", "3"}, {"4", "abc", "6"}}), "Таблиця коефіцієнтів, рядок 2, стовпець 2: «abc» не є числом"},
        {GridWith(2, 2, {{"1", "2", "1e400"}, {"4", "5", "6"}}),
         "Таблиця коефіцієнтів, рядок 1, стовпець 3: «1e400»: число виходить за межі дійсного типу (за модулем не більше "
         "1.7976931348623157E308)"},
        {GridWith(2, 2, {{"1", "2", "3"}, {"1,5.5", "5", "6"}}), "Таблиця коефіцієнтів, рядок 2, стовпець 1: «1,5.5» не є числом"},
    };
    for (const auto& c : cases) {
        Vector2D A;
        Vector1D B;
        std::int32_t n = -1;
        EXPECT_EQ(ErrorOf([&] { ReadSystem(c.grid, A, B, n); }), c.error);
    }
}

TEST_F(LinearRunTest, CommaSeparator) {
    const SeparatorScope comma(",");
    const SystemGrid system = GridWith(2, 2, {{"2", "1", "3"}, {"1", "3", "5"}});
    EXPECT_EQ(Run(system, 1), (std::vector<std::string>{"Метод Жордана–Гаусса", "  видає такий результат  x1=0,8 x2=1,4",
                                        "  Кроків виключення: 2"}));
    EXPECT_EQ(Run(system, At("seidel")),
              (std::vector<std::string>{"Метод Зейделя", "  видає такий результат  x1=0,799961419753086 x2=1,4000128600823",
                                        "  Ітерацій: 7"}));
    // Cells take either separator, whatever the output writes.
    const SystemGrid mixed = GridWith(2, 2, {{"2,5", "0", "5"}, {"2.5", "1", "0,5"}});
    EXPECT_EQ(Run(mixed, 2)[1], "  видає такий результат  x1=2 x2=-4,5");
}

// The window writes the answer for reading: subscript indices, powers of ten as 10⁻⁷, and more than four
// unknowns as a column, one a line. The diagonal system 2·xᵢ = bᵢ has xᵢ = bᵢ/2 exactly: b₁ = 6E-7, bᵢ = i/2.
TEST_F(LinearRunTest, WindowWritesALongAnswerAsAColumn) {
    const SeparatorScope comma(",");
    const NumberStyleScope window(NumberStyle::Window);
    const auto diagonal = [](int n) {
        Table rows(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(n) + 1, "0"));
        for (int i = 1; i <= n; ++i) {
            rows[i - 1][i - 1] = "2";
            rows[i - 1][n] = i == 1 ? "6E-7" : std::to_string(i / 2) + (i % 2 ? ",5" : "");
        }
        return GridWith(n, n, rows);
    };
    EXPECT_EQ(Run(diagonal(4), 2), (std::vector<std::string>{"Метод Гаусса", "  видає такий результат  x₁=3·10⁻⁷ x₂=0,5 x₃=0,75 x₄=1",
                                                             "  Кроків виключення: 4"}));
    const struct { int n; std::size_t at; std::string line; } rows[] = {
        {5, 1, "  видає такий результат:"}, {5, 2, "    x₁ = 3·10⁻⁷"}, {5, 6, "    x₅ = 1,25"}, {5, 7, "  Кроків виключення: 5"},
        {20, 13, "    x₁₂ = 3"}, {20, 21, "    x₂₀ = 5"},
        {100, 101, "    x₁₀₀ = 25"},
        {498, 3, "    x₂ = 0,5"}, {498, 499, "    x₄₉₈ = 124,5"}, {498, 500, "  Кроків виключення: 498"},
    };
    int n = 0;
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        if (row.n != n) {
            n = row.n;
            lines = Run(diagonal(n), 2);
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(n) + 3) << n;
        }
        EXPECT_EQ(lines.at(row.at), row.line) << n;
    }
}

}  // namespace
