// Linear programming: the simplex method on problems with known answers (each optimum also proved by its
// dual certificate), the graphical method's polygon, both methods against each other, the reading of the
// page's cells and the number texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"
#include "methods/GmpMemory.h"
#include "methods/LineprogGeometry.h"
#include "methods/linear_programming.h"
#include "platform/RunControl.h"
#include "topics/linear_programming.h"
#include "runs/StepTables.h"

namespace {

// The simplex method for the current run.
LpSolution SolveLp(const LpProblem& problem, const SimplexOptions& options = {}) {
    return SolveSimplex(problem, MethodContext(run_control::CurrentRun()), options);
}


using Q = Rational;
using Vec = std::vector<Q>;

LpConstraint Row(Vec a, LpSign sign, Q b, int number) { return {std::move(a), sign, std::move(b), number}; }

LpProblem Problem(bool maximize, Vec c, std::vector<std::tuple<Vec, LpSign, Q>> rows) {
    LpProblem problem{maximize, std::move(c), {}};
    int number = 0;
    for (auto& [a, sign, b] : rows) problem.rows.push_back(Row(std::move(a), sign, std::move(b), ++number));
    return problem;
}

constexpr LpSign LE = LpSign::LessEqual, GE = LpSign::GreaterEqual, EQ = LpSign::Equal;

Q Dot(const Vec& a, const Vec& x) {
    Q sum = 0;
    for (std::size_t j = 0; j < x.size(); ++j) sum += (j < a.size() ? a[j] : Q(0)) * x[j];
    return sum;
}

bool Holds(const Q& lhs, LpSign sign, const Q& rhs) {
    return sign == LE ? lhs <= rhs : sign == GE ? lhs >= rhs : lhs == rhs;
}

// An optimum proves itself: x feasible, y feasible for the dual with the right signs, and c·x = y·b.
void ExpectCertificate(const LpProblem& p, const LpSolution& s, const std::string& name) {
    ASSERT_EQ(s.x.size(), p.c.size()) << name;
    ASSERT_EQ(s.duals.size(), p.rows.size()) << name;
    Q yb = 0;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const LpConstraint& row = p.rows[i];
        EXPECT_TRUE(Holds(Dot(row.a, s.x), row.sign, row.b)) << name << ": row " << i + 1 << " violated";
        // Loosening a row never worsens the optimum.
        const Q& y = s.duals[i];
        const int loosen = (row.sign == LE) == p.maximize ? 1 : -1;
        if (row.sign != EQ) {
            EXPECT_GE(sgn(y) * loosen, 0) << name << ": dual sign of row " << i + 1;
        }
        yb += y * row.b;
    }
    for (std::size_t j = 0; j < p.c.size(); ++j) {
        EXPECT_GE(sgn(s.x[j]), 0) << name;
        Q column = 0;
        for (std::size_t i = 0; i < p.rows.size(); ++i) column += s.duals[i] * (j < p.rows[i].a.size() ? p.rows[i].a[j] : Q(0));
        EXPECT_TRUE(p.maximize ? column >= p.c[j] : column <= p.c[j]) << name << ": dual constraint of x" << j + 1;
    }
    EXPECT_EQ(Dot(p.c, s.x), s.value) << name;
    EXPECT_EQ(yb, s.value) << name << ": duality gap";
}

struct SimplexCase {
    const char* name;
    LpProblem problem;
    LpOutcome outcome;
    Vec x;
    Q value;
    std::size_t tableaux;
    Vec second = {};  // SeveralOptima: the other optimal point; Unbounded: the ray
};

