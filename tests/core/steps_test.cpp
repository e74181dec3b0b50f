// The steps every method reports through the trace: the rows of one small case per method against hand
// values, the step tables' limit of kept rows and their text and CSV forms, and that a listener changes no
// result, no stored rounding and no random draw.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "formula/evalcomp.h"
#include "formula_topic_support.h"
#include "methods/Trace.h"
#include "methods/ode.h"
#include "methods/differentiation.h"
#include "methods/interpolation.h"
#include "linear_systems_support.h"
#include "methods/quadrature.h"
#include "methods/roots.h"
#include "point_table_support.h"
#include "topics/interpolation.h"
#include "runs/LabelledGrid.h"
#include "runs/StepTables.h"

namespace trace {
void PrintTo(const Cell& cell, std::ostream* os) { *os << (cell.IsText() ? "«" + cell.Text() + "»" : StepCellText(cell)); }
}  // namespace trace

namespace {

using Cells = std::vector<StepCell>;
const StepCell kEmpty;

// The tables reported while `action` runs, and its work count.
struct Steps {
    std::vector<StepTable> tables;
    std::int64_t work = -1;
};
Steps StepsOf(const std::function<void()>& action) {
    StepTables collected;
    Steps steps;
    {
        const trace::ListenerScope listening(&collected);
        const trace::WorkScope work;
        action();
        steps.work = work.Count();
    }
    steps.tables = collected.Tables();
    return steps;
}

// The steps of a root-finding method on the current formula over [a; b], with the passes it returned.
Steps RootStepsOf(RootMethod method, double a, double b, double& root, const RootParameters& parameters = {}) {
    StepTables collected;
    Steps steps;
    {
        const MethodContext context(run_control::CurrentRun(), &collected);
        const RootResult result = method(ThreadFormula(), {a, b, parameters}, context);
        root = result.x;
        steps.work = result.iterations;
    }
    steps.tables = collected.Tables();
    return steps;
}

// The steps of a march on the current formula from (a, y0) to b, with the steps it returned.
Steps OdeStepsOf(OdeMethod method, double a, double b, double y0, const OdeParameters& parameters) {
    StepTables collected;
    Steps steps;
    {
        const MethodContext context(run_control::CurrentRun(), &collected);
        steps.work = method(ThreadFormula(), {a, b, y0, parameters}, context).steps;
    }
    steps.tables = collected.Tables();
    return steps;
}

// The steps of a quadrature rule on the current formula over [a; b], with the work it returned (and its value
// into `value` when given).
Steps RuleStepsOf(QuadratureMethod rule, double a, double b, const QuadratureParameters& parameters = {},
                  double* value = nullptr) {
    StepTables collected;
    Steps steps;
    {
        const MethodContext context(run_control::CurrentRun(), &collected);
        const QuadratureResult result = rule(ThreadFormula(), {a, b, parameters}, context);
        steps.work = result.work;
        if (value) *value = result.value;
    }
    steps.tables = collected.Tables();
    return steps;
}

// A row against its expected cells: numbers within a few units of the last place (exact where both are
// exact), texts and empty cells equal.
void ExpectRow(const StepRow& row, const Cells& expected, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(row.cells.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].IsNumber() && row.cells[i].IsNumber())
            EXPECT_DOUBLE_EQ(static_cast<double>(row.cells[i].Number()), static_cast<double>(expected[i].Number()))
                << "cell " << i;
        else EXPECT_EQ(row.cells[i], expected[i]) << "cell " << i;
    }
}
void ExpectRows(const StepTable& table, const std::vector<Cells>& expected) {
    ASSERT_EQ(table.rows.size(), expected.size()) << table.title;
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectRow(table.rows[i], expected[i], table.title + ", row " + std::to_string(i));
}
double N(const StepCell& cell) { return static_cast<double>(cell.Number()); }

TEST(StepTables, KeepTheFirstAndLastRowsAndCountTheRest) {
    StepTables tables;
    const std::int64_t reported = 10000;
    tables.BeginTable("t", {"k"});
    for (std::int64_t k = 0; k < reported; ++k) {
        if (k == 20) tables.Skip(7);     // left out by the method among the first rows
        if (k == 9990) tables.Skip(3);   // and among the last ones
        const StepCell cell(k);
        tables.Row({&cell, 1});
    }
    tables.Skip(2);
    const std::vector<StepTable>& kept = tables.Tables();
    ASSERT_EQ(kept.size(), 1u);
    const StepTable& table = kept[0];
    ASSERT_EQ(table.rows.size(), kKeptRows);
    EXPECT_EQ(N(table.rows[kKeptFirstRows - 1].cells[0]), kKeptFirstRows - 1);
    EXPECT_EQ(table.rows[20].leftOutBefore, 7);
    const StepRow& firstOfTheLast = table.rows[kKeptFirstRows];
    EXPECT_EQ(N(firstOfTheLast.cells[0]), reported - kKeptLastRows);
    EXPECT_EQ(firstOfTheLast.leftOutBefore, reported - kKeptRows);
    EXPECT_EQ(table.rows[kKeptRows - 10].leftOutBefore, 3);
    EXPECT_EQ(N(table.rows.back().cells[0]), reported - 1);
    EXPECT_EQ(table.leftOutAtEnd, 2);
    EXPECT_TRUE(table.Shortened());
    EXPECT_EQ(table.AllRows(), reported + 7 + 3 + 2);
}

