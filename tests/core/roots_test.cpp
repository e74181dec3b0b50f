// Root finding: the methods on the current formula, their stopping tests, faults and the cap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula_topic_support.h"
#include "methods/roots.h"

namespace {

const std::string kNoConvergence =
    "Метод не збігається: розв'язок не знайдено за " + std::to_string(RootMaxIterations) + " ітерацій";

const std::string kNotIsolated =
    "На кінцях відрізка [A; B] функція має однаковий знак: корінь на відрізку не відокремлено";

struct Case {
    const char* name;
    const char* formula;
    RootMethod method;
    double a, b;
    double expected;        // compared bit for bit unless `tolerance` is set
    double tolerance = -1;
};

TEST(RootMethods, Values) {
    const double root2 = std::sqrt(2.0);
    const Case cases[] = {
        // The page's defaults: x*x on [0, 10].
        {"chord hits the root at once", "x*x", ChordMethod, 0, 10, 0},
        // Tangents start at b = 10, where f·f″ > 0, and walk down to the double root at 0 (linearly).
        {"tangent from b = 10", "x*x", TangentMethod, 0, 10, 0, RootEps},
        {"combined", "x*x", CombinedMethod, 0, 10, 0, RootEps / 2},
        {"bisection: 17 halvings, then the midpoint", "x*x", BisectionMethod, 0, 10, 3.814697265625e-5},
        {"bisection with a = b at a root", "x-3", BisectionMethod, 3, 3, 3},
        // A zero at an end is a bracketed root.
        {"bisection, root at b", "x-10", BisectionMethod, 0, 10, 10, RootEps},
        {"chord, root at a", "x*x-100", ChordMethod, 10, 20, 10},
        // The first chord lands on the root at the fixed end b (a zero at an end fixes it); the step from there
        // stays.
        {"chord, root at the fixed end b", "x*x-100", ChordMethod, 0, 10, 10},
        {"combined, root at the fixed end b", "x*x-100", CombinedMethod, 0, 10, 10, RootEps / 2},
        {"combined, a tangent from far away", "x*x-100", CombinedMethod, 0, 11, 10, RootEps / 2},
        // f(a) = 0 and f < 0 on the rest: the halving keeps a.
        {"bisection, root at a, f < 0 beyond", "-x*x", BisectionMethod, 0, 10, 3.814697265625e-5},
        // Width exactly RootEps after one pass: the test is <=, so it stops there.
        {"bisection stops at width == RootEps", "x", BisectionMethod, 0, 2 * RootEps, RootEps / 2},
        // A root that needs real iterations, also with the ends given in reverse.
        {"chord", "x*x-2", ChordMethod, 1, 2, root2, RootEps},
        {"chord, a > b", "x*x-2", ChordMethod, 2, 1, root2, RootEps},
        {"tangent", "x*x-2", TangentMethod, 1, 2, root2, RootEps},
        {"combined", "x*x-2", CombinedMethod, 1, 2, root2, RootEps},
        {"bisection", "x*x-2", BisectionMethod, 1, 2, root2, RootEps},
        {"simple iteration", "x*x-2", SimpleIterationMethod, 1, 2, root2, RootEps},
        // The tangent from 0.1 reaches 2 only after the chord: the mean of the two newest values is within
        // RootEps / 2 of the root (the tangent before its last step, 2.0066..., would be 0.003 off).
        {"combined: mean of the newest chord and tangent", "x*x-4", CombinedMethod, 0.1, 3, 2, RootEps / 2},
        {"tangent, descending function", "exp(-x)-0.5", TangentMethod, 0, 3, std::log(2.0), RootEps},
        {"secant", "x*x-2", SecantMethod, 1, 2, root2, RootEps},
        {"secant, ends reversed", "x*x-2", SecantMethod, 2, 1, root2, RootEps},
        {"secant, descending function", "exp(-x)-0.5", SecantMethod, 0, 3, std::log(2.0), RootEps},
        {"secant, root at b", "x-10", SecantMethod, 0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        const double x = SolveRoot(c.method, c.a, c.b);
        if (c.tolerance < 0) EXPECT_EQ(x, c.expected);
        else EXPECT_NEAR(x, c.expected, c.tolerance);
    }
}

// The chords' fixed end is where f·f″ > 0; a zero of f at an end fixes that end; where no single end meets
// the condition, the end where |f| is larger.
TEST(RootMethods, ChordFixedEnd) {
    const struct {
        const char* formula;
        double a, b;
        bool atB, byCondition;
    } cases[] = {
        {"x*x-2", 1, 2, true, true},
        {"x*x-2", -2, -1, false, true},
        {"2-x*x", 1, 2, true, true},
        {"x^3-2*x-5", 2, 3, true, true},
        // f′(0) = 0: f′·f″ at A says nothing, f(B)·f″(B) > 0 does.
        {"x^10-1", 0, 1.3, true, true},
        // f″ ≥ 0 vanishing at B, where f(1) < 0: only A meets the condition, and nothing beyond B is asked for.
        {"(1-x)^2.5-0.2", 0, 1, false, true},
        {"x*x-100", 0, 10, true, true},
        {"x*x-100", 10, 20, false, true},
        // f·f″ = −sin² x < 0 at both ends: |sin 5| > |sin 1|.
        {"sin(x)", 1, 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " on [" + std::to_string(c.a) + "; " + std::to_string(c.b) + "]");
        UseFormula(c.formula);
        const ChordFixedEnd end = ChooseChordFixedEnd(ThreadFormula(), c.a, c.b);
        EXPECT_EQ(end.atB, c.atB);
        EXPECT_EQ(end.byCondition, c.byCondition);
    }
}

// No method asks for f beyond [A; B] where the interval ends at a branch point of f; only the tangents'
// own iterates may leave it. The roots by mpmath.
TEST(RootMethods, NoValueBeyondTheEnds) {
    const double power = 0.474694439119246553;  // 1 − 0.2^0.4
    const struct {
        const char* name;
        const char* formula;
        RootMethod method;
        double a, b, expected, tolerance;
    } cases[] = {
        {"tangent", "(1-x)^2.5-0.2", TangentMethod, 0, 1, power, 1e-12},
        {"combined", "(1-x)^2.5-0.2", CombinedMethod, 0, 1, power, RootEps / 2},
        {"chord", "(1-x)^2.5-0.2", ChordMethod, 0, 1, power, RootEps},
        // φ′ = 1 − (1 − x)^1.5 ≈ 0.62 at the root: the last step of 1e-4 leaves up to q/(1 − q)·ε ≈ 1.6e-4.
        {"simple iteration", "(1-x)^2.5-0.2", SimpleIterationMethod, 0, 1, power, 1.7e-4},
        {"tangent, ends reversed", "(1-x)^2.5-0.2", TangentMethod, 1, 0, power, 1e-12},
        {"tangent, branch point at A", "sqrt(x-1)-0.5", TangentMethod, 1, 2, 1.25, 1e-12},
        {"combined, branch point at A", "sqrt(x-1)-0.5", CombinedMethod, 1, 2, 1.25, RootEps / 2},
        // Chords from the fixed end B, where f·f″ > 0 (f′(0) = 0 fixed A before, and the chords ran away).
        {"chord, f′(A) = 0", "x^10-1", ChordMethod, 0, 1.3, 1, 4e-4},
        {"combined, f′(A) = 0", "x^10-1", CombinedMethod, 0, 1.3, 1, RootEps / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        double x = 0;
        EXPECT_EQ(ErrorOf([&] { x = SolveRoot(c.method, c.a, c.b); }), std::nullopt);
        EXPECT_NEAR(x, c.expected, c.tolerance);
    }
}

TEST(RootMethods, EachWrittenEvaluationIsMadeOnce) {
    // With rnd*0 in the formula every evaluation is one draw of the generator.
    // Chord: 10 for the fixed end (f at both ends, f'' at both by four values each), 3 for the chord through
    // the ends, 3 per step (f(p) twice). On x-1 the first chord lands on 1 and one step confirms it; on
    // x*x-1 the steps towards the fixed end b run c -> (2c + 1) / (c + 2) from 0.5 and the ninth moves less
    // than RootEps.
    // Bisection: f(a) anew and f(m) in each of 14 passes over [0, 1].
    const struct { const char* formula; RootMethod method; double a, b; int draws; } rows[] = {
        // Each of the bracketing methods first evaluates f(a) and f(b) once.
        {"rnd*0+x-1", ChordMethod, 0, 2, 2 + 10 + 3 + 3},
        {"rnd*0+x*x-1", ChordMethod, 0, 2, 2 + 10 + 3 + 3 * 9},
        {"rnd*0", BisectionMethod, 0, 1, 2 + 2 * 14},
    };
    for (const auto& row : rows) {
        UseFormula(row.formula);
        EXPECT_EQ(DrawsMadeBy([&] { SolveRoot(row.method, row.a, row.b); }), row.draws) << row.formula;
    }
}

// The secants converge faster than the chords (order ≈ 1.618 against 1): on x³ − 2x − 5 over [2; 3] five
// secants reach the root (mpmath: 2.0945514815423265914823865), eleven chords from the fixed end 3 stop
// further from it.
TEST(RootMethods, SecantsOutrunChords) {
    UseFormula("x^3-2*x-5");
    const MethodContext context(run_control::CurrentRun());
    const double root = 2.0945514815423265914823865;
    const RootResult secants = SecantMethod(ThreadFormula(), {2, 3, {}}, context);
    const RootResult chords = ChordMethod(ThreadFormula(), {2, 3, {}}, context);
    EXPECT_EQ(secants.iterations, 5);
    EXPECT_NEAR(secants.x, root, 1e-9);  // the last step moved 2·10⁻⁶: the next one would be far below ε
    EXPECT_GT(chords.iterations, secants.iterations);
    EXPECT_GT(std::fabs(chords.x - root), std::fabs(secants.x - root));
    // x₀ = A, x₁ = B, then one iterate per pass.
    ASSERT_EQ(secants.iterateCount, secants.iterations + 2);
    EXPECT_EQ(secants.iterates[0].x, 2);
    EXPECT_EQ(secants.iterates[1].x, 3);
    EXPECT_NEAR(secants.iterates[2].x, 3 - 16.0 / 17, 1e-15);  // 3 − f(3)·(3 − 2) / (f(3) − f(2))
}

RootResult Solve(RootMethod method, double a, double b, int multiplicity = 0, const CompiledFormula* phi = nullptr) {
    const MethodContext context(run_control::CurrentRun());
    return method(ThreadFormula(), {a, b, {}, multiplicity, phi}, context);
}

// Newton's method for a multiple root against the exact roots (mpmath's findroot agrees): far fewer steps than
// the plain tangents, which converge linearly there (q = (m − 1)/m), with m given or estimated from u = f/f′
// (whole-number and decimal ends). At a simple root the estimates settle on m = 1: the plain tangents' steps.
TEST(RootMethods, MultipleRoot) {
    const struct {
        const char* name;
        const char* formula;
        double a, b;
        int given;         // 0: estimated
        double root;
        int multiplicity;  // the m the steps end with
    } cases[] = {
        {"(x-1)^3, m estimated", "(x-1)^3", 0, 3, 0, 1, 3},
        {"(x-1)^3, m given", "(x-1)^3", 0, 3, 3, 1, 3},
        {"(x-2)^2·(x+1), m estimated", "(x-2)^2*(x+1)", 1, 3, 0, 2, 2},
        {"(x-2)^2·(x+1), m given", "(x-2)^2*(x+1)", 1, 3, 2, 2, 2},
        {"decimal ends, m estimated", "(x-0.3)^2*(x+1.2)", 0.1, 0.95, 0, 0.3, 2},
        {"simple root", "x*x-2", 1, 2, 0, std::sqrt(2.0), 1},
        {"simple root, decimal ends", "x*x-0.5", 0.25, 1.5, 0, std::sqrt(0.5), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        RootResult result;
        ASSERT_EQ(ErrorOf([&] { result = Solve(NewtonMultipleMethod, c.a, c.b, c.given); }), std::nullopt);
        EXPECT_NEAR(result.x, c.root, RootEps);
        EXPECT_EQ(result.multiplicity, c.multiplicity);
        EXPECT_EQ(result.multiplicitySettledAt > 0, c.given == 0);
        const RootResult tangents = Solve(TangentMethod, c.a, c.b);
        if (c.multiplicity > 1) {
            EXPECT_LT(2 * result.iterations, tangents.iterations);
        } else {
            EXPECT_EQ(result.x, tangents.x);
            EXPECT_NEAR(result.x, c.root, 1e-10);
        }
    }
}

// x = φ(x) with the student's φ from A, against mpmath: a linear and a quadratic φ, and one that leaves [A; B].
TEST(RootMethods, OwnPhi) {
    const struct {
        const char* name;
        const char* formula;
        const char* phi;
        double a, b, root, tolerance;
    } cases[] = {
        // |φ′(ξ)| = sin ξ ≈ 0.674: the last change of at most ε leaves q/(1 − q)·ε ≈ 2.07e-4.
        {"cos", "x-cos(x)", "cos(x)", 0, 1, 0.739085133215160641655, 2.1e-4},
        // Heron's φ has φ′(ξ) = 0: the error after a change of ε is about ε²/(2ξ).
        {"Heron, decimal ends", "x*x-0.5", "(x+0.5/x)/2", 0.5, 1.2, 0.707106781186547524400844, 1e-8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        const CompiledFormula phi(c.phi);
        RootResult result;
        ASSERT_EQ(ErrorOf([&] { result = Solve(SimpleIterationMethod, c.a, c.b, 0, &phi); }), std::nullopt);
        EXPECT_NEAR(result.x, c.root, c.tolerance);
        EXPECT_EQ(result.iterates.front().x, c.a);  // x₀ = A
    }
    // 0 → 1 → 2: the second iterate is off [0; 1].
    UseFormula("x-(x*x+1)");
    const CompiledFormula leaving("x*x+1");
    EXPECT_EQ(ErrorOf([&] { Solve(SimpleIterationMethod, 0, 1, 0, &leaving); }),
              ErrorText(ErrorKind::IterationLeftInterval, "2 ітерацій\n2\n0\n1"));
}

TEST(RootMethods, Errors) {
    const struct {
        const char* name;
        const char* formula;
        RootMethod method;
        double a, b;
        std::string error;
    } cases[] = {
        // 5, -2.5e7, -6.3e20, -3.9e47, -1.5e101, -2.3e208, then x*x leaves the double range.
        {"simple iteration diverges on the defaults", "x*x", SimpleIterationMethod, 0, 10,
         FormulaFault(ErrorKind::FloatOverflow, "x=-2.32829898597002E208")},
        // f(a) and f(b) of one sign: nothing is bracketed, whatever the iteration would have done.
        {"chord: no root between the ends", "x*x+1", ChordMethod, 0, 10, kNotIsolated},
        {"combined: no root between the ends", "x*x+1", CombinedMethod, 0, 10, kNotIsolated},
        {"bisection: no root between the ends", "x*x+1", BisectionMethod, 0, 10, kNotIsolated},
        {"bisection: two roots, one sign at the ends", "x*x-2", BisectionMethod, -3, 3, kNotIsolated},
        {"chord on a constant", "5", ChordMethod, 0, 10, kNotIsolated},
        {"bisection, a = b off the root", "x*x-2", BisectionMethod, 3, 3, kNotIsolated},
        // Tangents and simple iteration start from one point and are not checked.
        {"tangent: f' = 0", "5", TangentMethod, 0, 10, ErrorText(ErrorKind::FloatZeroDivide)},
        {"simple iteration: f'(a) = 0", "5", SimpleIterationMethod, 0, 10, ErrorText(ErrorKind::FloatZeroDivide)},
        {"chord: 0/0 on the zero formula", "0", ChordMethod, 0, 10, ErrorText(ErrorKind::FloatInvalid)},
        {"formula fault inside the method", "ln(x)", BisectionMethod, -1, 10, FormulaFault(ErrorKind::FloatInvalid, "x=-1")},
        // x - (x*x+1)/(2x) jumps about forever: every step moves by at least 1.
        {"tangent without a real root hits the cap", "x*x+1", TangentMethod, 0.5, 10, kNoConvergence},
        // f(−2) = f(2): the first secant is parallel to the axis.
        {"secant: equal values of f", "x*x-1", SecantMethod, -2, 2, ErrorText(ErrorKind::SecantFlat, "-2\n2")},
        {"secant on a constant", "5", SecantMethod, 0, 10, ErrorText(ErrorKind::SecantFlat, "0\n10")},
        // The multiple root's tangents: a horizontal one where f is not 0 (the start A: no end meets Fourier's
        // condition on a constant and f′ is 0 at both).
        {"multiple root: f′ = 0", "5", NewtonMultipleMethod, 0, 10, ErrorText(ErrorKind::TangentFlat, "0")},
        {"multiple root: f′ = 0, decimal ends", "2.5", NewtonMultipleMethod, 0.5, 1.5,
         ErrorText(ErrorKind::TangentFlat, "0.5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormula(c.formula);
        EXPECT_EQ(ErrorOf([&] { SolveRoot(c.method, c.a, c.b); }), c.error);
    }
}

}  // namespace