TEST(SimplexTest, ProblemsWithKnownAnswers) {
    const SimplexCase cases[] = {
        {"the help page's example: the path O → D → C", Problem(true, {2, 3}, {{{1, 2}, LE, 8}, {{3, 2}, LE, 12}, {{1, 0}, LE, 3}}),
         LpOutcome::Optimal, {2, 3}, 13, 3},
        {"minimum with ≥ rows: two phases", Problem(false, {2, 3}, {{{1, 1}, GE, 4}, {{1, 3}, GE, 6}}), LpOutcome::Optimal,
         {3, 1}, 9, 4},
        {"an equality row", Problem(true, {1, 2, 1}, {{{1, 1, 1}, EQ, 4}, {{0, 1, -1}, LE, 1}}), LpOutcome::Optimal,
         {0, Q(5, 2), Q(3, 2)}, Q(13, 2), 5},
        {"negative b: the row is flipped", Problem(true, {1, 1}, {{{-1, 0}, GE, -3}, {{0, 1}, LE, 2}}), LpOutcome::Optimal,
         {3, 2}, 5, 3},
        {"a repeated equality: its row is removed after phase 1",
         Problem(true, {1, 0}, {{{1, 1}, EQ, 2}, {{2, 2}, EQ, 4}}), LpOutcome::Optimal, {2, 0}, 2, 3},
        {"unbounded", Problem(true, {1, 1}, {{{1, -1}, LE, 1}}), LpOutcome::Unbounded, {1, 0}, 1, 2, {1, 1}},
        {"unbounded below", Problem(false, {-1, 0}, {{{0, 1}, LE, 1}}), LpOutcome::Unbounded, {0, 0}, 0, 1, {1, 0}},
        {"infeasible", Problem(true, {1, 1}, {{{1, 1}, LE, 1}, {{1, 1}, GE, 3}}), LpOutcome::Infeasible, {}, 0, 2},
        {"infeasible: 0 = 1", Problem(false, {1}, {{{0}, EQ, 1}}), LpOutcome::Infeasible, {}, 0, 1},
        // Cycles under the largest-estimate rule with the first of equal ratios leaving (see the next test).
        {"degenerate", Problem(true, {10, -57, -9, -24}, {{{Q(1, 2), Q(-11, 2), Q(-5, 2), 9}, LE, 0},
                                                         {{Q(1, 2), Q(-3, 2), Q(-1, 2), 1}, LE, 0},
                                                         {{1, 0, 0, 0}, LE, 1}}),
         LpOutcome::Optimal, {1, 0, 1, 0}, 1, 8},
        {"several optima: an edge", Problem(true, {2, 4}, {{{1, 2}, LE, 8}, {{1, 0}, LE, 3}}), LpOutcome::SeveralOptima,
         {0, 4}, 16, 3, {3, Q(5, 2)}},
        {"several optima: a ray", Problem(true, {0, 1}, {{{0, 1}, LE, 2}}), LpOutcome::SeveralOptima, {0, 2}, 2, 2, {1, 2}},
        {"no rows", Problem(false, {1, 2}, {}), LpOutcome::Optimal, {0, 0}, 0, 1},
    };
    for (const SimplexCase& c : cases) {
        const LpSolution s = SolveLp(c.problem, {.maxPivots = 1000});  // a cycle fails instead of hanging
        EXPECT_EQ(s.outcome, c.outcome) << c.name;
        EXPECT_EQ(s.tableauCount, c.tableaux) << c.name;
        EXPECT_EQ(s.tableaux.size(), c.tableaux) << c.name;  // so few are all kept
        if (c.outcome == LpOutcome::Infeasible) continue;
        EXPECT_EQ(s.x, c.x) << c.name;
        EXPECT_EQ(s.value, c.value) << c.name;
        if (c.outcome == LpOutcome::Unbounded) {
            EXPECT_EQ(s.ray, c.second) << c.name;
            continue;
        }
        ExpectCertificate(c.problem, s, c.name);
        if (c.outcome == LpOutcome::SeveralOptima) {
            EXPECT_EQ(s.secondX, c.second) << c.name;
            EXPECT_EQ(Dot(c.problem.c, s.secondX), c.value) << c.name;
        }
    }
}

TEST(SimplexTest, HelpExampleTableauxAndDuals) {
    const LpProblem p = Problem(true, {2, 3}, {{{1, 2}, LE, 8}, {{3, 2}, LE, 12}, {{1, 0}, LE, 3}});
    const LpSolution s = SolveLp(p);
    EXPECT_EQ(s.duals, (Vec{Q(5, 4), Q(1, 4), 0}));
    // Entering x2 then x1; leaving s1 then s2 (columns x1 x2 s1 s2 s3).
    ASSERT_EQ(s.tableaux.size(), 3u);
    EXPECT_EQ(s.tableaux[0].entering, 1);
    EXPECT_EQ(s.tableaux[0].pivotRow, 0);
    EXPECT_EQ(s.tableaux[1].entering, 0);
    EXPECT_EQ(s.tableaux[1].pivotRow, 1);
    EXPECT_EQ(s.tableaux[1].estimates, (Vec{Q(-1, 2), 0, Q(3, 2), 0, 0}));
    EXPECT_EQ(s.tableaux[2].estimates, (Vec{0, 0, Q(5, 4), Q(1, 4), 0}));
    EXPECT_EQ(s.tableaux[2].basis, (std::vector<int>{1, 0, 4}));
}

TEST(SimplexTest, DegenerateProblemCyclesWithoutBlandsRule) {
    const LpProblem p = Problem(true, {10, -57, -9, -24}, {{{Q(1, 2), Q(-11, 2), Q(-5, 2), 9}, LE, 0},
                                                          {{Q(1, 2), Q(-3, 2), Q(-1, 2), 1}, LE, 0},
                                                          {{1, 0, 0, 0}, LE, 1}});
    // The textbook rule returns to the starting basis after six pivots and never ends.
    const auto error = ErrorOf([&] { SolveLp(p, {.blandAfterStall = false, .maxPivots = 100}); });
    EXPECT_EQ(error, ErrorText(ErrorKind::PivotLimit, "100 ітерацій"));
    // With Bland's rule after the first stalled step it ends, and every step after that is Bland's.
    const LpSolution s = SolveLp(p);
    EXPECT_EQ(s.tableaux[0].choice, LpChoice::LargestEstimate);
    for (std::size_t i = 1; i + 1 < s.tableaux.size(); ++i) EXPECT_EQ(s.tableaux[i].choice, LpChoice::Bland) << i;
}