// The text as the tables were reported; the CSV rectangular (every line of a table as many fields as its
// headings, the title and the left-out line too), with the byte order mark where ';' separates.
TEST(StepTables, TextAndCsv) {
    StepTables tables;
    tables.BeginTable("h = 0.5, n = 2", {"k", "x_k", "f"});
    tables.Row(Cells{0, 0.25});
    tables.Skip(4);
    tables.Row(Cells{5, "a \"b\";c", 1});
    tables.BeginTable("друга", {"a"});
    tables.Row(Cells{kEmpty});
    const std::vector<StepTable>& kept = tables.Tables();
    const std::string leftOut = "… пропущено рядків: 4 …";
    {
        const SeparatorScope point(".");
        EXPECT_EQ(StepTablesText(kept),
                  "\nh = 0.5, n = 2\nk\tx_k\tf\n0\t0.25\n" + leftOut + "\n5\ta \"b\";c\t1\n\nдруга\na\n\n");
        EXPECT_EQ(StepTablesCsv(kept), "\"h = 0.5, n = 2\",,\nk,x_k,f\n0,0.25,\n" + leftOut +
                                           ",,\n5,\"a \"\"b\"\";c\",1\n\nдруга\na\n\n");
    }
    const SeparatorScope comma(",");
    EXPECT_EQ(StepTablesCsv(kept), "\xEF\xBB\xBFh = 0.5, n = 2;;\nk;x_k;f\n0;0,25;\n" + leftOut +
                                       ";;\n5;\"a \"\"b\"\";c\";1\n\nдруга\na\n\n");
}

// Bisection of x*x - 2 on [1, 2]: every value is a short binary fraction.
TEST(RootSteps, BisectionHalvesTheInterval) {
    UseFormula("x*x-2");
    double root = 0;
    const Steps steps = RootStepsOf(BisectionMethod, 1, 2, root, {0.3, RootMaxIterations});
    ASSERT_EQ(steps.tables.size(), 1u);
    // The last row is the last halving's interval and its midpoint, the answer.
    ExpectRows(steps.tables[0],
               {{0, 1, 2, 1.5, 0.25, 1}, {1, 1, 1.5, 1.25, -0.4375, 0.5}, {2, 1.25, 1.5, 1.375, -0.109375, 0.25}});
    EXPECT_EQ(steps.work, 2);
    EXPECT_EQ(root, 1.375);
}

// The one-point iterations on x*x - 2 over [1, 2]: the first iterates by hand (the chord's 4/3 and 7/5,
// the tangent's 3/2 within the derivative's step, the midpoint), and on every row f at the iterate, the
// change from the iterate before, and the last iterate being the answer.
TEST(RootSteps, IteratesOfChordsTangentsAndSimpleIteration) {
    UseFormula("x*x-2");
    const struct { const char* name; RootMethod method; double x1, tolerance; } methods[] = {
        {"chords", ChordMethod, 4.0 / 3, 0},
        {"tangents", TangentMethod, 1.5, 1e-6},
        {"simple iteration", SimpleIterationMethod, 1.375, 1e-6},
    };
    for (const auto& m : methods) {
        SCOPED_TRACE(m.name);
        double root = 0;
        const Steps steps = RootStepsOf(m.method, 1, 2, root);
        ASSERT_EQ(steps.tables.size(), 1u);
        const StepTable& table = steps.tables[0];
        ASSERT_EQ(static_cast<std::int64_t>(table.rows.size()), steps.work + 1);
        EXPECT_NEAR(N(table.rows[1].cells[1]), m.x1, m.tolerance + 4 * std::numeric_limits<double>::epsilon());
        for (std::size_t k = 0; k < table.rows.size(); ++k) {
            const Cells& row = table.rows[k].cells;
            EXPECT_EQ(N(row[0]), static_cast<double>(k));
            EXPECT_EQ(N(row[2]), FormulaValue(N(row[1]))) << "row " << k;
            if (k > 0) {
                EXPECT_EQ(row[3].Number(), std::fabs(row[1].Number() - table.rows[k - 1].cells[1].Number()));
            }
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(N(table.rows.back().cells[1])), std::bit_cast<std::uint64_t>(root));
        EXPECT_LE(N(table.rows.back().cells[3]), RootEps);
    }
    const Steps chords = StepsOf([] { SolveRoot(ChordMethod, 1, 2); });
    EXPECT_EQ(chords.tables[0].title, "Метод хорд, нерухомий кінець b = 2");
    EXPECT_DOUBLE_EQ(N(chords.tables[0].rows[2].cells[1]), 1.4);
}

