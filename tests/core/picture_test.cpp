// The pictures the runs draw, against hand values: the chord's and the tangent's ends, bisection's
// intervals, the cobweb, the rule's cells, the lines of a 2×2 system, the nodes and queries, the tangent
// of the table derivative, Euler's broken line, the graphical method; a long march thinned with its ends
// kept; and a picture that changes no result and no random draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "formula/evalcomp.h"
#include "formula_topic_support.h"
#include "methods/roots.h"
#include "topics/ode.h"
#include "topics/differentiation.h"
#include "topics/roots.h"
#include "topics/interpolation.h"
#include "topics/linear_systems.h"
#include "topics/quadrature.h"
#include "topics/linear_programming.h"
#include "runs/Picture.h"
#include "runs/StepTables.h"
#include "runs/linear_programming_picture.h"
#include "test_support.h"

namespace {

// The picture `run` draws with `formula` compiled; the run must succeed.
Picture PictureOf(const char* formula, const std::function<void()>& run) {
    UseFormula(formula);
    CapturedLines captured;
    Picture picture;
    const PictureScope scope(&picture);
    run();
    return picture;
}

const PlotSeries& Series(const Picture& picture, const std::string& name) {
    const PlotSeries* series = picture.Find(name);
    if (!series) ADD_FAILURE() << "no series «" << name << "»";
    static const PlotSeries none;
    return series ? *series : none;
}

// Within `tolerance` of the hand value, point by point.
void ExpectPoints(const std::vector<PlotPoint>& got, const std::vector<PlotPoint>& expected, double tolerance) {
    ASSERT_GE(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(got[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(got[i].y, expected[i].y, tolerance);
    }
}

// The derivative the tangents and the fixed-end test take is a difference with h = 1e-6: its error in the
// picture's points is of that order.
constexpr double kDifferenceTolerance = 1e-5;

// Tangents of f = x² − 2: each starts on the curve, the first at an end of [1; 2], and reaches the axis where
// Newton's step from its start does; the next starts above that point.
void ExpectNewtonTangents(const std::vector<PlotPoint>& segments) {
    ASSERT_GE(segments.size(), 4u);
    EXPECT_TRUE(segments[0].x == 1 || segments[0].x == 2) << segments[0].x;
    for (std::size_t i = 0; i + 1 < segments.size(); i += 2) {
        SCOPED_TRACE("tangent " + std::to_string(i / 2));
        const PlotPoint from = segments[i], to = segments[i + 1];
        EXPECT_NEAR(from.y, from.x * from.x - 2, 1e-15);
        EXPECT_EQ(to.y, 0);
        EXPECT_NEAR(to.x, from.x - (from.x * from.x - 2) / (2 * from.x), kDifferenceTolerance);
        if (i + 2 < segments.size()) {
            EXPECT_EQ(segments[i + 2].x, to.x);
        }
    }
}

TEST(EquationPictureTest, EachMethodDrawsItsGeometryOnF) {
    // f = x² − 2 on [1; 2]: f′, f″ > 0, so the chords pivot on B = 2 and the tangents start there too.
    const auto equation = [](int method) { return [=] { RunRoots({"x*x-2", "1", "2", method}); }; };
    {
        SCOPED_TRACE("chords");
        const Picture p = PictureOf("x*x-2", equation(0));
        // (2; 2) to (1; −1) cuts the axis at 4/3, and (2; 2) to (4/3; −2/9) at 7/5.
        ExpectPoints(Series(p, "Хорди").points, {{2, 2}, {1, -1}, {2, 2}, {4.0 / 3, -2.0 / 9}}, 1e-12);
        ASSERT_GE(p.labels.size(), 2u);
        EXPECT_EQ(p.labels[0].text, "1");
        EXPECT_NEAR(p.labels[0].at.x, 4.0 / 3, 1e-12);
        EXPECT_NEAR(p.labels[1].at.x, 1.4, 1e-12);
        EXPECT_FALSE(Series(p, "f(x)").points.empty());
    }
    {
        SCOPED_TRACE("tangents");
        const Picture p = PictureOf("x*x-2", equation(1));
        ExpectNewtonTangents(Series(p, "Дотичні").points);
    }
    {
        SCOPED_TRACE("combined");
        const Picture p = PictureOf("x*x-2", equation(2));
        ExpectPoints(Series(p, "Хорди").points, {{2, 2}, {1, -1}}, 1e-12);
        ExpectNewtonTangents(Series(p, "Дотичні").points);
    }
    {
        SCOPED_TRACE("bisection");
        const Picture p = PictureOf("x*x-2", equation(3));
        const auto& intervals = Series(p, "Відрізки [a; b]").points;
        ASSERT_GE(intervals.size(), 6u);
        // [1; 2], [1; 1.5], [1.25; 1.5], each a line lower.
        EXPECT_EQ(intervals[0].x, 1);
        EXPECT_EQ(intervals[1].x, 2);
        EXPECT_EQ(intervals[3].x, 1.5);
        EXPECT_EQ(intervals[4].x, 1.25);
        EXPECT_LT(intervals[2].y, intervals[0].y);
        EXPECT_LT(intervals[0].y, 0);
        EXPECT_EQ(Series(p, "Середини").points[0].x, 1.5);
    }
    {
        SCOPED_TRACE("simple iteration");
        const Picture p = PictureOf("x*x-2", equation(4));
        // φ(x) = x − f(x)/f′(1) = x − (x² − 2)/2 from x₀ = 3/2: x₁ = 11/8.
        ExpectPoints(Series(p, "Ітерації").points, {{1.5, 1.5}, {1.5, 11.0 / 8}, {11.0 / 8, 11.0 / 8}},
                     kDifferenceTolerance);
        EXPECT_EQ(p.Find("f(x)"), nullptr);
        EXPECT_NE(p.Find("y = x"), nullptr);
    }
    {
        SCOPED_TRACE("simple iteration with the student's φ");
        const Picture p = PictureOf("x-cos(x)", [] {
            RootsInput input{"x-cos(x)", "0", "1", 4};
            input.phi = "cos(x)";
            RunRoots(input);
        });
        // The student's φ itself, and the web from x₀ = A = 0: x₁ = cos 0 = 1, x₂ = cos 1.
        EXPECT_NE(p.Find("φ(x)"), nullptr);
        EXPECT_EQ(p.Find("φ(x) = x − f(x)/f′(A)"), nullptr);
        ExpectPoints(Series(p, "Ітерації").points, {{0, 0}, {0, 1}, {1, 1}, {1, std::cos(1.0)}}, 1e-15);
    }
    {
        SCOPED_TRACE("multiple root");
        // (x − 1)³ on [0; 3] from B = 3: the first step is a plain tangent's, 3 − 8/12 = 7/3, while m is estimated;
        // each line runs from (xₖ, f(xₖ)) to (xₖ₊₁, 0), with slope f′(xₖ)/m.
        const Picture p = PictureOf("(x-1)^3", [] { RunRoots({"(x-1)^3", "0", "3", 6}); });
        const auto& lines = Series(p, "Прямі з нахилом f′(xₖ)/m").points;
        ASSERT_GE(lines.size(), 6u);
        ExpectPoints({lines[0], lines[1]}, {{3, 8}, {7.0 / 3, 0}}, kDifferenceTolerance);
        for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
            EXPECT_NEAR(lines[i].y, std::pow(lines[i].x - 1, 3), 1e-12);
            EXPECT_EQ(lines[i + 1].y, 0);
            if (i + 2 < lines.size()) {
                EXPECT_EQ(lines[i + 2].x, lines[i + 1].x);
            }
        }
    }
}

TEST(EquationPictureTest, RootMarkedWhereTheRunFoundIt) {
    UseFormula("x*x-2");
    CapturedLines captured;
    Picture picture;
    {
        const PictureScope scope(&picture);
        RunRoots({"x*x-2", "1", "2", 3});
    }
    const auto& root = Series(picture, "Корінь").points;
    ASSERT_EQ(root.size(), 1u);
    EXPECT_NEAR(root[0].x, std::sqrt(2.0), RootEps);
    EXPECT_EQ(root[0].y, 0);
}

TEST(EquationPictureTest, RootsLabelStandsApartFromTheStepNumbers) {
    // The numbers of chords, tangents and secants stand over the axis at the iterates, which close in on the
    // root: the root's label goes under the axis. Bisection numbers its intervals below the axis instead.
    const auto equation = [](int method) { return [=] { RunRoots({"x*x-2", "1", "2", method}); }; };
    for (const int method : {0, 1, 2, 3}) {
        SCOPED_TRACE(method);
        const Picture p = PictureOf("x*x-2", equation(method));
        const PlotLabel& root = p.labels.back();
        ASSERT_EQ(root.text.rfind("x* ≈ ", 0), 0u);
        bool numbersOnAxis = false;
        for (std::size_t k = 0; k + 1 < p.labels.size(); ++k) {
            if (p.labels[k].at.y != 0) continue;
            numbersOnAxis = true;
            EXPECT_FALSE(p.labels[k].below) << p.labels[k].text;
        }
        EXPECT_EQ(numbersOnAxis, method != 3);
        EXPECT_EQ(root.below, numbersOnAxis);
    }
}

TEST(EquationPictureTest, CurveBreaksWhereFIsNotFinite) {
    // 1/x on [−1; 1] has no value at 0: the line stops there and starts again.
    UseFormula("1/x");
    const std::vector<PlotPoint> curve = SampleCurve(-1, 1, [](double x) { return FormulaValue(x); }, 4);
    ASSERT_EQ(curve.size(), 5u);
    EXPECT_EQ(curve[1], (PlotPoint{-0.5, -2}));
    EXPECT_TRUE(IsBreak(curve[2]));
    EXPECT_EQ(curve[3], (PlotPoint{0.5, 2}));
}

// The cells' corners of one rule on x² over [0; 1] with h = 1/4: the polygons above the axis, in order.
std::vector<PlotPoint> Cells(int method, const char* formula = "x*x", const char* step = "0.25") {
    const Picture p = PictureOf(formula, [=] {
        QuadratureInput input{formula, "0", "1", method};
        input.parameters.step = step;
        RunQuadrature(input);
    });
    for (const PlotSeries& s : p.series)
        if (s.role == PlotRole::Positive && s.shape == PlotShape::Polygons) return s.points;
    return {};
}

TEST(IntegralPictureTest, CellsAsTheRuleSeesThem) {
    struct Case {
        const char* name;
        int method;
        std::vector<PlotPoint> second;  // the second cell's corners
    };
    const Case cases[] = {
        {"left", 0, {{0.25, 0}, {0.25, 0.0625}, {0.5, 0.0625}, {0.5, 0}}},
        {"right", 1, {{0.25, 0}, {0.25, 0.25}, {0.5, 0.25}, {0.5, 0}}},
        {"middle", 2, {{0.25, 0}, {0.25, 0.140625}, {0.5, 0.140625}, {0.5, 0}}},
        {"trapezoids", 3, {{0.25, 0}, {0.25, 0.0625}, {0.5, 0.25}, {0.5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PlotPoint> cells = Cells(c.method);
        ASSERT_EQ(cells.size(), 4 * 5 - 1u);  // four cells of four corners and three breaks
        EXPECT_TRUE(IsBreak(cells[4]));
        ExpectPoints({cells.begin() + 5, cells.begin() + 9}, c.second, 0);
    }
}

TEST(IntegralPictureTest, SignSplitsTheCellsAndManyCellsAreDrawnAsFew) {
    // x − 1/2 with h = 1/2 by the midpoint rule: one cell below the axis, one above.
    const Picture p = PictureOf("x-0.5", [] {
        QuadratureInput input{"x-0.5", "0", "1", 2};
        input.parameters.step = "0.5";
        RunQuadrature(input);
    });
    std::vector<PlotPoint> above, below;
    for (const PlotSeries& s : p.series) {
        if (s.shape != PlotShape::Polygons) continue;
        (s.role == PlotRole::Positive ? above : below) = s.points;
    }
    ExpectPoints(below, {{0, 0}, {0, -0.25}, {0.5, -0.25}, {0.5, 0}}, 0);
    ExpectPoints(above, {{0.5, 0}, {0.5, 0.25}, {1, 0.25}, {1, 0}}, 0);

    // The default step's 5000 cells on [0; 1] are drawn as kPictureCells, and the notes say so.
    const std::vector<PlotPoint> many = Cells(0, "x*x", "0.0002");
    EXPECT_EQ(many.size(), static_cast<std::size_t>(kPictureCells * 5 - 1));
    EXPECT_EQ(many[5].x, 1.0 / kPictureCells);
}

TEST(IntegralPictureTest, SimpsonArcsPassThroughTheNodes) {
    // x³ on [0; 1]: Simpson's passes of 8 and 16 cells agree (the rule is exact for a cubic); the arcs are
    // the 16 cells' eight, the first through (0; 0), (1/16; 1/16³), (1/8; 1/8³).
    const Picture p = PictureOf("x*x*x", [] { RunQuadrature({"x*x*x", "0", "1", 5}); });
    const PlotSeries* arcs = nullptr;
    for (const PlotSeries& s : p.series)
        if (s.shape == PlotShape::Polygons && s.role == PlotRole::Positive) arcs = &s;
    ASSERT_NE(arcs, nullptr);
    // The arcs of the pass that met the tolerance: every node's value lies on its arc.
    for (const PlotPoint& node : Series(p, "Точки обчислення f").points) EXPECT_NEAR(node.y, node.x * node.x * node.x, 1e-15);
    const PlotPoint middle = arcs->points[1 + 8];  // the arc's point at t = 1/2 is its middle node
    EXPECT_NEAR(middle.y, middle.x * middle.x * middle.x, 1e-15);
    ASSERT_FALSE(p.notes.empty());
    EXPECT_NE(p.notes.back().find(" n=8: 0.25; n=16: 0.25;"), std::string::npos) << p.notes.back();
    EXPECT_EQ(Series(p, "Точки обчислення f").points.size(), 3u * 8);
}

TEST(IntegralPictureTest, MonteCarloPointsAreTheMethodsOwnAndDrawingChangesNothing) {
    const auto run = [] { RunQuadrature({"x*x", "0", "1", 4}); };
    UseFormula("x*x");
    RandomSeed = 12345;
    CapturedLines plain;
    run();
    const std::uint32_t seedAfter = RandomSeed;

    RandomSeed = 12345;
    Picture picture;
    CapturedLines drawn;
    {
        const PictureScope scope(&picture);
        run();
    }
    EXPECT_EQ(drawn.lines, plain.lines);
    EXPECT_EQ(RandomSeed, seedAfter);

    const auto& counted = Series(picture, "Точки між кривою і віссю").points;
    const auto& other = Series(picture, "Інші точки").points;
    EXPECT_EQ(counted.size() + other.size(), static_cast<std::size_t>(kPicturePoints));
    for (const PlotPoint& q : counted) EXPECT_LT(q.y, q.x * q.x);
    for (const PlotPoint& q : other) EXPECT_GE(q.y, q.x * q.x);
    // The box: [0; 1] × [0; the largest f on the grid], whose last node is B itself: f(1) = 1.
    ExpectPoints(Series(picture, "Прямокутник випробувань").points, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0);
}

TEST(IntegralPictureTest, MonteCarloDrawsThePointsItsTableCounts) {
    // rnd in f draws while the grid measures the box as well: the points drawn are still the ones the method
    // threw after it, so with all 500 drawn the dots between the curve and the axis are the table's K.
    // f = x² ≥ 0 on [0; 1]: no point counts −1.
    const char* formula = "x*x+0*rnd";
    Picture picture;
    StepTables steps;
    const std::uint32_t saved = RandomSeed;
    {
        const PictureScope scope(&picture);
        const trace::ListenerScope listening(&steps);
        CapturedLines lines;
        UseFormula(formula);
        RandomSeed = 12345;
        RunQuadrature({formula, "0", "1", 4, "0", {.maxIterations = "500"}, ""});
    }
    // The first point by hand: the grid evaluates f (one draw each) at its 5001 nodes and again at every new
    // maximum (each node but x = 0); the box is [0; 1] × [0; 1], so the point is the next two draws as they are.
    RandomSeed = 12345;
    for (int draw = 0; draw < 5001 + 5000; ++draw) RandomReal();
    const double x0 = RandomReal(), y0 = RandomReal();
    RandomSeed = saved;
    ASSERT_FALSE(steps.Tables().empty());
    const StepTable& box = steps.Tables().back();
    ASSERT_EQ(box.rows.size(), 10u);
    EXPECT_EQ(box.rows[7].cells[1].Number(), 0);
    const auto& counted = Series(picture, "Точки між кривою і віссю").points;
    EXPECT_EQ(static_cast<double>(counted.size()), static_cast<double>(box.rows[6].cells[1].Number()));
    EXPECT_EQ(counted.size() + Series(picture, "Інші точки").points.size(), 500u);
    for (const PlotPoint& q : counted) EXPECT_LT(q.y, q.x * q.x);
    const auto& first = y0 < x0 * x0 ? counted : Series(picture, "Інші точки").points;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), (PlotPoint{x0, y0}));
}

LinearSystemsInput System(int method, const std::vector<std::vector<std::string>>& rows) {
    LinearSystemsInput input;
    input.method = method;
    const int n = static_cast<int>(rows.size());
    BuildSystemGrid(input.grid, std::to_string(n), std::to_string(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n; ++j) input.grid.SetCell(j + 1, i + 1, rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    return input;
}

TEST(LinearPictureTest, TwoUnknownsDrawTheirLinesAndTheIteratesPath) {
    // 4x1 + x2 = 5, x1 + 3x2 = 4: the solution (1; 1).
    const int seidel = LinearSystemsMethodAt("seidel");
    for (int method : {LinearSystemsMethodAt("gauss"), seidel}) {
        SCOPED_TRACE(method);
        const Picture p = PictureOf("x", [=] { RunLinearSystems(System(method, {{"4", "1", "5"}, {"1", "3", "4"}})); });
        const double rows[2][3] = {{4, 1, 5}, {1, 3, 4}};
        for (int i = 0; i < 2; ++i) {
            const PlotSeries* line = nullptr;
            for (const PlotSeries& s : p.series)
                if (s.name.rfind("Рівняння " + std::to_string(i + 1), 0) == 0) line = &s;
            ASSERT_NE(line, nullptr);
            ASSERT_EQ(line->points.size(), 2u);
            for (const PlotPoint& end : line->points)
                EXPECT_NEAR(rows[i][0] * end.x + rows[i][1] * end.y, rows[i][2], 1e-12);
        }
        ExpectPoints(Series(p, "Розв'язок").points, {{1, 1}}, 1e-4);
        if (method == seidel) {
            // Seidel from the right-hand side (5; 4): x1 = (5 − 4)/4 = 1/4, then x2 = (4 − 1/4)/3 = 5/4.
            ExpectPoints(Series(p, "Наближення").points, {{5, 4}, {0.25, 1.25}}, 1e-15);
        } else {
            EXPECT_EQ(p.Find("Наближення"), nullptr);
        }
    }
}

TEST(LinearPictureTest, LargerIterativeSystemDrawsTheChangePerSweepOnALogAxis) {
    const Picture p = PictureOf("x", [] {
        RunLinearSystems(System(LinearSystemsMethodAt("seidel"), {{"10", "1", "1", "12"}, {"2", "10", "1", "13"}, {"2", "2", "10", "14"}}));
    });
    EXPECT_TRUE(p.logY);
    const auto& changes = Series(p, "Найбільша зміна за ітерацію").points;
    ASSERT_GE(changes.size(), 3u);
    // From the right-hand side (12; 13; 14) the first sweep gives (−1.5; 0.2; 1.66): x1 moved the most.
    EXPECT_EQ(changes[0].x, 1);
    EXPECT_NEAR(changes[0].y, 13.5, 1e-13);
    EXPECT_LT(changes.back().y, changes[0].y);
    EXPECT_LE(changes.back().y, SystemEps);
}

// A long iteration keeps for its picture the very sweeps the picture would keep of its step table: the start,
// every s-th sweep and the last, with the same numbers.
TEST(LinearPictureTest, KeptSweepsAreTheThinnedStepRows) {
    // x = Cx + d with C = (0 0.9995; 0.9995 0): simple iteration creeps to (2000; 2000) in over 10⁴ sweeps.
    Vector2D A(3, 3);
    Vector1D B(3);
    A[1][1] = A[2][2] = 1;
    A[1][2] = A[2][1] = -0.9995;
    B[1] = B[2] = 1;
    Picture picture;
    const PictureScope scope(&picture);
    PictureSteps rows;
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    const SystemResult result = SystemSimpleIterationMethod({A, B, 2, {}, kMostLinePoints}, context);
    const auto table = rows.LastRows();
    ASSERT_GT(result.work, static_cast<std::int64_t>(4 * kMostLinePoints));
    ASSERT_EQ(result.sweeps.size(), table.size());
    EXPECT_LT(result.sweeps.size(), static_cast<std::size_t>(result.work) / 2);
    EXPECT_EQ(result.sweeps.back().k, result.work);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        const SweepRecord& sweep = result.sweeps[i];
        EXPECT_EQ(sweep.k, CellNumber(table[i], 0));
        EXPECT_EQ(sweep.x1, CellNumber(table[i], 1));
        EXPECT_EQ(sweep.x2, CellNumber(table[i], 2));
        if (i == 0) EXPECT_TRUE(std::isnan(sweep.change));
        else EXPECT_EQ(sweep.change, CellNumber(table[i], 3));
    }
}

TEST(PointPicturesTest, NodesQueriesAndTangents) {
    // y = x² at 0, 1, 2, 3: the polynomial is x² itself.
    {
        SCOPED_TRACE("interpolation");
        const Picture p = PictureOf("x", [] {
            InterpolationInput input;
            input.points = LabelledGridWithCells({{"0", "1", "2", "3"}, {"0", "1", "4", "9"}});
            input.queries = LabelledGridWithCells({{"1.5"}});
            input.method = 1;
            RunInterpolation(input);
        });
        ExpectPoints(Series(p, "Вузли таблиці").points, {{0, 0}, {1, 1}, {2, 4}, {3, 9}}, 0);
        ExpectPoints(Series(p, "Шукані точки").points, {{1.5, 2.25}}, 1e-15);
        for (const PlotPoint& q : Series(p, "Інтерполяційний многочлен").points) EXPECT_NEAR(q.y, q.x * q.x, 1e-12);
        // A tenth beyond the nodes on either side.
        EXPECT_NEAR(Series(p, "Інтерполяційний многочлен").points.front().x, -0.3, 1e-15);
    }
    {
        SCOPED_TRACE("derivative");
        const Picture p = PictureOf("x", [] {
            DifferentiationInput input;
            input.points = LabelledGridWithCells({{"0", "1", "2", "3"}, {"0", "1", "4", "9"}});
            input.queries = LabelledGridWithCells({{"1"}});
            RunDifferentiation(input);
        });
        // The tangent at (1; 1) with slope 2, half of a sixth of [0; 3] each way.
        ExpectPoints(Series(p, "Дотичні").points, {{0.5, 0}, {1.5, 2}}, 1e-12);
        ExpectPoints(Series(p, "Точки дотику").points, {{1, 1}}, 1e-15);
    }
}

TEST(DiffequaPictureTest, EulersBrokenLineAndALongMarchThinned) {
    // y′ = y, y(0) = 1, h = 1/4: y_k = (5/4)^k, exact in binary.
    const Picture p = PictureOf("y", [] {
        OdeInput input{"y", "0", "1", 0, "1"};
        input.parameters.step = "0.25";
        RunOde(input);
    });
    ExpectPoints(Series(p, "Ламана (xₖ; yₖ)").points,
                 {{0, 1}, {0.25, 1.25}, {0.5, 1.5625}, {0.75, 1.953125}, {1, 2.44140625}}, 0);
    EXPECT_EQ(Series(p, "y(B)").points, (std::vector<PlotPoint>{{1, 2.44140625}}));

    // With the exact solution 2^(4x) (a curve, exact in binary at x = k/4): its curve from (0; 1) to (1; 16),
    // and the error at B in a note; the equation's own formula is back for the run's lines.
    const Picture exact = PictureOf("y", [] {
        OdeInput input{"y", "0", "1", 0, "1"};
        input.parameters.step = "0.25";
        input.exactSolution = "2^(4*x)";
        RunOde(input);
        EXPECT_EQ(FormulaValueXY(0, 3), 3);
    });
    const auto& curve = Series(exact, "Точний розв'язок").points;
    ASSERT_GE(curve.size(), 2u);
    EXPECT_EQ(curve.front(), (PlotPoint{0, 1}));
    EXPECT_EQ(curve.back(), (PlotPoint{1, 16}));
    ASSERT_FALSE(exact.notes.empty());
    EXPECT_NE(exact.notes.back().find("= -13.56"), std::string::npos) << exact.notes.back();  // 2.44140625 − 16

    // 100000 Runge-Kutta steps: a few thousand points, the first and the last among them, x increasing.
    const Picture many = PictureOf("y", [] {
        OdeInput input{"y", "0", "1", 1, "1"};
        input.parameters.step = "0.00001";
        RunOde(input);
    });
    const auto& line = Series(many, "Ламана (xₖ; yₖ)").points;
    EXPECT_LE(line.size(), 2 * kMostLinePoints + 1);
    EXPECT_GE(line.size(), kMostLinePoints);
    EXPECT_EQ(line.front(), (PlotPoint{0, 1}));
    EXPECT_EQ(line.back().x, 1);
    EXPECT_NEAR(line.back().y, std::exp(1.0), 1e-9);
    for (std::size_t i = 1; i < line.size(); ++i) ASSERT_LT(line[i - 1].x, line[i].x);
}

TEST(PictureStepsTest, ForwardsEveryRowAndKeepsTheEnds) {
    StepTables shown;
    const trace::ListenerScope listening(&shown);
    Picture picture;
    const PictureScope collecting(&picture);
    PictureSteps steps;
    constexpr int kRows = 10001;
    trace::BeginTable("t", {"k"});
    for (int k = 0; k < kRows; ++k) trace::Row({k});
    // The "Кроки" listener still saw every row.
    EXPECT_EQ(shown.Tables().at(0).AllRows(), kRows);
    const auto rows = steps.LastRows();
    EXPECT_LT(rows.size(), 2 * kMostLinePoints + 1);
    EXPECT_EQ(CellNumber(rows.front(), 0), 0);
    EXPECT_EQ(CellNumber(rows.back(), 0), kRows - 1);
}

TEST(PictureStepsTest, NothingBoundWithoutACollector) {
    PictureSteps steps;
    EXPECT_FALSE(trace::Tracing());
}

TEST(LineprogPictureTest, RegionVerticesLevelLineAndOptimum) {
    // Z = 2x1 + 3x2 → max over x1 + 2x2 ≤ 8, 3x1 + 2x2 ≤ 12, x1 ≤ 3: the optimum (2; 3), Z = 13.
    const auto graph = LinearProgrammingGraph(LinearProgrammingExample());
    ASSERT_TRUE(graph);
    const Picture p = LineprogPlot(*graph);
    EXPECT_EQ(Series(p, "Допустима область").points.size(), graph->graph.shaded.size());
    EXPECT_EQ(Series(p, "Оптимум").points, (std::vector<PlotPoint>{{2, 3}}));
    EXPECT_EQ(Series(p, "Вершини").points.size(), graph->graph.vertices.size());
    EXPECT_EQ(Series(p, "Межі обмежень").points.size(), 2 * graph->graph.lines.size());
    // The level line 2x1 + 3x2 = 13 and the arrow along (2; 3) from the optimum.
    for (const PlotPoint& end : Series(p, "Лінія рівня " + graph->levelLabel).points)
        EXPECT_NEAR(2 * end.x + 3 * end.y, 13, 1e-9);
    const auto& arrow = Series(p, "Напрям зростання Z").points;
    ASSERT_EQ(arrow.size(), 2u);
    EXPECT_EQ(arrow[0], (PlotPoint{2, 3}));
    EXPECT_NEAR((arrow[1].y - 3) / (arrow[1].x - 2), 1.5, 1e-12);
    EXPECT_TRUE(p.equalScales);  // the region's true shape
    // Every vertex's label is drawn.
    for (const std::string& label : graph->vertexLabels) {
        bool found = false;
        for (const PlotLabel& l : p.labels) found = found || l.text == label;
        EXPECT_TRUE(found) << label;
    }
}

// The legend goes to the first corner of top left, top right, bottom left, bottom right that nothing drawn
// enters, and under the drawing when each is taken. The box is [0; 10] × [0; 10], the legend 3 × 2 of it.
TEST(LegendPlaceTest, FirstCornerNothingEnters) {
    const Picture::Box box{0, 10, 0, 10};
    struct Case {
        const char* what;
        std::function<void(Picture&)> draw;
        LegendPlace expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Picture&) {}, LegendPlace::TopLeft},
        // y = x passes the top left box [0; 3] × [8; 10] by; y = 10 − x goes through it at (1; 9).
        {"rising line", [](Picture& p) { p.Add("a", PlotRole::Function, PlotShape::Line, {{0, 0}, {10, 10}}); },
         LegendPlace::TopLeft},
        {"falling line", [](Picture& p) { p.Add("a", PlotRole::Function, PlotShape::Line, {{0, 10}, {10, 0}}); },
         LegendPlace::TopRight},
        // A segment whose ends lie outside the corner but which crosses it: (−1; 9) to (4; 9).
        {"segment across",
         [](Picture& p) { p.Add("", PlotRole::Method, PlotShape::Segments, {{-1, 9}, {4, 9}, {5, 5}, {6, 5}}); },
         LegendPlace::TopRight},
        // The gap a break leaves is no segment: the line jumps from (1; 1) to (1; 10.5) over the corner.
        {"break",
         [](Picture& p) { p.Add("a", PlotRole::Function, PlotShape::Line, {{1, 1}, kPlotBreak, {1, 10.5}}); },
         LegendPlace::TopLeft},
        {"label", [](Picture& p) { p.labels.push_back({{1, 9}, "x* ≈ 1"}); }, LegendPlace::TopRight},
        // A dot in each top corner: the legend goes to the bottom left.
        {"dots", [](Picture& p) { p.Add("", PlotRole::Node, PlotShape::Dots, {{1, 9}, {9, 9}}); }, LegendPlace::BottomLeft},
        // A region over the whole box: its edges lie outside every corner, its inside covers them all.
        {"filled region",
         [](Picture& p) { p.Add("", PlotRole::Region, PlotShape::Polygons, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}); },
         LegendPlace::Outside},
        {"region bottom right",
         [](Picture& p) { p.Add("", PlotRole::Region, PlotShape::Polygons, {{0, 0}, {10, 0}, {10, 10}}); },
         LegendPlace::TopLeft},
    };
    for (const Case& c : cases) {
        Picture p;
        c.draw(p);
        EXPECT_EQ(QuietLegendPlace(p, box, 0.3, 0.2), c.expected) << c.what;
    }
    // A label in the right part of the drawing is written leftwards from its point: its text, 12 characters
    // of 0.07 of the width each, reaches the top left corner too, so only the bottom ones are free.
    {
        Picture p;
        p.Add("", PlotRole::Function, PlotShape::Line, {{0, 5}, {10, 5}});
        p.labels.push_back({{9.5, 9}, "y(B) ≈ 328.3"});
        EXPECT_EQ(QuietLegendPlace(p, box, 0.3, 0.2), LegendPlace::TopLeft);  // the text not counted
        EXPECT_EQ(QuietLegendPlace(p, box, 0.3, 0.2, 0.07), LegendPlace::BottomLeft);
    }
    // On a logarithmic axis the shares are of decades: over [1; 10⁴] the top fifth is [10^3.2; 10⁴], which
    // a point at 2000 (10^3.3) enters and one at 1000 does not.
    for (const auto& [y, expected] : {std::pair{2000.0, LegendPlace::TopRight}, std::pair{1000.0, LegendPlace::TopLeft}}) {
        Picture p;
        p.logY = true;
        p.Add("", PlotRole::Method, PlotShape::Dots, {{1, y}});
        EXPECT_EQ(QuietLegendPlace(p, {0, 10, 1, 1e4}, 0.3, 0.2), expected) << y;
    }
}

}  // namespace