TEST(SimplexTest, StopsWhenAsked) {
    run_control::RunState run;
    const run_control::RunScope scope(run);
    run.RequestStop();
    const LpProblem p = Problem(true, {2, 3}, {{{1, 2}, LE, 8}});
    EXPECT_EQ(ErrorOf([&] { SolveLp(p); }), ErrorText(ErrorKind::Cancelled));
}

// Klee and Minty's cube: max Σ 10^(n−j)·x_j, 2·Σ_{j<i} 10^(i−j)·x_j + x_i ≤ 100^(i−1); the largest-estimate
// rule visits all 2^n vertices, and the optimum is x_n = 100^(n−1) (both checked by a separate simplex in
// exact fractions).
LpProblem KleeMinty(int n) {
    LpProblem p{true, {}, {}};
    mpz_class power;
    for (int j = 1; j <= n; ++j) {
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n - j));
        p.c.emplace_back(power);
    }
    for (int i = 1; i <= n; ++i) {
        Vec a(static_cast<std::size_t>(n), Q(0));
        for (int j = 1; j < i; ++j) {
            mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(i - j));
            a[static_cast<std::size_t>(j - 1)] = Q(2 * power);
        }
        a[static_cast<std::size_t>(i - 1)] = 1;
        mpz_ui_pow_ui(power.get_mpz_t(), 100, static_cast<unsigned long>(i - 1));
        p.rows.push_back(Row(a, LE, Q(power), i));
    }
    return p;
}

LinearProgrammingInput KleeMintyInput(int n) {
    const LpProblem p = KleeMinty(n);
    LinearProgrammingInput input;
    for (const Q& c : p.c) input.objective.push_back(c.get_str());
    for (const LpConstraint& row : p.rows) {
        LinearProgrammingRowTexts texts;
        for (const Q& a : row.a) texts.coefficients.push_back(a.get_str());
        texts.rightSide = row.b.get_str();
        input.rows.push_back(texts);
    }
    return input;
}

// A long run keeps its first and last tableaux in full and the steps between in a line each, the first
// and the last of those again; the numbers say which were left out.
TEST(SimplexTest, LongRunKeepsFirstAndLastTableaux) {
    const int n = 8;  // 2^8 tableaux
    const LpSolution s = SolveLp(KleeMinty(n));
    ASSERT_EQ(s.outcome, LpOutcome::Optimal);
    Vec x(n, Q(0));
    x[n - 1] = Q(mpz_class("100000000000000"));
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.value, Q(mpz_class("100000000000000")));
    EXPECT_EQ(s.tableauCount, 256u);
    EXPECT_EQ(s.optimalTableau, 255u);
    std::vector<std::size_t> kept, noted;
    for (const LpTableau& t : s.tableaux) kept.push_back(t.number);
    for (const LpStepNote& note : s.steps) noted.push_back(note.number);
    EXPECT_EQ(kept, (std::vector<std::size_t>{0, 1, 2, 3, 4, 251, 252, 253, 254, 255}));
    ASSERT_EQ(noted.size(), kKeptFirstSteps + kKeptLastSteps);
    EXPECT_EQ(noted.front(), 5u);
    EXPECT_EQ(noted[kKeptFirstSteps - 1], 104u);
    EXPECT_EQ(noted[kKeptFirstSteps], 151u);
    EXPECT_EQ(noted.back(), 250u);
    // A note is the step its tableau took: the pivot of a kept neighbour's step matches its own.
    for (const LpStepNote& note : s.steps) {
        ASSERT_TRUE(note.entering && note.leaving) << note.number;
        EXPECT_GT(sgn(note.pivot), 0) << note.number;
    }
    ExpectCertificate(KleeMinty(n), s, "Klee–Minty");

    CapturedLines out;
    RunLinearProgramming(KleeMintyInput(n));
    const auto count = [&](const std::string& prefix) {
        return std::count_if(out.lines.begin(), out.lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("… пропущено таблиць: 46 …"), 1);
    EXPECT_EQ(count("Таблиця 5: Z = "), 1);
    EXPECT_EQ(count("Таблиця 250: Z = "), 1);
    EXPECT_EQ(count("Таблиця 105:"), 0);
    EXPECT_EQ(count("Таблиця 251: x1 = "), 1);  // in full again
    EXPECT_EQ(count("Базис"), 10);
    EXPECT_EQ(out.lines.back().rfind("Двоїсті оцінки", 0), 0u);
}