TEST(RootSteps, CombinedShowsBothSequences) {
    UseFormula("x*x-2");
    double root = 0;
    const Steps steps = RootStepsOf(CombinedMethod, 1, 2, root);
    ASSERT_EQ(steps.tables.size(), 1u);
    const StepTable& table = steps.tables[0];
    ASSERT_EQ(static_cast<std::int64_t>(table.rows.size()), steps.work);
    EXPECT_DOUBLE_EQ(N(table.rows[0].cells[1]), 4.0 / 3);
    EXPECT_NEAR(N(table.rows[0].cells[3]), 1.5, 1e-6);
    const Cells& last = table.rows.back().cells;
    EXPECT_LE(N(last[5]), RootEps);
    EXPECT_EQ(root, static_cast<double>((last[1].Number() + last[3].Number()) / 2));
}

// 4x1 + x2 = 6, 2x1 + 5x2 = 12 (x = 1, 2): the augmented matrix after each step, in the textbook's form.
Vector2D Matrix(const std::vector<std::vector<double>>& rows) {
    const int n = static_cast<int>(rows.size());
    Vector2D A(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = rows[i - 1][j - 1];
    return A;
}
Vector1D Column(const std::vector<double>& values) {
    Vector1D B(static_cast<int>(values.size()) + 1);
    for (std::size_t i = 0; i < values.size(); ++i) B[static_cast<int>(i) + 1] = values[i];
    return B;
}

TEST(LinearSteps, EliminationTablesAfterEachStep) {
    const std::vector<Cells> system = {{1, 4, 1, 6}, {2, 2, 5, 12}};
    const std::vector<Cells> afterFirst = {{1, 1, 0.25, 1.5}, {2, 0, 4.5, 9}};
    Vector2D A = Matrix({{4, 1}, {2, 5}});
    Vector1D B = Column({6, 12});
    Steps gauss = StepsOf([&] { InPlace<GaussMethod>(A, B, 2); });
    ASSERT_EQ(gauss.tables.size(), 4u);
    ExpectRows(gauss.tables[0], system);
    EXPECT_EQ(gauss.tables[1].title, "Метод Гаусса, крок 1: ведучий елемент 4");
    ExpectRows(gauss.tables[1], afterFirst);
    ExpectRows(gauss.tables[2], {{1, 1, 0.25, 1.5}, {2, 0, 1, 2}});
    ExpectRows(gauss.tables[3], {{2, 2}, {1, 1}});  // back substitution
    EXPECT_EQ(gauss.work, 2);

    A = Matrix({{4, 1}, {2, 5}});
    B = Column({6, 12});
    Steps jordan = StepsOf([&] { InPlace<GaussJordanMethod>(A, B, 2); });
    ASSERT_EQ(jordan.tables.size(), 3u);
    ExpectRows(jordan.tables[1], afterFirst);
    ExpectRows(jordan.tables[2], {{1, 1, 0, 1}, {2, 0, 1, 2}});

    // A zero pivot: the rows change places and the step says so.
    A = Matrix({{0, 1}, {1, 0}});
    B = Column({2, 3});
    gauss = StepsOf([&] { InPlace<GaussMethod>(A, B, 2); });
    EXPECT_EQ(gauss.tables[1].title, "Метод Гаусса, крок 1: рядки 1 і 2 переставлено, ведучий елемент 1");
    ExpectRows(gauss.tables[1], {{1, 1, 0, 3}, {2, 0, 1, 2}});
}

TEST(LinearSteps, CramerMinorsAndDeterminants) {
    // The fresh page's system: Δ = 10·98 − 1·18 + 1·(−16) = 946, and every Δj = 946 (x = 1, 1, 1).
    Vector2D A = Matrix({{10, 1, 1}, {2, 10, 1}, {2, 2, 10}});
    Vector1D B = Column({12, 13, 14});
    const Steps steps = StepsOf([&] { InPlace<CramerMethod>(A, B, 3); });
    ASSERT_EQ(steps.tables.size(), 2u);
    ExpectRows(steps.tables[0], {{1, 10, 98, 980, 980}, {2, 1, 18, -18, 962}, {3, 1, -16, -16, 946}});
    // Every row has the headings' three fields: Δ's has no quotient.
    EXPECT_EQ(steps.tables[0].headings, (std::vector<std::string>{"j", "a₁ⱼ", "M₁ⱼ", "(−1)¹⁺ʲ·a₁ⱼ·M₁ⱼ", "сума"}));
    EXPECT_EQ(steps.tables[1].headings, (std::vector<std::string>{"визначник", "значення", "xⱼ = Δⱼ/Δ"}));
    ExpectRows(steps.tables[1], {{"Δ", 946, kEmpty}, {"Δ1", 946, 1}, {"Δ2", 946, 1}, {"Δ3", 946, 1}});
    EXPECT_EQ(steps.work, 4);
}

TEST(LinearSteps, InverseMatrix) {
    Vector2D A = Matrix({{4, 1}, {2, 5}});
    Vector1D B = Column({6, 12});
    const Steps steps = StepsOf([&] { InPlace<InverseMatrixMethod>(A, B, 2); });
    ASSERT_EQ(steps.tables.size(), 1u);
    ExpectRows(steps.tables[0], {{1, 5.0 / 18, -1.0 / 18}, {2, -2.0 / 18, 4.0 / 18}});
}

TEST(LinearSteps, SweepsOfTheIterativeMethods) {
    // x1 = (6 − x2)/4, x2 = (12 − 2x1)/5 from (6, 12).
    Vector2D A = Matrix({{4, 1}, {2, 5}});
    Vector1D B = Column({6, 12});
    Steps steps = StepsOf([&] { InPlace<SeidelMethod>(A, B, 2); });
    ASSERT_EQ(steps.tables.size(), 1u);
    const StepTable& seidel = steps.tables[0];
    ASSERT_EQ(static_cast<std::int64_t>(seidel.rows.size()), steps.work + 1);
    ExpectRow(seidel.rows[0], {0, 6, 12, kEmpty}, "start");
    ExpectRow(seidel.rows[1], {1, -1.5, 3, 9}, "sweep 1");
    ExpectRow(seidel.rows[2], {2, 0.75, 2.1, 2.25}, "sweep 2");
    EXPECT_LT(N(seidel.rows.back().cells[3]), SystemEps);
    EXPECT_EQ(N(seidel.rows.back().cells[1]), B[1]);

    A = Matrix({{4, 1}, {2, 5}});
    B = Column({6, 12});
    steps = StepsOf([&] { InPlace<SystemSimpleIterationMethod>(A, B, 2); });
    // x2 = −0.4·6 + 2.4 cancels to 0 but for the roundings of −2/5 and 12/5.
    const Cells& first = steps.tables[0].rows[1].cells;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(N(first[1]), -1.5);
    EXPECT_NEAR(N(first[2]), 0, 4 * 2.4 * std::numeric_limits<double>::epsilon());
    EXPECT_DOUBLE_EQ(N(first[3]), 12);
}

// y = x² at 0, 1, 2, 3 (4 points): differences 1 3 5, 2 2, 0; at x = 1.5 every form gives 2.25.
TEST(InterpolationSteps, DifferencesTermsAndWeights) {
    const auto page = [](int method) {
        InterpolationInput input;
        input.points = LabelledGridWithCells({{"0", "1", "2", "3"}, {"0", "1", "4", "9"}});
        input.queries = LabelledGridWithCells({{"1.5"}});
        input.method = method;
        return input;
    };
    CapturedLines lines;
    Steps steps = StepsOf([&] { RunInterpolation(page(1)); });
    ASSERT_EQ(steps.tables.size(), 2u);
    EXPECT_EQ(steps.tables[0].headings, (std::vector<std::string>{"i", "xᵢ", "yᵢ", "Δyᵢ", "Δ²yᵢ", "Δ³yᵢ"}));
    ExpectRows(steps.tables[0], {{1, 0, 0, 1, 2, 0}, {2, 1, 1, 3, 2, kEmpty}, {3, 2, 4, 5, kEmpty, kEmpty},
                                 {4, 3, 9, kEmpty, kEmpty, kEmpty}});
    EXPECT_EQ(steps.tables[1].title, "Перша формула Ньютона, x = 1.5, t = (x − x₁)/h = 1.5");
    ExpectRows(steps.tables[1], {{0, 0, 1, 1, 0, 0}, {1, 1, 1.5, 1, 1.5, 1.5}, {2, 2, 0.75, 2, 0.75, 2.25},
                                 {3, 0, -0.375, 6, 0, 2.25}});

    steps = StepsOf([&] { RunInterpolation(page(2)); });
    ASSERT_EQ(steps.tables.size(), 2u);
    ExpectRows(steps.tables[0], {{1, 0, 0, kEmpty, kEmpty, kEmpty}, {2, 1, 1, 1, kEmpty, kEmpty},
                                 {3, 2, 4, 3, 2, kEmpty}, {4, 3, 9, 5, 2, 0}});
    ExpectRows(steps.tables[1], {{0, 9, 1, 1, 9, 9}, {1, 5, -1.5, 1, -7.5, 1.5}, {2, 2, 0.75, 2, 0.75, 2.25},
                                 {3, 0, 0.375, 6, 0, 2.25}});

    // Two query values: the one table of differences, then each value's terms (x = 0.5: t = 0.5, 0.25 = 0.5²).
    InterpolationInput twice = page(1);
    twice.queries = LabelledGridWithCells({{"1.5", "0.5"}});
    steps = StepsOf([&] { RunInterpolation(twice); });
    ASSERT_EQ(steps.tables.size(), 3u);
    EXPECT_EQ(steps.tables[0].headings.size(), 6u);
    EXPECT_EQ(steps.tables[1].title, "Перша формула Ньютона, x = 1.5, t = (x − x₁)/h = 1.5");
    EXPECT_EQ(steps.tables[2].title, "Перша формула Ньютона, x = 0.5, t = (x − x₁)/h = 0.5");
    EXPECT_EQ(N(steps.tables[2].rows.back().cells.back()), 0.25);

    // Lagrange through the first three points: L = −1/8, 3/4, 3/8.
    steps = StepsOf([] { InterpolateAt(LagrangeMethod, 1.5L, PointTable({0, 1, 2}, {0, 1, 4}), 3); });
    ASSERT_EQ(steps.tables.size(), 1u);
    ExpectRows(steps.tables[0], {{1, 0, 0, -0.125, 0}, {2, 1, 1, 0.75, 0.75}, {3, 2, 4, 0.375, 1.5}});
}

TEST(DifferentiationSteps, CoefficientsAndProductDerivatives) {
    // y = x² at 0, 1, 2, 3, x = 1.5: Δy/1! = 1, Δ²y/2! = 1, Δ³y/3! = 0; d/dt t(t−1) = 2t − 1 = 2,
    // d/dt t(t−1)(t−2) = 3t² − 6t + 2 = −0.25; y′ = 1 + 2 = 3.
    Extended derivative = 0;
    const Steps steps = StepsOf([&] { derivative = DerivativeAt(1.5L, PointTable({0, 1, 2, 3}, {0, 1, 4, 9}), 4); });
    ASSERT_EQ(steps.tables.size(), 1u);
    EXPECT_EQ(steps.tables[0].title, "Похідна в x = 1.5: h = 1, t = (x − x₁)/h = 1.5");
    ExpectRows(steps.tables[0], {{1, 1, 1, 1}, {2, 1, 2, 2}, {3, 0, -0.25, 0},
                                 {"Σ доданків", kEmpty, kEmpty, 3}, {"f′ = Σ/h", kEmpty, kEmpty, 3}});
    EXPECT_EQ(derivative, 3);

    // h = 0.5 shows the division: y = x² at 0, 0.5, 1, x = 0.25: Δy = 0.25, Δ²y/2! = 0.5/2 = 0.25, t = 0.5,
    // d/dt t(t−1) = 0; Σ = 0.25 and y′ = 0.25/0.5 = 0.5 = 2x.
    const Steps halves = StepsOf([&] { derivative = DerivativeAt(0.25L, PointTable({0, 0.5, 1}, {0, 0.25, 1}), 3); });
    ExpectRows(halves.tables[0], {{1, 0.25, 1, 0.25}, {2, 0.25, 0, 0}, {"Σ доданків", kEmpty, kEmpty, 0.25},
                                  {"f′ = Σ/h", kEmpty, kEmpty, 0.5}});
    EXPECT_EQ(derivative, 0.5);
}

TEST(IntegralSteps, FixedStepRulesShowTheirEndTermsAndTheSum) {
    // f = x, h = 0.25: Σ = 0 + 0.25 + 0.5 + 0.75 = 1.5 and S = h·Σ = 0.375 (left); the trapezoids' Σ takes
    // the ends with weight 1/2, (0 + 1)/2 + 1.5 = 2, S = 0.5.
    UseFormula("x");
    Steps steps = RuleStepsOf(LeftRectangles, 0, 1, {.step = 0.25});
    ASSERT_EQ(steps.tables.size(), 1u);
    EXPECT_EQ(steps.tables[0].title, "Ліві прямокутники: n = 4, h = 0.25");
    EXPECT_EQ(steps.tables[0].headings, (std::vector<std::string>{"k", "xₖ", "f(xₖ)"}));
    ExpectRows(steps.tables[0], {{0, 0, 0}, {1, 0.25, 0.25}, {2, 0.5, 0.5}, {3, 0.75, 0.75},
                                 {"Σ = f(x₀) + … + f(xₙ₋₁)", kEmpty, 1.5}, {"S = h·Σ", kEmpty, 0.375}});
    EXPECT_EQ(steps.work, 4);

    steps = RuleStepsOf(Trapezoids, 0, 1, {.step = 0.25});
    ExpectRows(steps.tables[0], {{0, 0, 0}, {1, 0.25, 0.25}, {2, 0.5, 0.5}, {3, 0.75, 0.75}, {4, 1, 1},
                                 {"Σ = (f(x₀) + f(xₙ))/2 + f(x₁) + … + f(xₙ₋₁)", kEmpty, 2}, {"S = h·Σ", kEmpty, 0.5}});

    steps = RuleStepsOf(MiddleRectangles, 0, 1, {.step = 0.5});
    ExpectRows(steps.tables[0], {{0, 0.25, 0.25}, {1, 0.75, 0.75}, {"Σ = f(x₀ + h/2) + … + f(xₙ₋₁ + h/2)", kEmpty, 1},
                                 {"S = h·Σ", kEmpty, 0.5}});

    // 100 cells: the first five terms, the last five, the 90 between counted, then the sum 50.5 and 0.505.
    steps = RuleStepsOf(RightRectangles, 0, 1, {.step = 0.01});
    const StepTable& table = steps.tables[0];
    ASSERT_EQ(table.rows.size(), 12u);
    ExpectRow(table.rows[4], {5, 0.05, 0.05}, "fifth");
    ExpectRow(table.rows[5], {96, 0.96, 0.96}, "after the gap");
    EXPECT_EQ(table.rows[5].leftOutBefore, 90);
    ExpectRow(table.rows[10], {"Σ = f(x₁) + … + f(xₙ)", kEmpty, 50.5}, "sum");
    ExpectRow(table.rows[11], {"S = h·Σ", kEmpty, 0.505}, "answer");
    EXPECT_EQ(table.AllRows(), 102);
    EXPECT_EQ(steps.work, 100);
}

TEST(IntegralSteps, PassesOfTheRefiningRulesAndMonteCarlosBox) {
    // Simpson from 8 cells, exact for x² at once: S₁₆ − S₈ is rounding, and the last pass is summed up.
    UseFormula("x*x");
    Steps steps = RuleStepsOf(Simpson, 0, 10);
    ASSERT_EQ(steps.tables.size(), 1u);
    const StepTable& simpson = steps.tables[0];
    EXPECT_EQ(simpson.headings, (std::vector<std::string>{"n", "Sₙ", "|Sₙ − Sₙ/₂|/15"}));
    ASSERT_EQ(simpson.rows.size(), 5u);
    ExpectRow(simpson.rows[0], {8, 1000.0 / 3}, "first pass");
    EXPECT_EQ(N(simpson.rows[1].cells[0]), 16);
    EXPECT_LT(N(simpson.rows[1].cells[2]), 1e-14);
    // h = 10/16; Σ = 3 · S / h = 1600.
    ExpectRow(simpson.rows[2], {"h = (B − A)/n", 0.625}, "step");
    ExpectRow(simpson.rows[3], {"Σ = f(x₀) + 4f(x₁) + 2f(x₂) + … + 4f(xₙ₋₁) + f(xₙ)", 1600}, "sum");
    ExpectRow(simpson.rows[4], {"S = (h/3)·Σ", 1000.0 / 3}, "answer");
    EXPECT_EQ(steps.work, 2);

    // sin²(4x) on [0; π]: S₈ = 2π/3 (the nodes kπ/8 give sin²(4x) = 0 or 1), S₁₆ = S₃₂ = π/2; the column is
    // Runge's estimate |Sₙ − Sₙ/₂|/15, (2π/3 − π/2)/15 = π/90 after the second pass.
    UseFormula("sqr(sin(4*x))");
    steps = RuleStepsOf(Simpson, 0, M_PI);
    const StepTable& aliased = steps.tables[0];
    ASSERT_EQ(aliased.rows.size(), 6u);
    ExpectRow(aliased.rows[0], {8, 2 * M_PI / 3}, "first pass");
    ASSERT_EQ(aliased.rows[1].cells.size(), 3u);
    EXPECT_EQ(N(aliased.rows[1].cells[0]), 16);
    EXPECT_NEAR(N(aliased.rows[1].cells[1]), M_PI / 2, 1e-15);
    EXPECT_NEAR(N(aliased.rows[1].cells[2]), M_PI / 90, 1e-15);
    EXPECT_EQ(N(aliased.rows[2].cells[0]), 32);
    EXPECT_EQ(steps.work, 3);

    UseFormula("x");
    steps = RuleStepsOf(DoubleRecount, 0, 2);
    ExpectRows(steps.tables[0], {{2, 2}, {4, 2, 0}, {"h = (B − A)/n", 0.5}, {"Σ = f(x₀ + h/2) + … + f(xₙ₋₁ + h/2)", 4},
                                 {"S = h·Σ", 2}});

    // Signed area: points above the axis under the curve count +1, below the axis above the curve −1.
    UseFormula("x-0.5");
    double area = 0;
    steps = RuleStepsOf(MonteCarlo, 0, 1, {.maxIterations = 1000}, &area);
    const StepTable& box = steps.tables[0];
    ASSERT_EQ(box.rows.size(), 10u);
    EXPECT_EQ(N(box.rows[0].cells[1]), 0);
    EXPECT_EQ(N(box.rows[1].cells[1]), 1);
    EXPECT_EQ(N(box.rows[2].cells[1]), -0.5);  // the grid's ends: f(0) and f(1)
    EXPECT_EQ(N(box.rows[3].cells[1]), 0.5);
    EXPECT_EQ(N(box.rows[5].cells[1]), 1000);
    const double above = N(box.rows[6].cells[1]), below = N(box.rows[7].cells[1]);
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    EXPECT_EQ(N(box.rows[8].cells[1]), above - below);
    EXPECT_EQ(N(box.rows[9].cells[1]), area);
    EXPECT_EQ(area, static_cast<double>(Extended(above - below) * box.rows[4].cells[1].Number() / 1000));
}

TEST(OdeSteps, TheMarchAndThePredictor) {
    UseFormula("y");
    Steps steps = OdeStepsOf(EulerMethod, 0, 0.3, 1, {0.1});
    ASSERT_EQ(steps.tables.size(), 1u);
    EXPECT_EQ(steps.tables[0].title, "Метод Ейлера, h = 0.1");
    ExpectRows(steps.tables[0], {{0, 0, 1, 1}, {1, 0.1, 1.1, 1.1}, {2, 0.2, 1.21, 1.21}, {3, 0.3, 1.331}});
    EXPECT_EQ(steps.work, 3);

    // Runge-Kutta: each node's row has the four slopes of the step that leaves it; the last node has none.
    // On y' = y with h = 0.1: k1 = y, k2 = y + h·k1/2, k3 = y + h·k2/2, k4 = y + h·k3 (exact fractions).
    steps = OdeStepsOf(RungeKuttaMethod, 0, 0.2, 1, {0.1});
    EXPECT_EQ(steps.tables[0].title, "Метод Рунге–Кутти, h = 0.1");
    EXPECT_EQ(steps.tables[0].headings, (std::vector<std::string>{"k", "xₖ", "yₖ", "k₁", "k₂", "k₃", "k₄"}));
    ExpectRows(steps.tables[0], {{0, 0, 1, 1, 1.05, 1.0525, 1.10525},
                                 {1, 0.1, 1.1051708333333334, 1.1051708333333334, 1.160429375, 1.1631923020833332,
                                  1.2214900635416666},
                                 {2, 0.2, 1.2214025708506944}});

    UseFormula("1");
    // Adams and Milne: three Runge-Kutta steps without a predictor, then predictor and corrector (both
    // exact on y' = 1).
    for (const OdeMethod method : {AdamsMethod, MilneMethod}) {
        steps = OdeStepsOf(method, 0, 0.5, 0, {0.1});
        ExpectRows(steps.tables[0], {{0, 0, kEmpty, 0}, {1, 0.1, kEmpty, 0.1}, {2, 0.2, kEmpty, 0.2},
                                     {3, 0.3, kEmpty, 0.3}, {4, 0.4, 0.4, 0.4}, {5, 0.5, 0.5, 0.5}});
        EXPECT_EQ(steps.work, 5);
    }
}

// ---- A listener changes nothing ----

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Runs `action` from seed 0 with and without a listener: the same bits, the same error, the same draws.
void ExpectUnchanged(const std::string& name, const std::function<double()>& action) {
    SCOPED_TRACE(name);
    struct Outcome {
        std::uint64_t bits = 0;
        std::optional<std::string> error;
        std::uint32_t seed = 0;
    };
    const auto run = [&] {
        Outcome outcome;
        RandomSeed = 0;
        outcome.error = ErrorOf([&] { outcome.bits = Bits(action()); });
        outcome.seed = RandomSeed;
        return outcome;
    };
    const Outcome alone = run();
    StepTables tables;
    Outcome heard;
    {
        const trace::ListenerScope listening(&tables);
        heard = run();
    }
    EXPECT_EQ(heard.bits, alone.bits);
    EXPECT_EQ(heard.error, alone.error);
    EXPECT_EQ(heard.seed, alone.seed);
    if (!alone.error) {
        EXPECT_FALSE(tables.Tables().empty());
    }
}

TEST(StepsChangeNothing, FormulaMethods) {
    const RootMethod roots[] = {ChordMethod,     TangentMethod,         CombinedMethod,
                                BisectionMethod, SimpleIterationMethod, SecantMethod};
    // rnd draws at every evaluation, so the trace's own values of f must not draw.
    for (const char* formula : {"x*x-2", "x*x-2+rnd/1000", "x^3-2*x-5", "ln(x)-0.5"})
        for (std::size_t m = 0; m < std::size(roots); ++m) {
            UseFormula(formula);
            ExpectUnchanged(std::string(formula) + " root " + std::to_string(m), [&] { return SolveRoot(roots[m], 1, 3); });
        }
    const QuadratureMethod rules[] = {LeftRectangles, RightRectangles, MiddleRectangles, Trapezoids,
                                      MonteCarlo,     Simpson,        DoubleRecount};
    for (const char* formula : {"x*x", "sin(x)+rnd", "1/(x-1)"})
        for (std::size_t r = 0; r < std::size(rules); ++r) {
            UseFormula(formula);
            // Monte Carlo's 2000 points; the others' bounds are their defaults.
            QuadratureParameters parameters{.step = 0.01};
            if (rules[r] == MonteCarlo) parameters.maxIterations = 2000;
            ExpectUnchanged(std::string(formula) + " rule " + std::to_string(r),
                            [&] { return IntegralOf(rules[r], 0, 2, parameters); });
        }
    const OdeMethod marches[] = {EulerMethod, RungeKuttaMethod, MilneMethod, AdamsMethod};
    for (const char* formula : {"x+y", "-10*(y+1)+rnd", "1/(x-1)"})
        for (std::size_t o = 0; o < std::size(marches); ++o) {
            UseFormula(formula);
            ExpectUnchanged(std::string(formula) + " march " + std::to_string(o),
                            [&] { return SolveOde(marches[o], 0, 2, 1, {0.1}); });
        }
}

TEST(StepsChangeNothing, LinearMethods) {
    // A 25×25 system shows pivots instead of matrices; a zero pivot exchanges rows; a singular one fails.
    std::vector<std::vector<double>> large(25, std::vector<double>(25));
    std::vector<double> largeRight(25);
    for (int i = 0; i < 25; ++i) {
        for (int j = 0; j < 25; ++j) large[i][j] = i == j ? 30 + i : 1.0 / (i + j + 1);
        largeRight[i] = i + 1;
    }
    const struct { Vector2D A; Vector1D B; int n; } systems[] = {
        {Matrix({{10, 1, 1}, {2, 10, 1}, {2, 2, 10}}), Column({12, 13, 14}), 3},
        {Matrix({{0, 1, 2}, {1, 0, 3}, {4, 5, 0}}), Column({1, 2, 3}), 3},
        {Matrix({{1, 2}, {2, 4}}), Column({3, 6}), 2},
        {Matrix(large), Column(largeRight), 25},
    };
    const InPlaceMethod methods[] = {InPlace<CramerMethod>, InPlace<GaussJordanMethod>, InPlace<GaussMethod>, InPlace<InverseMatrixMethod>, InPlace<SeidelMethod>,
                                    InPlace<SystemSimpleIterationMethod>, InPlace<GaussPivotMethod>, InPlace<LuMethod>,
                                    InPlace<CholeskyMethod>, InPlace<ThomasMethod>, InPlace<RelaxationMethod>};
    for (std::size_t s = 0; s < std::size(systems); ++s)
        for (std::size_t m = 0; m < std::size(methods); ++m) {
            const auto solve = [&](Vector2D& A, Vector1D& B) {
                A = systems[s].A;
                B = systems[s].B;
                return ErrorOf([&] { methods[m](A, B, systems[s].n); });
            };
            Vector2D alone, heard;
            Vector1D aloneB, heardB;
            const auto aloneError = solve(alone, aloneB);
            StepTables tables;
            const trace::ListenerScope listening(&tables);
            EXPECT_EQ(solve(heard, heardB), aloneError) << s << " " << m;
            EXPECT_EQ(heard, alone) << s << " " << m;  // the inverse method leaves A changed
            EXPECT_EQ(heardB, aloneB) << s << " " << m;
        }
}

TEST(StepsChangeNothing, PointMethods) {
    const auto table = PointTable({0.5, 0.51, 0.52, 0.53, 0.54}, {0.479426, 0.488177, 0.49688, 0.505533, 0.514136});
    const InterpolationMethod methods[] = {LagrangeMethod, NewtonForwardMethod, NewtonBackwardMethod};
    for (const Extended x : {0.505L, 0.535L, 0.6L})
        for (const InterpolationMethod method : methods) {
            const Extended alone = InterpolateAt(method, x, table, 5);
            StepTables tables;
            const trace::ListenerScope listening(&tables);
            EXPECT_TRUE(SameBits(InterpolateAt(method, x, table, 5), alone));
            EXPECT_TRUE(SameBits(DerivativeAt(x, table, 5), [&] {
                const trace::ListenerScope none(nullptr);
                return DerivativeAt(x, table, 5);
            }()));
        }
}

}  // namespace
