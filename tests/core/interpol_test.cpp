// Interpolation: the three routines, the grids of the page and the run of "Виконати".
#include <functional>

#include "methods/uInterpol.h"
#include "point_table_support.h"
#include "runs/InterpolRun.h"

namespace {

// Squares of four nodes spaced 0.01 apart, shared by the Newton tests. The L suffixes keep the
// literals from being rounded to double before they reach the table.
const TPointTable kSquares = PointTable({1.00L, 1.01L, 1.02L, 1.03L}, {1, 1.0201L, 1.0404L, 1.0609L});

TEST(InterpolMethods, ValuesOfTheThreeFormulas) {
    // The points lie on y = x + 1, so a query at 4 must give 5, and with n = 1 the first ordinate
    // 2 comes back whatever x is.
    const TPointTable line = PointTable({1, 2, 3}, {2, 3, 4});
    // Unevenly spaced nodes, with ordinates such as 1/3 that have no exact binary form, so a
    // rounding slip at a node would show in the bits.
    const TPointTable odd = PointTable({0.1L, 0.7L, 2.3L}, {1.0L / 3, -7.25L, 1e-5L});
    const TPointTable zeros = PointTable({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // The table member is a reference: the named tables outlive the rows, and a temporary table
    // written inside the braces lives as long as the array does. n is given apart from the table,
    // so a row may use fewer points than the table holds.
    const struct { const char* name; TInterpolMethod method; Extended x; const TPointTable& table; int n; Extended expected; } rows[] = {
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
        {"forward on zero points", NewtonForwardMethod, 0, zeros, 5, 0},
        {"backward on zero points", NewtonBackwardMethod, 0, zeros, 5, 0},
    };
    // Results are compared bit for bit, with no tolerance; a change in the order of the arithmetic
    // can fail a row even when the value looks the same.
    for (const auto& row : rows)
        EXPECT_TRUE(SameBits(row.method(row.x, row.table, row.n), row.expected)) << row.name;
}

TEST(InterpolMethods, NewtonFormsOnASquareBetweenNodes) {
    // FloatToStr writes the separator in force, so the full stop is fixed here for the expected
    // texts.
    const SeparatorScope scope(".");
    // t = 1.5 forward and -1.5 backward; the cubic term vanishes, so both give 1.015² to 15 digits.
    EXPECT_EQ(FloatToStr(NewtonForwardMethod(1.015L, kSquares, 4)), "1.030225");
    // First differences are 0.0201, 0.0203 and 0.0205, the second is 0.0002. Forward: 1 +
    // 1.5*0.0201 + 1.5*0.5/2*0.0002 = 1.030225. Backward: 1.0609 - 1.5*0.0205 + 1.5*0.5/2*0.0002
    // gives the same.
    EXPECT_EQ(FloatToStr(NewtonBackwardMethod(1.015L, kSquares, 4)), "1.030225");
}

TEST(InterpolMethods, NewtonFormsReadOnlyTheirEndNode) {
    // The step is always NewtonStep: the inner nodes (and x_n or x_1) are never read.
    const TPointTable forwardOnly = PointTable({1.00L, 2, 3, 4}, {1, 1.0201L, 1.0404L, 1.0609L});
    // The ordinates match those of kSquares and so does the last node; the other nodes are
    // nonsense, so reading one of them would change the result.
    const TPointTable backwardOnly = PointTable({7, -8, 9, 1.03L}, {1, 1.0201L, 1.0404L, 1.0609L});
    // A point between nodes, one on either side of the table, and the last node itself:
    // extrapolation must ignore the inner nodes too.
    for (const Extended x : {1.015L, 0.9L, 1.2L, 1.03L}) {
        EXPECT_TRUE(SameBits(NewtonForwardMethod(x, forwardOnly, 4), NewtonForwardMethod(x, kSquares, 4))) << x;
        EXPECT_TRUE(SameBits(NewtonBackwardMethod(x, backwardOnly, 4), NewtonBackwardMethod(x, kSquares, 4))) << x;
    }
}

TEST(InterpolMethods, Faults) {
    const TPointTable zeros = PointTable({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // Two equal nodes make a Lagrange denominator 0. At x = 5 the numerator is not 0, which is a
    // division by zero; at x = 2 the numerator is 0 as well, and 0/0 is an invalid operation.
    const TPointTable twin = PointTable({1, 2, 2}, {1, 2, 3});
    // Both nodes fit the 80-bit type, whose largest value is about 1.19e4932, but their difference
    // of 2e4932 does not. The Newton rows reach the same difference by placing x at the opposite
    // end.
    const TPointTable huge = PointTable({-1e4932L, 1e4932L}, {1, 2});
    // The lambdas hold the tables by reference and run in the loop below, while those tables are
    // still in scope.
    const struct { const char* name; std::function<void()> action; const char* error; } rows[] = {
        {"Lagrange on the page's defaults: 0/0", [&] { LagrangeMethod(0, zeros, 5); }, "Invalid floating point operation"},
        {"Lagrange with equal nodes", [&] { LagrangeMethod(5, twin, 3); }, "Floating point division by zero"},
        {"Lagrange with equal nodes at that node", [&] { LagrangeMethod(2, twin, 3); }, "Invalid floating point operation"},
        {"Lagrange beyond the 80-bit range", [&] { LagrangeMethod(0, huge, 2); }, "Floating point overflow"},
        {"forward without points has no row 1", [&] { NewtonForwardMethod(1, PointTable({}, {}), 0); }, "Range check error"},
        {"forward beyond the 80-bit range", [&] { NewtonForwardMethod(1e4932L, huge, 2); }, "Floating point overflow"},
        {"backward beyond the 80-bit range", [&] { NewtonBackwardMethod(-1e4932L, huge, 2); }, "Floating point overflow"},
        {"a table shorter than n", [&] { LagrangeMethod(0, twin, 5); }, "Range check error"},
        {"a table shorter than n, forward", [&] { NewtonForwardMethod(0, twin, 5); }, "Range check error"},
        {"a table shorter than n, backward", [&] { NewtonBackwardMethod(0, twin, 5); }, "Range check error"},
    };
    for (const auto& row : rows) EXPECT_EQ(ErrorOf(row.action), row.error) << row.name;
}

// The grids' cells, row by row, visible columns only.
std::vector<std::vector<std::string>> Visible(const LabelledGrid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        rows.emplace_back();
        // The grid keeps the texts of hidden columns, so the loop stops at columnCount rather than
        // at the end of the stored cells.
        for (int column = 0; column < grid.columnCount; ++column) rows.back().push_back(grid.Cell(row, column));
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(LabelledGrids, FreshPageGrids) {
    EXPECT_EQ(Visible(NewPointGrid()), (Rows{{"x=", "0", "0", "0", "0", "0"}, {"y=", "0", "0", "0", "0", "0"}}));
    EXPECT_EQ(Visible(NewQueryGrid()), (Rows{{"x=", "0", "0", "0", "0", "0"}}));
}

TEST(LabelledGrids, CountChangesKeepTypedCells) {
    LabelledGrid grid = NewPointGrid();
    grid.SetCell(0, 1, "1.5");
    grid.SetCell(1, 2, "abc");
    grid.SetCell(0, 5, "9");
    grid.SetCell(1, 3, "");  // a cell emptied by the user becomes "0" again

    // The count includes the label column: "3" leaves two cells per row, and the "9" in column 5
    // is hidden, not lost.
    SetupLabelledGrid(grid, "3");
    EXPECT_EQ(Visible(grid), (Rows{{"x=", "1.5", "0"}, {"y=", "0", "abc"}}));
    // Growing shows the hidden cells with their old texts, and "0" in the new empty ones.
    SetupLabelledGrid(grid, "$8");
    // "$8" is read as hexadecimal, giving eight columns; the hidden "9" returns to column 5.
    EXPECT_EQ(Visible(grid), (Rows{{"x=", "1.5", "0", "0", "0", "9", "0", "0"},
                                   {"y=", "0", "abc", "0", "0", "0", "0", "0"}}));
    // A count below 1 leaves only the label column.
    SetupLabelledGrid(grid, " -4");
    EXPECT_EQ(Visible(grid), (Rows{{"x="}, {"y="}}));
}

TEST(LabelledGrids, LabelsGoIntoTheFirstEmptyCellsOfColumnZero) {
    LabelledGrid grid = EmptyLabelledGrid(kPointGridRows);
    grid.SetCell(0, 0, "7");  // typed while the grid had one column, so column 0 was editable
    SetupLabelledGrid(grid, 2);
    // The typed "7" holds the first cell, so "x=" moves down to the second row and no empty cell
    // is left for "y=".
    EXPECT_EQ(Visible(grid), (Rows{{"7", "0"}, {"x=", "0"}}));
}

TEST(LabelledGrids, RejectedCountsLeaveTheGridUnchanged) {
    const struct { const char* text; const char* error; } rows[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"2.5", "'2.5' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"1001", "Range check error"},
        {"2147483647", "Range check error"},
    };
    for (const auto& row : rows) {
        LabelledGrid grid = NewPointGrid();
        grid.SetCell(0, 1, "4");
        const LabelledGrid before = grid;
        EXPECT_EQ(ErrorOf([&] { SetupLabelledGrid(grid, row.text); }), row.error) << row.text;
        EXPECT_EQ(grid.columnCount, before.columnCount) << row.text;
        // The stored cells are compared as well as the width, so a refused count may not touch
        // hidden texts either.
        EXPECT_EQ(grid.cells, before.cells) << row.text;
    }
    LabelledGrid widest = NewQueryGrid();
    SetupLabelledGrid(widest, "1000");
    // A thousand columns is the widest grid accepted; with labels in column 0 the last cell has
    // index 999.
    EXPECT_EQ(widest.Cell(0, 999), "0");
    // Cells given as a whole (the command line): one column per cell plus the label column.
    EXPECT_EQ(LabelledGridWithCells({std::vector<std::string>(999, "1")}).columnCount, 1000);
    // A thousand cells plus the label column would need 1001 columns, one past the limit.
    EXPECT_EQ(ErrorOf([] { LabelledGridWithCells({std::vector<std::string>(1000, "1")}); }), "Range check error");
}

// A page whose grids hold the given cells, each grid as wide as its cells.
InterpolInput Page(const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                   const std::vector<std::string>& queries, int method) {
    InterpolInput input;
    input.points = LabelledGridWithCells({xs, ys});
    input.queries = LabelledGridWithCells({queries});
    // Position in the page's method list: 0 is Lagrange, 1 Newton forward, 2 Newton backward.
    input.method = method;
    return input;
}

TEST(InterpolRun, WrittenLines) {
    const SeparatorScope scope(".");
    InterpolInput fresh;
    fresh.method = 1;
    const struct { const char* name; InterpolInput input; std::vector<std::string> lines; } rows[] = {
        {"untouched page, Newton forward", fresh,
         {"Метод Ньютона першого вигляду", "  видає такий результат  x1=0 x2=0 x3=0 x4=0 x5=0"}},
        {"three points, one query", Page({"1", "2", "3"}, {"2", "3", "4"}, {"4"}, 0),
         {"Метод Лангранжа", "  видає такий результат  x1=5"}},
        {"no query: the prefix alone", Page({"1", "2", "3"}, {"2", "3", "4"}, {}, 0),
         {"Метод Лангранжа", "  видає такий результат "}},
        {"entries name positions, not values", Page({"1", "2", "3"}, {"2", "3", "4"}, {"10", "-0.5", "2"}, 0),
         {"Метод Лангранжа", "  видає такий результат  x1=11 x2=0.5 x3=3"}},
        {"a point cell that is no number counts as 0", Page({"abc", "1"}, {"5", ""}, {"0.5"}, 0),
         {"Метод Лангранжа", "  видає такий результат  x1=2.5"}},
        {"Newton backward with no point column", Page({}, {}, {"3"}, 2),
         {"Метод Ньютона другого вигляду", "  видає такий результат  x1=0"}},
    };
    for (const auto& row : rows) {
        CapturedLines out;
        RunInterpol(row.input);
        EXPECT_EQ(out.lines, row.lines) << row.name;
    }
}

TEST(InterpolRun, FailuresWriteNothing) {
    const SeparatorScope scope(".");
    InterpolInput emptied = Page({"1", "2"}, {"1", "2"}, {"1", "2"}, 0);
    // Column 0 holds the label, so column 2 is the second query.
    emptied.queries.SetCell(0, 2, "");
    InterpolInput fresh;
    // Positions -1 and 3 lie just outside the list on either side, and both must be refused with
    // the same text.
    InterpolInput noMethod;
    noMethod.method = -1;
    InterpolInput pastTheList;
    pastTheList.method = 3;
    // Queries are converted and evaluated in turn: in the last row the equal nodes fault at query
    // 3 before "abc" is read.
    const struct { const char* name; InterpolInput input; const char* error; } rows[] = {
        {"untouched page, Lagrange", fresh, "Invalid floating point operation"},
        {"no item selected", noMethod, "Оберіть метод зі списку"},
        {"a position past the list", pastTheList, "Оберіть метод зі списку"},
        {"a query cell that is no number, after a good one", Page({"1", "2"}, {"1", "2"}, {"1", "abc"}, 0),
         "'abc' is not a valid floating point value"},
        {"an emptied query cell", emptied, "'' is not a valid floating point value"},
        {"Newton forward with no point column", Page({}, {}, {"3"}, 1), "Range check error"},
        {"a method fault before a bad query cell", Page({"1", "1"}, {"1", "2"}, {"3", "abc"}, 0),
         "Floating point division by zero"},
    };
    for (const auto& row : rows) {
        CapturedLines out;
        EXPECT_EQ(ErrorOf([&] { RunInterpol(row.input); }), row.error) << row.name;
        // Even the line naming the method must be absent, also when an earlier query had already
        // succeeded.
        EXPECT_TRUE(out.lines.empty()) << row.name;
    }
}

TEST(InterpolRun, CommaAsDecimalSeparator) {
    const SeparatorScope scope(",");
    CapturedLines out;
    // The points are those of kSquares typed with commas; the queries give 1.015² = 1.030225 and
    // 1.005² = 1.010025.
    RunInterpol(Page({"1,00", "1,01", "1,02", "1,03"}, {"1", "1,0201", "1,0404", "1,0609"}, {"1,015", "1,005"}, 2));
    EXPECT_EQ(out.lines, (std::vector<std::string>{"Метод Ньютона другого вигляду",
                                                   "  видає такий результат  x1=1,030225 x2=1,010025"}));
    // With the comma in force a query cell with a full stop is refused, unlike y(A) in the
    // differential-equations run, which takes either separator.
    EXPECT_EQ(ErrorOf([] { RunInterpol(Page({"1"}, {"1"}, {"1.5"}, 0)); }),
              "'1.5' is not a valid floating point value");
}

TEST(InterpolRun, RunsAppend) {
    // One capture spans both runs. A run writes two lines, so four show that the second run did
    // not replace the first.
    CapturedLines out;
    RunInterpol(Page({"1"}, {"3"}, {"0"}, 0));
    RunInterpol(Page({"1"}, {"3"}, {"0"}, 1));
    EXPECT_EQ(out.lines.size(), 4u);
}

}  // namespace