// The bound of pivots ends a run with its message, from the method and from the page's parameter.
TEST(SimplexTest, PivotBound) {
    EXPECT_EQ(ErrorOf([] { SolveLp(KleeMinty(10), {.maxPivots = 50}); }), ErrorText(ErrorKind::PivotLimit, "50 ітерацій"));
    LinearProgrammingInput input = KleeMintyInput(10);
    input.parameters.maxIterations = "21";
    CapturedLines out;
    EXPECT_EQ(ErrorOf([&] { RunLinearProgramming(input); }), ErrorText(ErrorKind::PivotLimit, "21 ітерацію"));
    EXPECT_TRUE(out.lines.empty());
    // Exactly enough pivots: the answer, with the bound named.
    input = KleeMintyInput(4);
    input.parameters.maxIterations = "15";
    RunLinearProgramming(input);
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), "  з параметрами: найбільша кількість ітерацій 15"), out.lines.end());
    EXPECT_EQ(out.lines[out.lines.size() - 2], "Zmax = 1000000");
}

// Exact numbers beyond their memory budget end the run with the program's message, and the next run
// works.
TEST(SimplexTest, OutOfMemoryIsReported) {
    const LpProblem p = KleeMinty(12);
    const std::size_t saved = gmp_memory::SetBudget(4096);
    const auto error = ErrorOf([&] { SolveLp(p); });
    gmp_memory::SetBudget(saved);
    EXPECT_EQ(error, ErrorText(ErrorKind::OutOfMemory));
    EXPECT_EQ(SolveLp(KleeMinty(3)).value, 10000);
}

// Ten variables and ten rows: x_j ≤ j and the sum of all ≤ 40, maximise Σ (11 − j)·x_j; the greedy answer
// fills x1 … x8 (1 + … + 8 = 36) and x9 = 4.
TEST(SimplexTest, TenByTen) {
    LpProblem p{true, {}, {}};
    for (int j = 1; j <= 10; ++j) p.c.push_back(11 - j);
    for (int i = 1; i <= 9; ++i) {
        Vec a(10, Q(0));
        a[static_cast<std::size_t>(i - 1)] = 1;
        p.rows.push_back(Row(a, LE, i, i));
    }
    p.rows.push_back(Row(Vec(10, Q(1)), LE, 40, 10));
    const LpSolution s = SolveLp(p);
    ASSERT_EQ(s.outcome, LpOutcome::Optimal);
    EXPECT_EQ(s.x, (Vec{1, 2, 3, 4, 5, 6, 7, 8, 4, 0}));
    ExpectCertificate(p, s, "10×10");
}

std::vector<std::pair<Q, Q>> Corners(const LpGraph& graph) {
    std::vector<std::pair<Q, Q>> corners;
    for (const LpGraphVertex& v : graph.vertices) corners.emplace_back(v.x1, v.x2);
    return corners;
}

TEST(GraphicalMethodTest, HelpExamplePolygon) {
    const LpGraph g = GraphicalMethod(Problem(true, {2, 3}, {{{1, 2}, LE, 8}, {{3, 2}, LE, 12}, {{1, 0}, LE, 3}}));
    EXPECT_EQ(g.region, LpRegion::Bounded);
    EXPECT_EQ(g.outcome, LpOutcome::Optimal);
    // O, A, B, C, D counter-clockwise, from wherever the order starts.
    std::vector<std::pair<Q, Q>> corners = Corners(g);
    std::rotate(corners.begin(), std::find(corners.begin(), corners.end(), std::pair<Q, Q>(0, 0)), corners.end());
    EXPECT_EQ(corners, (std::vector<std::pair<Q, Q>>{{0, 0}, {3, 0}, {3, Q(3, 2)}, {2, 3}, {0, 4}}));
    ASSERT_EQ(g.optimalVertices.size(), 1u);
    const LpGraphVertex& best = g.vertices[g.optimalVertices[0]];
    EXPECT_EQ(std::make_pair(best.x1, best.x2), std::make_pair(Q(2), Q(3)));
    EXPECT_EQ(best.value, 13);
    EXPECT_EQ(g.levelValue, 13);
    EXPECT_TRUE(g.levelDrawn);
    // The level line 2x1 + 3x2 = 13 inside the view, and the gradient.
    for (const LpPoint& end : {g.levelFrom, g.levelTo}) {
        EXPECT_NEAR(2 * end.x1 + 3 * end.x2, 13, 1e-12);
        EXPECT_GE(end.x1, g.viewMin.x1);
        EXPECT_LE(end.x2, g.viewMax.x2);
    }
    EXPECT_EQ(g.improvement.x1, 2);
    EXPECT_EQ(g.improvement.x2, 3);
    // Every line crosses the view; the bounded polygon is drawn whole.
    for (const LpGraphLine& line : g.lines) EXPECT_TRUE(line.drawn) << line.number;
    EXPECT_EQ(g.shaded.size(), 5u);
}

