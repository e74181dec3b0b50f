// Interpolation: the three formulas, the grids of the page and the run of "Виконати".
#include <cmath>
#include <functional>

#include "methods/interpolation.h"
#include "point_table_support.h"
#include "topics/interpolation.h"

namespace {

// Interpolation is tested from the bottom up: InterpolateAt is called directly with node tables,
// then the labelled grids are resized on their own, and last RunInterpolation gets an input with
// grids and a method number and its written lines are compared. Visible turns a grid into rows of
// text, and Page turns rows of text into grids. Failures are compared as message text obtained
// through ErrorOf. Output is gathered by a CapturedLines object, which has to exist before the run
// it observes. Tests that compare printed decimals first fix the separator with a SeparatorScope.
const std::string kEqualNodes = ". Через дві точки з однаковим x многочлен не проходить";

// The y values are x² exactly as decimals, so the second differences are the constant 0.0002 and
// the third is zero; the tests between nodes rely on this.
const NodeTable kSquares = PointTable({1.00L, 1.01L, 1.02L, 1.03L}, {1, 1.0201L, 1.0404L, 1.0609L});
const NodeTable kCubes = PointTable({1, 2, 3, 4}, {1, 8, 27, 64});

// Here n is passed apart from the table, and only the first n points count: the line table with n
// = 1 gives its first y, 2, at any x, and with n = 0 gives 0.
TEST(InterpolMethods, ValuesOfTheThreeFormulas) {
    const NodeTable line = PointTable({1, 2, 3}, {2, 3, 4});
    const NodeTable odd = PointTable({0.1L, 0.7L, 2.3L}, {1.0L / 3, -7.25L, 1e-5L});
    // The table member is a reference, and some rows bind it to a temporary PointTable. Brace
    // initialization of an aggregate extends that temporary's life to the life of rows; giving the
    // struct a constructor would leave the reference dangling.
    const struct { const char* name; InterpolationMethod method; Extended x; const NodeTable& table; int n; Extended expected; } rows[] = {
        {"Lagrange extrapolates a line", LagrangeMethod, 4, line, 3, 5},
        {"Lagrange at the first node gives y_1 exactly", LagrangeMethod, 0.1L, odd, 3, 1.0L / 3},
        {"Lagrange at the middle node gives y_2 exactly", LagrangeMethod, 0.7L, odd, 3, -7.25L},
        {"Lagrange at the last node gives y_3 exactly", LagrangeMethod, 2.3L, odd, 3, 1e-5L},
        {"Lagrange without points", LagrangeMethod, 4, line, 0, 0},
        {"Lagrange through one point is constant", LagrangeMethod, 4, line, 1, 2},
        {"forward at x_1 gives y_1", NewtonForwardMethod, 1.00L, kSquares, 4, 1},
        {"backward at x_n gives y_n", NewtonBackwardMethod, 1.03L, kSquares, 4, 1.0609L},
        {"forward through one point is constant", NewtonForwardMethod, 123, kSquares, 1, 1},
        {"backward through one point is constant", NewtonBackwardMethod, -5, odd, 1, 1.0L / 3},
        {"backward without points", NewtonBackwardMethod, 7, PointTable({}, {}), 0, 0},
        // The cubic x³ through 1, 2, 3, 4 (step 1): t = 1.5 forward, −1.5 backward, exact in binary.
        {"forward, the cubic at 2.5", NewtonForwardMethod, 2.5L, kCubes, 4, 15.625L},
        {"backward, the cubic at 2.5", NewtonBackwardMethod, 2.5L, kCubes, 4, 15.625L},
        {"forward, the cubic beyond the nodes", NewtonForwardMethod, 5, kCubes, 4, 125},
        {"backward, a descending step", NewtonBackwardMethod, 2.5L, PointTable({4, 3, 2, 1}, {64, 27, 8, 1}), 4, 15.625L},
    };
    // The comparison is of bits, not within a tolerance, so an expected value must be written to
    // round as the result does, like 1.0L / 3. The cubic at 2.5 can be exact: 1 + 1.5·7 + 0.375·12
    // − 0.0625·6 = 15.625, with each term representable in binary.
    for (const auto& row : rows)
        EXPECT_TRUE(SameBits(InterpolateAt(row.method, row.x, row.table, row.n), row.expected)) << row.name;
}

// These nodes are decimals with no exact binary form, so the results are compared as printed text
// instead of bit for bit.
TEST(InterpolMethods, NewtonFormsOnASquareBetweenNodes) {
    const SeparatorScope scope(".");
    // t = 1.5 forward and -1.5 backward; the cubic term vanishes, so both give 1.015² to 15 digits.
    EXPECT_EQ(FloatToStr(InterpolateAt(NewtonForwardMethod, 1.015L, kSquares, 4)), "1.030225");
    // Backward from the last node: 1.0609 − 1.5·0.0205 + 0.375·0.0002 = 1.0609 − 0.03075 +
    // 0.000075 = 1.030225.
    EXPECT_EQ(FloatToStr(InterpolateAt(NewtonBackwardMethod, 1.015L, kSquares, 4)), "1.030225");
}

TEST(InterpolMethods, NewtonFormsAgreeWithLagrangeOnEquallySpacedNodes) {
    // One polynomial through the nodes, whichever form computes it; the step comes from the table.
    const NodeTable tables[] = {kSquares, kCubes, PointTable({-2, -0.5L, 1, 2.5L, 4}, {3, -1, 0.25L, 7, -2})};
    // The x values lie before, between and beyond the nodes, depending on the table: 3.7 is inside
    // the cubes' nodes but 267 steps past the last node of the squares.
    for (const NodeTable& table : tables)
        for (const Extended x : {-1.0L, 1.015L, 2.2L, 3.7L}) {
            // With n = 4 the fifth point of the last table takes no part. The backward form must
            // therefore start from x = 2.5 and not from 4, or it would describe another polynomial
            // than Lagrange does.
            const Extended lagrange = InterpolateAt(LagrangeMethod, x, table, 4);
            // The tolerance grows with the value, and the added 1 keeps it above zero where the
            // polynomial is near 0. For the cubes at 3.7 the value is 50.653, which allows about
            // 5.2e-11.
            const Extended tolerance = 1e-12L * (1 + std::fabs(lagrange));
            EXPECT_NEAR(static_cast<double>(InterpolateAt(NewtonForwardMethod, x, table, 4)), static_cast<double>(lagrange), tolerance);
            EXPECT_NEAR(static_cast<double>(InterpolateAt(NewtonBackwardMethod, x, table, 4)), static_cast<double>(lagrange), tolerance);
        }
}

// Both Newton forms must name the first step and the first one that differs from it, with the same
// text. A negative step counts as different too: nodes 1, 2, 1.5 have the steps 1 and −0.5.
TEST(InterpolMethods, NewtonFormsRefuseUnequalSteps) {
    const SeparatorScope scope(".");
    const std::string prefix = "Формули Ньютона потребують рівновіддалених вузлів: ";
    const NodeTable zeros = PointTable({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    const struct { const char* name; NodeTable table; int n; std::string error; } rows[] = {
        {"a wider last step", PointTable({1, 2, 3.5L}, {1, 2, 3}), 3, prefix + "x2 − x1 = 1, але x3 − x2 = 1.5"},
        {"a step off by more than the tolerance", PointTable({0, 1, 2.000001L}, {0, 0, 0}), 3,
         prefix + "x2 − x1 = 1, але x3 − x2 = 1.000001"},
        {"nodes in no order", PointTable({1, 2, 1.5L}, {1, 2, 3}), 3, prefix + "x2 − x1 = 1, але x3 − x2 = -0.5"},
        // Equal nodes are named before the steps are looked at.
        {"equal nodes: no step at all", zeros, 5, "Вузли x1 і x2 однакові: 0" + kEqualNodes},
        {"equal nodes apart", PointTable({1, 2, 1}, {1, 2, 3}), 3, "Вузли x1 і x3 однакові: 1" + kEqualNodes},
    };
    for (const auto& row : rows)
        for (const InterpolationMethod method : {NewtonForwardMethod, NewtonBackwardMethod})
            EXPECT_EQ(ErrorOf([&] { InterpolateAt(method, 1.5L, row.table, row.n); }), row.error) << row.name;
    // Steps within 1e-9 of the first one pass, as typed decimals do.
    const NodeTable nearly = PointTable({0, 1, 2.0000000001L}, {0, 1, 4});
    // The second step is 1.0000000001, off by 1e-10 and so accepted, while the row with 2.000001
    // above is off by 1e-6 and refused. Only the acceptance is checked here, not the value.
    EXPECT_NO_THROW(InterpolateAt(NewtonForwardMethod, 1.5L, nearly, 3));
}

TEST(InterpolMethods, Faults) {
    const NodeTable zeros = PointTable({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // The last two nodes are equal but their y values differ. Asking for the value at x = 2 must
    // still fail, and not return either y.
    const NodeTable twin = PointTable({1, 2, 2}, {1, 2, 3});
    // Each node fits the 80-bit range, whose largest value is about 1.19e4932, but their
    // difference of 2e4932 does not. The overflow therefore arises in the computation and not in
    // the table.
    const NodeTable huge = PointTable({-1e4932L, 1e4932L}, {1, 2});
    // The actions capture the tables by reference, so the tables are declared before the rows and
    // outlive them. In the rows with n = 5, twin also holds equal nodes, yet the range error is
    // expected: a table that is too short is reported ahead of its nodes. Without points the
    // forward form fails, whereas Lagrange and the backward form give 0.
    const struct { const char* name; std::function<void()> action; std::string error; } rows[] = {
        // Equal nodes are named, never divided by: no text of the formula pages' ln 0 or 0/0.
        {"Lagrange on zeros", [&] { InterpolateAt(LagrangeMethod, 0, zeros, 5); }, "Вузли x1 і x2 однакові: 0" + kEqualNodes},
        {"Lagrange with equal nodes", [&] { InterpolateAt(LagrangeMethod, 5, twin, 3); }, "Вузли x2 і x3 однакові: 2" + kEqualNodes},
        {"Lagrange with equal nodes at that node", [&] { InterpolateAt(LagrangeMethod, 2, twin, 3); }, "Вузли x2 і x3 однакові: 2" + kEqualNodes},
        {"Lagrange beyond the 80-bit range", [&] { InterpolateAt(LagrangeMethod, 0, huge, 2); }, ErrorText(ErrorKind::FloatOverflow)},
        {"forward without points has no row 1", [&] { InterpolateAt(NewtonForwardMethod, 1, PointTable({}, {}), 0); }, ErrorText(ErrorKind::RangeCheck)},
        {"forward beyond the 80-bit range", [&] { InterpolateAt(NewtonForwardMethod, 1e4932L, huge, 2); }, ErrorText(ErrorKind::FloatOverflow)},
        {"backward beyond the 80-bit range", [&] { InterpolateAt(NewtonBackwardMethod, -1e4932L, huge, 2); }, ErrorText(ErrorKind::FloatOverflow)},
        {"a table shorter than n", [&] { InterpolateAt(LagrangeMethod, 0, twin, 5); }, ErrorText(ErrorKind::RangeCheck)},
        {"a table shorter than n, forward", [&] { InterpolateAt(NewtonForwardMethod, 0, twin, 5); }, ErrorText(ErrorKind::RangeCheck)},
        {"a table shorter than n, backward", [&] { InterpolateAt(NewtonBackwardMethod, 0, twin, 5); }, ErrorText(ErrorKind::RangeCheck)},
    };
    for (const auto& row : rows) EXPECT_EQ(ErrorOf(row.action), row.error) << row.name;
}

// The grids' cells, row by row, visible columns only.
std::vector<std::vector<std::string>> Visible(const LabelledGrid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        rows.emplace_back();
        // The bound is columnCount and not the number of stored cells, because a grid made
        // narrower keeps the texts of its hidden columns.
        for (int column = 0; column < grid.columnCount; ++column) rows.back().push_back(grid.Cell(row, column));
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(LabelledGrids, FreshPageGrids) {
    // Six columns are the label column and five empty ones. The count passed to SetupLabelledGrid
    // includes the label column in the same way.
    EXPECT_EQ(Visible(NewPointGrid()), (Rows{{"x=", "", "", "", "", ""}, {"y=", "", "", "", "", ""}}));
    EXPECT_EQ(Visible(NewQueryGrid()), (Rows{{"x=", "", "", "", "", ""}}));
}

// A point grid resized step after step: every value stays in its column, new cells are empty, and the
// cells a smaller count hid come back as they were.
TEST(LabelledGrids, CountChangesKeepEveryValueInItsPlace) {
    // The rows differ in length; the longer one sets the width, five values and the label, and the
    // shorter row is filled with empty cells. The text abc is accepted, since the grid does not
    // check for numbers.
    LabelledGrid grid = LabelledGridWithCells({{"1", "2", "3", "4", "5"}, {"1.5", "abc", "", "9"}});
    // The steps build on one another and must stay in this order: the count 6 after −4 shows that
    // hidden texts return. The count is read as integer text, where $8 is hexadecimal and a
    // leading space is allowed; a count below one still leaves the label column.
    const struct { const char* count; Rows visible; } steps[] = {
        {"3", {{"x=", "1", "2"}, {"y=", "1.5", "abc"}}},
        {"$8", {{"x=", "1", "2", "3", "4", "5", "", ""}, {"y=", "1.5", "abc", "", "9", "", "", ""}}},
        {" -4", {{"x="}, {"y="}}},  // only the label column
        {"6", {{"x=", "1", "2", "3", "4", "5"}, {"y=", "1.5", "abc", "", "9", ""}}},
    };
    for (const auto& step : steps) {
        SetupLabelledGrid(grid, step.count);
        EXPECT_EQ(Visible(grid), step.visible) << step.count;
    }
    // A query grid alike.
    LabelledGrid queries = LabelledGridWithCells({{"0.5", "2"}});
    // The count is given as a number here and as text above. Two columns hide the value 2, and
    // four bring it back with one empty cell after it.
    SetupLabelledGrid(queries, 2);
    SetupLabelledGrid(queries, 4);
    EXPECT_EQ(Visible(queries), (Rows{{"x=", "0.5", "2", ""}}));
}

TEST(LabelledGrids, LabelsGoIntoTheFirstEmptyCellsOfColumnZero) {
    LabelledGrid grid = EmptyLabelledGrid(kPointGridRows);
    // Labels are not tied to their rows: the 7 occupies row 0, so x= takes the next empty cell, in
    // row 1, and y= finds no place.
    grid.SetCell(0, 0, "7");  // typed while the grid had one column, so column 0 was editable
    SetupLabelledGrid(grid, 2);
    EXPECT_EQ(Visible(grid), (Rows{{"7", ""}, {"x=", ""}}));
}

TEST(LabelledGrids, RejectedCountsLeaveTheGridUnchanged) {
    const struct { const char* text; std::string error; } rows[] = {
        {"abc", ErrorText(ErrorKind::InvalidInteger, "abc")},
        {"2.5", ErrorText(ErrorKind::InvalidInteger, "2.5")},
        {"", ErrorText(ErrorKind::InvalidInteger, "")},
        {"501", "Завелика кількість: допустимо не більше 500"},
        {"2147483647", "Завелика кількість: допустимо не більше 500"},
    };
    for (const auto& row : rows) {
        LabelledGrid grid = NewPointGrid();
        // A typed value makes the grid differ from a fresh one, so a setup that cleared the cells
        // before rejecting the count would be noticed.
        grid.SetCell(0, 1, "4");
        const LabelledGrid before = grid;
        EXPECT_EQ(ErrorOf([&] { SetupLabelledGrid(grid, row.text); }), row.error) << row.text;
        EXPECT_EQ(grid.columnCount, before.columnCount) << row.text;
        // The stored cells are compared as a whole, which covers hidden columns that Visible would
        // leave out.
        EXPECT_EQ(grid.cells, before.cells) << row.text;
    }
    // 500 is the largest accepted count, next to the rejected 501 above.
    LabelledGrid widest = NewQueryGrid();
    SetupLabelledGrid(widest, "500");
    EXPECT_EQ(widest.columnCount, 500);
    // Cells given as a whole (the command line): one column per cell plus the label column.
    EXPECT_EQ(LabelledGridWithCells({std::vector<std::string>(499, "1")}).columnCount, 500);
    // A single row that is too long is enough, even after a short one. The message speaks of 499
    // because it counts numbers in a row, without the label column.
    EXPECT_EQ(ErrorOf([] { LabelledGridWithCells({{"1"}, std::vector<std::string>(500, "1")}); }),
              "Завелика кількість: допустимо не більше 499 чисел у рядку");
}

// A page whose grids hold the given cells, each grid as wide as its cells.
InterpolationInput Page(const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                   const std::vector<std::string>& queries, int method) {
    InterpolationInput input;
    input.points = LabelledGridWithCells({xs, ys});
    input.queries = LabelledGridWithCells({queries});
    // The method is a position in the list: 0 is Lagrange, 1 the first Newton formula and 2 the
    // second. An empty list of cells leaves its grid with the label column alone, which the tests
    // use for missing points and missing queries.
    input.method = method;
    return input;
}

const std::string kSineResult = "  видає такий результат  P(x1)=0.483807296875 P(x2)=0.509840671875";

// Only the method is changed; the grids stay as a default input has them, and a run on them must
// give the sine result.
InterpolationInput FreshWith(int method) {
    InterpolationInput input;
    input.method = method;
    return input;
}

TEST(InterpolRun, WrittenLines) {
    const SeparatorScope scope(".");
    // A run writes the method's name, the results and the number of nodes. Without queries the
    // last line is absent and the result line ends in the space that would precede the first
    // entry. The decimal row also shows why steps have a tolerance: 0.1, 0.2, 0.3 and 0.4 are not
    // exactly equidistant in binary.
    const struct { const char* name; InterpolationInput input; std::vector<std::string> lines; } rows[] = {
        {"typed decimal nodes are equally spaced", Page({"0.1", "0.2", "0.3", "0.4"}, {"0.01", "0.04", "0.09", "0.16"}, {"0.25"}, 1),
         {"Метод Ньютона (перша формула)", "  видає такий результат  P(x1)=0.0625", "  Вузлів: 4"}},
        {"three points, one query", Page({"1", "2", "3"}, {"2", "3", "4"}, {"4"}, 0),
         {"Метод Лагранжа", "  видає такий результат  P(x1)=5", "  Вузлів: 3"}},
        {"no query: the prefix alone", Page({"1", "2", "3"}, {"2", "3", "4"}, {}, 0),
         {"Метод Лагранжа", "  видає такий результат "}},
        {"entries name positions, not values", Page({"1", "2", "3"}, {"2", "3", "4"}, {"10", "-0.5", "2"}, 0),
         {"Метод Лагранжа", "  видає такий результат  P(x1)=11 P(x2)=0.5 P(x3)=3", "  Вузлів: 3"}},
        // The help page's sine table; all three forms give one polynomial.
        {"untouched page, Lagrange", InterpolationInput{}, {"Метод Лагранжа", kSineResult, "  Вузлів: 5"}},
        {"untouched page, Newton forward", FreshWith(1), {"Метод Ньютона (перша формула)", kSineResult, "  Вузлів: 5"}},
        {"untouched page, Newton backward", FreshWith(2), {"Метод Ньютона (друга формула)", kSineResult, "  Вузлів: 5"}},
    };
    for (const auto& row : rows) {
        // A new capture for each row keeps the lines of earlier rows out of the comparison,
        // because runs add to what is already written.
        CapturedLines out;
        RunInterpolation(row.input);
        EXPECT_EQ(out.lines, row.lines) << row.name;
    }
}

TEST(InterpolRun, FailuresWriteNothing) {
    const SeparatorScope scope(".");
    InterpolationInput emptied = Page({"1", "2"}, {"1", "2"}, {"1", "2"}, 0);
    // The cell is emptied after the grid was built, so its column still counts as a query. An
    // empty cell is an error there and is not skipped.
    emptied.queries.SetCell(0, 2, "");
    InterpolationInput noMethod;
    noMethod.method = -1;
    InterpolationInput pastTheList;
    pastTheList.method = 3;
    // Several rows hold two faults and so fix which is reported: the x row of the nodes before the
    // y row, and equal nodes before a bad second query cell.
    const struct { const char* name; InterpolationInput input; std::string error; } rows[] = {
        {"equal nodes, Newton forward", Page({"1", "1"}, {"1", "2"}, {"3"}, 1), "Вузли x1 і x2 однакові: 1" + kEqualNodes},
        {"a point cell that is no number", Page({"abc", "1"}, {"5", ""}, {"0.5"}, 0),
         "Таблиця вузлів, рядок x, стовпець 1: «abc» не є числом"},
        {"no item selected", noMethod, "Оберіть метод зі списку"},
        {"a position past the list", pastTheList, "Оберіть метод зі списку"},
        {"a query cell that is no number, after a good one", Page({"1", "2"}, {"1", "2"}, {"1", "abc"}, 0),
         "Таблиця значень x, стовпець 2: «abc» не є числом"},
        {"an emptied query cell", emptied, "Таблиця значень x, стовпець 2: «» не є числом"},
        {"Newton forward with no point column", Page({}, {}, {"3"}, 1), ErrorText(ErrorKind::PointTableEmpty)},
        {"Newton backward with no point column", Page({}, {}, {"3"}, 2), ErrorText(ErrorKind::PointTableEmpty)},
        {"a method fault before a bad query cell", Page({"1", "1"}, {"1", "2"}, {"3", "abc"}, 0),
         "Вузли x1 і x2 однакові: 1" + kEqualNodes},
    };
    for (const auto& row : rows) {
        CapturedLines out;
        EXPECT_EQ(ErrorOf([&] { RunInterpolation(row.input); }), row.error) << row.name;
        // Not even the method's name may be written before a failure, although in some rows the
        // first query could have been computed.
        EXPECT_TRUE(out.lines.empty()) << row.name;
    }
}

TEST(InterpolRun, CommaAsDecimalSeparator) {
    const SeparatorScope scope(",");
    CapturedLines out;
    RunInterpolation(Page({"1,00", "1,01", "1,02", "1,03"}, {"1", "1,0201", "1,0404", "1,0609"}, {"1,015", "1,005"}, 2));
    EXPECT_EQ(out.lines, (std::vector<std::string>{"Метод Ньютона (друга формула)",
                                                   "  видає такий результат  P(x1)=1,030225 P(x2)=1,010025",
                                                   "  Вузлів: 4"}));
    // Cells take either separator, whatever the output writes.
    CapturedLines other;
    // The comma scope is still in force: the cells are typed with a point, and the result is
    // written as 2,5. One node makes the polynomial the constant 2.5.
    RunInterpolation(Page({"1"}, {"2.5"}, {"1.5"}, 0));
    EXPECT_EQ(other.lines.at(1), "  видає такий результат  P(x1)=2,5");
}

TEST(InterpolRun, RunsAppend) {
    CapturedLines out;
    RunInterpolation(Page({"1"}, {"3"}, {"0"}, 0));
    RunInterpolation(Page({"1"}, {"3"}, {"0"}, 1));
    // Two runs of three lines each; the second must not replace the first.
    EXPECT_EQ(out.lines.size(), 6u);
}

}  // namespace