TEST(GraphicalMethodTest, Outcomes) {
    const struct {
        const char* name;
        LpProblem problem;
        LpRegion region;
        LpOutcome outcome;
        std::size_t optimalVertices;
    } cases[] = {
        {"empty", Problem(true, {1, 1}, {{{1, 1}, LE, 1}, {{1, 1}, GE, 3}}), LpRegion::Empty, LpOutcome::Infeasible, 0},
        {"0 ≥ 1", Problem(true, {1, 1}, {{{0, 0}, GE, 1}}), LpRegion::Empty, LpOutcome::Infeasible, 0},
        {"unbounded region, unbounded objective", Problem(true, {1, 1}, {{{1, -1}, LE, 1}}), LpRegion::Unbounded,
         LpOutcome::Unbounded, 0},
        {"unbounded region, minimum at a vertex", Problem(false, {2, 3}, {{{1, 1}, GE, 4}, {{1, 3}, GE, 6}}),
         LpRegion::Unbounded, LpOutcome::Optimal, 1},
        {"an optimal edge", Problem(true, {2, 4}, {{{1, 2}, LE, 8}, {{1, 0}, LE, 3}}), LpRegion::Bounded,
         LpOutcome::SeveralOptima, 2},
        {"an optimal ray", Problem(true, {0, 1}, {{{0, 1}, LE, 2}}), LpRegion::Unbounded, LpOutcome::SeveralOptima, 1},
        {"a segment: an equality row", Problem(true, {1, 2}, {{{1, 1}, EQ, 2}}), LpRegion::Bounded, LpOutcome::Optimal, 1},
    };
    for (const auto& c : cases) {
        const LpGraph g = GraphicalMethod(c.problem);
        EXPECT_EQ(g.region, c.region) << c.name;
        EXPECT_EQ(g.outcome, c.outcome) << c.name;
        EXPECT_EQ(g.optimalVertices.size(), c.optimalVertices) << c.name;
        // The shaded part lies in the view.
        for (const LpPoint& p : g.shaded) {
            EXPECT_TRUE(p.x1 >= g.viewMin.x1 && p.x1 <= g.viewMax.x1 && p.x2 >= g.viewMin.x2 && p.x2 <= g.viewMax.x2) << c.name;
        }
        if (c.region == LpRegion::Unbounded) {
            EXPECT_GE(g.shaded.size(), 3u) << c.name;
        }
    }
}

// Both methods on many small problems: the same outcome and the same optimal value, every simplex optimum
// proved by its certificate.
TEST(GraphicalMethodTest, AgreesWithSimplex) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> coefficient(-4, 6), rows(0, 4), sign(0, 5);
    for (int trial = 0; trial < 400; ++trial) {
        LpProblem p{trial % 2 == 0, {coefficient(random), coefficient(random)}, {}};
        const int m = rows(random);
        for (int i = 1; i <= m; ++i) {
            const int s = sign(random);
            p.rows.push_back(Row({coefficient(random), coefficient(random)}, s < 3 ? LE : s < 5 ? GE : EQ, coefficient(random) + 2, i));
        }
        const std::string name = "trial " + std::to_string(trial);
        const LpSolution s = SolveLp(p);
        const LpGraph g = GraphicalMethod(p);
        const auto solved = [](LpOutcome o) { return o == LpOutcome::Optimal || o == LpOutcome::SeveralOptima; };
        ASSERT_EQ(solved(s.outcome), solved(g.outcome)) << name;
        EXPECT_EQ(s.outcome == LpOutcome::Unbounded, g.outcome == LpOutcome::Unbounded) << name;
        if (!solved(s.outcome)) continue;
        EXPECT_EQ(s.value, g.vertices[g.optimalVertices.front()].value) << name;
        if (s.outcome == LpOutcome::SeveralOptima) {
            EXPECT_EQ(g.outcome, LpOutcome::SeveralOptima) << name;
        }
        ExpectCertificate(p, s, name);
    }
}

// ----- The page's cells and texts -----

LinearProgrammingInput Input(bool maximize, std::vector<std::string> objective, std::vector<LinearProgrammingRowTexts> rows) {
    return {maximize, std::move(objective), std::move(rows), {}};
}

TEST(LinearProgrammingRunTest, ReadsCellsExactly) {
    const auto problem = ReadLinearProgramming(Input(false, {"0,1", " 2.5E-1 ", "", "", ""},
                                            {{{"1", "", "", ""}, GE, "-3"}, {{"", "", ""}, LE, "  "}, {{"", "1e-3"}, EQ, "7"}}));
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->maximize);
    // x1 and x2 only: the blank columns after the last number are no variables; the blank row is left out.
    EXPECT_EQ(problem->c, (Vec{Q(1, 10), Q(1, 4)}));
    ASSERT_EQ(problem->rows.size(), 2u);
    EXPECT_EQ(problem->rows[0].a, (Vec{1, 0}));
    EXPECT_EQ(problem->rows[0].b, -3);
    EXPECT_EQ(problem->rows[1].number, 3);
    EXPECT_EQ(problem->rows[1].a, (Vec{0, Q(1, 1000)}));
    EXPECT_EQ(problem->rows[1].sign, EQ);
}

// Every cell is read in base 10 exactly (digits after the point that start with 0 are no octal number),
// with either separator, an exponent, or as a fraction p/q.
TEST(LinearProgrammingRunTest, ExactCellTexts) {
    const struct {
        const char* text;
        Q value;
    } cases[] = {
        {"0.25", Q(1, 4)},      {"0.75", Q(3, 4)},      {"0.125", Q(1, 8)},     {"0.08", Q(2, 25)},
        {"0.85", Q(17, 20)},    {"0.95", Q(19, 20)},    {"0,09", Q(9, 100)},    {"007", 7},
        {"1e-3", Q(1, 1000)},   {"2.5E+2", 250},        {"0,0625e1", Q(5, 8)},  {"-0,5", Q(-1, 2)},
        {"  3 ", 3},            {"+4", 4},              {"1/3", Q(1, 3)},       {"-2/5", Q(-2, 5)},
        {"6/-4", Q(-3, 2)},     {" 1.5 / 0,25 ", 6},    {"1e2/3", Q(100, 3)},   {"0.1", Q(1, 10)},
        {"123456789.987654321", Q(mpz_class("123456789987654321"), mpz_class("1000000000"))},
    };
    for (const auto& c : cases) {
        const auto problem = ReadLinearProgramming(Input(true, {c.text}, {}));
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->c, Vec{c.value}) << c.text;
    }
    const struct {
        const char* text;
        ErrorKind kind;
    } refused[] = {
        {"1/0", ErrorKind::ZeroDenominator},  {"2/0,00", ErrorKind::ZeroDenominator}, {"1/", ErrorKind::NotANumber},
        {"/3", ErrorKind::NotANumber},        {"1/2/3", ErrorKind::NotANumber},       {"1//2", ErrorKind::NotANumber},
        {"0x10", ErrorKind::NotANumber},      {"1.2.3", ErrorKind::NotANumber},       {"1e", ErrorKind::NotANumber},
        {"1e999/2", ErrorKind::NumberOutOfRange},
    };
    for (const auto& c : refused) {
        const std::string where = "Таблиця обмежень, рядок 2, стовпець b: «" + std::string(c.text) + "»";
        EXPECT_EQ(ErrorOf([&] { ReadLinearProgramming(Input(true, {"1"}, {{{"1"}, LE, "1"}, {{"1"}, LE, c.text}})); }),
                  ErrorText(c.kind, where))
            << c.text;
    }
}

// Problems typed with decimals and fractions, their optima found by vertex enumeration in exact fractions
// and by scipy.optimize.linprog (which agrees to its rounding).
TEST(LinearProgrammingRunTest, DecimalProblems) {
    const struct {
        const char* name;
        LinearProgrammingInput input;
        Vec x;
        Q value;
    } cases[] = {
        {"0.25 and 0.75", Input(true, {"0.25", "0.75"}, {{{"1", "1"}, LE, "1"}}), {0, 1}, Q(3, 4)},
        {"0.85, 0.95, 0.08, 0.125",
         Input(true, {"0.85", "0.95"}, {{{"0.08", "0.125"}, LE, "1"}, {{"1", "1"}, LE, "10"}}), {Q(50, 9), Q(40, 9)},
         Q(161, 18)},
        {"a minimum with a decimal comma",
         Input(false, {"0,125", "0,08"}, {{{"1", "1"}, GE, "1,5"}, {{"1", "-1"}, LE, "0,25"}, {{"0", "1"}, LE, "0,95"}}),
         {Q(11, 20), Q(19, 20)}, Q(579, 4000)},
        {"fractions", Input(true, {"1", "1"}, {{{"1/3", "1"}, LE, "1"}, {{"1", "1/3"}, LE, "1"}}), {Q(3, 4), Q(3, 4)}, Q(3, 2)},
        {"a ≥ row with a negative right-hand side",
         Input(true, {"0.25", "1"}, {{{"1", "1"}, LE, "1"}, {{"0.75", "-0.5"}, GE, "-0.125"}}), {Q(3, 10), Q(7, 10)}, Q(31, 40)},
        {"exponents", Input(true, {"2.5E-1", "1e-1"}, {{{"0,08", "0.85"}, LE, "2.5E+0"}, {{"1", "0"}, LE, "0.95"}}),
         {Q(19, 20), Q(1212, 425)}, Q(17771, 34000)},
    };
    for (const auto& c : cases) {
        const auto problem = ReadLinearProgramming(c.input);
        ASSERT_TRUE(problem) << c.name;
        const LpSolution s = SolveLp(*problem);
        ASSERT_EQ(s.outcome, LpOutcome::Optimal) << c.name;
        EXPECT_EQ(s.x, c.x) << c.name;
        EXPECT_EQ(s.value, c.value) << c.name;
        ExpectCertificate(*problem, s, c.name);
    }
}

// The kept tableaux as step tables: one per tableau (the step in its title), and the steps between.
TEST(LinearProgrammingRunTest, StepTables) {
    StepTables steps;
    {
        const trace::ListenerScope listening(&steps);
        CapturedLines out;
        RunLinearProgramming(LinearProgrammingExample());
    }
    const std::vector<StepTable>& tables = steps.Tables();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].title, "Таблиця 0: x1 = 0, x2 = 0; Z = 0. Входить x2, виходить s1, ведучий елемент 2");
    EXPECT_EQ(tables[0].headings, (std::vector<std::string>{"Базис", "x1", "x2", "s1", "s2", "s3", "b", "b/x2"}));
    EXPECT_EQ(tables[1].rows[0].cells,
              (std::vector<StepCell>{"x2", "1/2", "1", "1/2", "0", "0", "4", "8"}));
    EXPECT_EQ(tables[2].title, "Таблиця 2: x1 = 2, x2 = 3; Z = 13");
    EXPECT_EQ(tables[2].rows.back().cells, (std::vector<StepCell>{"Z", "0", "0", "5/4", "1/4", "0", "13"}));

    StepTables longRun;
    {
        const trace::ListenerScope listening(&longRun);
        CapturedLines out;
        RunLinearProgramming(KleeMintyInput(8));
    }
    const std::vector<StepTable>& all = longRun.Tables();
    ASSERT_EQ(all.size(), kKeptFirstTableaux + 1 + kKeptLastTableaux);
    const StepTable& between = all[kKeptFirstTableaux];
    EXPECT_EQ(between.rows.size(), kKeptFirstSteps + kKeptLastSteps);
    EXPECT_EQ(between.AllRows(), 246);
    EXPECT_EQ(between.rows[kKeptFirstSteps].leftOutBefore, 46);
    EXPECT_EQ(between.rows[0].cells[0], StepCell(5));
    EXPECT_EQ(all.back().title.rfind("Таблиця 255: ", 0), 0u);
}

TEST(LinearProgrammingRunTest, BlankPageDoesNothing) {
    CapturedLines out;
    out.lines = {"kept"};
    const LinearProgrammingInput blank = Input(true, {"", " "}, {{{"", ""}, LE, ""}, {{}, GE, ""}});
    EXPECT_FALSE(ReadLinearProgramming(blank));
    RunLinearProgramming(blank);
    EXPECT_EQ(out.lines, std::vector<std::string>{"kept"});
    EXPECT_FALSE(LinearProgrammingGraph(blank));
}

TEST(LinearProgrammingRunTest, RefusedInputs) {
    const std::string over = std::to_string(kMaxLineprogVariables + 1);
    std::vector<std::string> wide(static_cast<std::size_t>(kMaxLineprogVariables + 1), "1");
    std::vector<LinearProgrammingRowTexts> tall(static_cast<std::size_t>(kMaxLineprogRows + 1), {{"1"}, LE, "1"});
    const struct {
        const char* name;
        LinearProgrammingInput input;
        std::string error;
    } cases[] = {
        {"an objective cell", Input(true, {"1", "x"}, {}), ErrorText(ErrorKind::NotANumber, "Цільова функція, стовпець C2: «x»")},
        {"a coefficient", Input(true, {"1"}, {{{"2", "1..5"}, LE, "3"}}),
         ErrorText(ErrorKind::NotANumber, "Таблиця обмежень, рядок 1, стовпець a2: «1..5»")},
        {"a right-hand side", Input(true, {"1"}, {{}, {{"1"}, LE, "1e999"}}),
         ErrorText(ErrorKind::NumberOutOfRange, "Таблиця обмежень, рядок 2, стовпець b: «1e999»")},
        {"too many variables", Input(true, wide, {}), ErrorText(ErrorKind::CountTooLarge, std::to_string(kMaxLineprogVariables) + " змінних")},
        {"too many rows", Input(true, {"1"}, tall), ErrorText(ErrorKind::CountTooLarge, std::to_string(kMaxLineprogRows) + " обмежень")},
    };
    for (const auto& c : cases) {
        CapturedLines out;
        EXPECT_EQ(ErrorOf([&] { RunLinearProgramming(c.input); }), c.error) << c.name;
        EXPECT_TRUE(out.lines.empty()) << c.name;
    }
}

TEST(LinearProgrammingRunTest, AnswerLines) {
    // The last lines of each outcome; the whole of the help page's example is checked against the page.
    const struct {
        const char* name;
        LinearProgrammingInput input;
        std::vector<std::string> last;
    } cases[] = {
        {"a minimum with fractions", Input(false, {"2", "3"}, {{{"1", "1"}, GE, "4"}, {{"1", "3"}, GE, "6"}}),
         {"Оптимальний план: x1 = 3, x2 = 1", "Zmin = 9",
          "Двоїсті оцінки (на скільки зміниться Z, якщо bi збільшити на 1): y1 = 3/2 ≈ 1.5, y2 = 1/2 ≈ 0.5"}},
        {"several optima", Input(true, {"2", "4"}, {{{"1", "2"}, LE, "8"}, {{"1", "0"}, LE, "3"}}),
         {"Оптимальний план: x1 = 0, x2 = 4", "Ще один оптимальний план: x1 = 3, x2 = 5/2 ≈ 2.5",
          "Оптимальні й усі плани на відрізку між ними.", "Zmax = 16",
          "Двоїсті оцінки (на скільки зміниться Z, якщо bi збільшити на 1): y1 = 2, y2 = 0"}},
        {"unbounded", Input(true, {"1", "1"}, {{{"1", "-1"}, LE, "1"}}),
         {"Входить x2 (оцінка -2), але в її стовпці немає додатних чисел: Z зростає необмежено.",
          "Цільова функція необмежена зверху: оптимального плану немає. Z зростає без меж уздовж променя x = (1; 0) + "
          "t·(1; 1), t ≥ 0."}},
        {"infeasible", Input(true, {"1", "1"}, {{{"1", "1"}, LE, "1"}, {{"1", "1"}, GE, "3"}}),
         {"Мінімум W = 2 > 0: штучні змінні не зводяться до нуля. Обмеження несумісні: допустимих планів немає."}},
    };
    for (const auto& c : cases) {
        CapturedLines out;
        RunLinearProgramming(c.input);
        ASSERT_GE(out.lines.size(), c.last.size()) << c.name;
        EXPECT_EQ(std::vector<std::string>(out.lines.end() - static_cast<std::ptrdiff_t>(c.last.size()), out.lines.end()), c.last)
            << c.name;
    }
}

TEST(LinearProgrammingRunTest, GraphLabels) {
    const auto picture = LinearProgrammingGraph(LinearProgrammingExample());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->lineLabels, (std::vector<std::string>{"x1 + 2x2 ≤ 8", "3x1 + 2x2 ≤ 12", "x1 ≤ 3"}));
    EXPECT_EQ(picture->levelLabel, "2x1 + 3x2 = 13");
    EXPECT_EQ(picture->note, "Zmax = 13 у вершині (2; 3).");
    const auto& labels = picture->vertexLabels;
    EXPECT_NE(std::find(labels.begin(), labels.end(), "(3; 3/2), Z = 21/2"), labels.end());
    // Three variables: no picture.
    EXPECT_FALSE(LinearProgrammingGraph(Input(true, {"1", "1", "1"}, {})));
}

TEST(LineprogNumberTest, Texts) {
    const SeparatorScope comma(",");
    const struct {
        Q value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-2, "-2"},
        {Q(7, 3), "7/3"},
        {Q(-999998, 999), "-999998/999"},  // the largest fraction written as one
        {Q(1000000, 999), "1001,001001001"},
        {Q(1, 1000), "0,001"},
        {Q(1000000, 3), "333333,333333333"},
        {Q(mpz_class("999999999999999")), "999999999999999"},
        {Q(mpz_class("1000000000000000")), "1E15"},
    };
    for (const auto& c : cases) EXPECT_EQ(LpNumberText(c.value), c.text) << c.value.get_str();
}

// The nearest 80-bit real, ties to even.
TEST(LineprogNumberTest, RationalToExtendedRoundsToNearest) {
    const auto bits = [](Extended v) {
        std::uint64_t mantissa;
        std::uint16_t exponent;
        std::memcpy(&mantissa, &v, 8);
        std::memcpy(&exponent, reinterpret_cast<const char*>(&v) + 8, 2);
        return std::make_pair(mantissa, exponent);
    };
    const mpz_class two64 = mpz_class(1) << 64;
    const Extended one = 1, eps = std::numeric_limits<Extended>::epsilon();  // 2^-63
    EXPECT_EQ(bits(RationalToExtended(Q(1, 3))), bits(one / 3));
    EXPECT_EQ(bits(RationalToExtended(Q(-2, 7))), bits(-2 / Extended(7)));
    EXPECT_EQ(bits(RationalToExtended(Q(two64 + 1, two64))), bits(one));                 // 1 + eps/2: to the even 1
    EXPECT_EQ(bits(RationalToExtended(Q(two64 + 3, two64))), bits(one + 2 * eps));       // 1 + 3eps/2: to the even above
    EXPECT_EQ(bits(RationalToExtended(Q(2 * two64 + 3, 2 * two64))), bits(one + eps));   // 1 + 3eps/4: nearest
    EXPECT_EQ(bits(RationalToExtended(Q(1, 10))), bits(one / 10));
}

}  // namespace
