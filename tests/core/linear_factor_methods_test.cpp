// The methods beside the plain eliminations: Gauss with partial pivoting, LU decomposition, the square-root
// method, the Thomas algorithm, SOR, and Cramer's rule above its order of expansion. Every expected value
// comes from outside the program: Python's fractions for the exact solutions, determinants and minors of the
// doubles as typed, SciPy (scipy.linalg.lu, numpy.linalg.cholesky, numpy.linalg.eigvals) for the factors
// and the spectral radii.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "linear_systems_support.h"
#include "test_support.h"
#include "checks_support.h"
#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/StepTables.h"
#include "topics/linear_systems.h"

namespace {

using Rows = std::vector<std::vector<double>>;
using Values = std::vector<double>;

// The methods count rows and columns from 1, so each dimension has one element more than the order
// and index 0 is not filled here. The rows must form a square matrix, because the row count is
// used for the columns too.
Vector2D Matrix(const Rows& rows) {
    const int n = static_cast<int>(rows.size());
    Vector2D A(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = rows[i - 1][j - 1];
    return A;
}

// Shifted like Matrix: values[0] lands at index 1, and the length is one more than the order.
// ExpectSolution checks for that extra element.
Vector1D Vector(const Values& values) {
    Vector1D B(static_cast<int>(values.size()) + 1);
    for (std::size_t i = 0; i < values.size(); ++i) B[static_cast<int>(i) + 1] = values[i];
    return B;
}

// Runs a method on zero-based literals without recording step tables; tests that need the tables
// call the method themselves with a context that has a StepTables. keptSweeps matters to the tests
// that compare single sweeps, and choices carries the pivoting and relaxation settings.
SystemResult Solve(SystemMethod method, const Rows& rows, const Values& b, const DirectParameters& choices = {},
                   std::size_t keptSweeps = 0) {
    const Vector2D A = Matrix(rows);
    const Vector1D B = Vector(b);
    return method({A, B, static_cast<int>(rows.size()), {}, keptSweeps, choices},
                  MethodContext(run_control::CurrentRun()));
}

// Within `ulps` units of the last place of each expected value's magnitude, or of `scale` when that is larger
// (for entries that are 0 or nearly so).
void ExpectNear(double actual, double expected, double ulps, const std::string& what, double scale = 0) {
    // With ulps of 0 the values must be equal, and the same holds for an expected 0 without a
    // scale. For the determinant −39.516 and 8 ulps the allowance is about 7e-14.
    EXPECT_NEAR(actual, expected, ulps * DBL_EPSILON * std::max(std::fabs(expected), scale)) << what;
}

void ExpectSolution(const SystemResult& result, const Values& x, double ulps, const std::string& what) {
    // The length is asserted before any element is read, so a result of the wrong size cannot be
    // indexed out of range. ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(result.x.Length(), static_cast<int>(x.size()) + 1) << what;
    for (std::size_t i = 0; i < x.size(); ++i)
        ExpectNear(result.x[static_cast<int>(i) + 1], x[i], ulps, what + ", x" + std::to_string(i + 1));
}

// Factors contain zeros, for which a purely relative tolerance would allow no rounding at all. The
// scale of 1 gives such entries an absolute allowance, about 8.9e-16 for 4 ulps.
void ExpectFactor(const Vector2D& actual, const Rows& expected, double ulps, const std::string& what) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (std::size_t j = 0; j < expected.size(); ++j)
            ExpectNear(actual[static_cast<int>(i) + 1][static_cast<int>(j) + 1], expected[i][j], ulps,
                       what + " [" + std::to_string(i + 1) + "][" + std::to_string(j + 1) + "]", 1);
}

// Joins the parts with line breaks into the single argument that ErrorText takes, for example a₁₂,
// 1, a₂₁ and 2 on four lines. The break is added only once the argument has text, so the first
// part must not be empty.
std::string PartsError(ErrorKind kind, const std::vector<std::string>& parts) {
    std::string argument;
    for (const std::string& part : parts) argument += (argument.empty() ? "" : "\n") + part;
    return ErrorText(kind, argument);
}

// A decimal system with no exchange needed by the plain eliminations, but one in every step of partial
// pivoting; x from the doubles as typed, by fractions.
const Rows kDecimal = {{2.5, 1.2, -0.7}, {5.1, -0.3, 2.2}, {-1.4, 3.3, 0.9}};
const Values kDecimalRight = {1.1, 4.3, -2.6};
const Values kDecimalX = {0.7383844518675979, -0.5214596619091002, 0.1717279076829638};

TEST(GaussPivot, SolvesWithTheLargestPivotOfEachColumn) {
    // The allowance is set per case: 0 where the result must be exact, and 8 for the decimal
    // system, where rounding builds up over the eliminations.
    const struct { const char* name; Rows rows; Values b; Values x; double ulps; } cases[] = {
        // 1e-17 is 0 within its equation's rounding: the plain Gauss exchanges the rows as well, both give 1, 1.
        {"1e-17 in the corner", {{1e-17, 1}, {1, 1}}, {1, 2}, {1, 1}, 0},
        // 1e-15 is above that rounding: x1 = 1/(1 − 1e-15), x2 = (1 − 2e-15)/(1 − 1e-15).
        {"1e-15 in the corner", {{1e-15, 1}, {1, 1}}, {1, 2}, {1.000000000000001, 0.999999999999999}, 2},
        {"decimal, an exchange at every step", kDecimal, kDecimalRight, kDecimalX, 8},
        {"order 1", {{-0.4}}, {0.2}, {-0.5}, 1},
    };
    for (const auto& c : cases) ExpectSolution(Solve(GaussPivotMethod, c.rows, c.b), c.x, c.ulps, c.name);
    // Where the plain Gauss divides by 1e-15 as it is, its x1 keeps only three or four digits.
    const SystemResult plain = Solve(GaussMethod, {{1e-15, 1}, {1, 1}}, {1, 2});
    // Dividing by 1e-15 magnifies the rounding of x2: 1 − x2 is stored as 9 units of 2⁻⁵³, about
    // 9.992e-16, and x1 becomes about 0.9992 instead of 1. The check shows that this system really
    // separates the two methods.
    EXPECT_GT(std::fabs(plain.x[1] - 1.000000000000001), 1e-4);
}

TEST(GaussPivot, StepTableNamesEachExchange) {
    // The second step's title contains a decimal fraction, so its text depends on the separator.
    const SeparatorScope separator(".");
    StepTables tables;
    const Vector2D A = Matrix({{1e-15, 1}, {1, 1}});
    const Vector1D B = Vector({1, 2});
    GaussPivotMethod({A, B, 2}, MethodContext(run_control::CurrentRun(), &tables));
    const std::vector<StepTable> steps = tables.Tables();
    // The count is asserted first because the tables are then read by index. The two steps and the
    // back substitution follow the table at index 0, which is not examined here.
    ASSERT_EQ(steps.size(), 4u);
    // The corner holds 1e-15 and the entry below it 1, so the rows change places and the title
    // gives the pivot after the exchange.
    EXPECT_EQ(steps[1].title, "Метод Гаусса з вибором головного елемента, крок 1: рядки 1 і 2 переставлено, ведучий "
                              "елемент 1");
    // 1 − 1e-15 (fractions: 0.999999999999999 to 15 digits).
    EXPECT_EQ(steps[2].title, "Метод Гаусса з вибором головного елемента, крок 2: ведучий елемент 0.999999999999999");
    EXPECT_EQ(steps[3].title, "Метод Гаусса з вибором головного елемента: зворотний хід");
}

TEST(GaussPivot, RefusesSingularMatrices) {
    const SeparatorScope separator(".");
    // The second pivot is exactly 0 here: with 2 as the first pivot the factor is 0.5, and 2 −
    // 0.5·4 = 0. This gives the plain message, unlike the matrix below, which is singular only up
    // to rounding.
    EXPECT_EQ(ErrorOf([] { Solve(GaussPivotMethod, {{1, 2}, {2, 4}}, {3, 6}); }), ErrorText(ErrorKind::SingularSystem));
    // 0.1·(0.7, 2.1) and 0.7·(0.1, 0.3) differ by rounding alone: the second pivot is within its bound.
    const auto error = ErrorOf([] { Solve(GaussPivotMethod, {{0.7, 2.1}, {0.1, 0.3}}, {1, 1}); });
    // The error is dereferenced next, so its presence has to be asserted. Only the part of the
    // message up to the step number is searched for.
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Матриця вироджена з точністю до округлення введених чисел: ведучий елемент кроку 2"),
              std::string::npos)
        << *error;
}

TEST(LuDecomposition, FactorsAgainstScipy) {
    // scipy.linalg.lu: P·A = L·U with the rows in the order 2, 3, 1.
    const SystemResult pivoted = Solve(LuMethod, kDecimal, kDecimalRight);
    // order[i] is the original number of the equation that stands at place i, and element 0 is
    // unused. Rows 1 and 2 are exchanged first, which gives 2, 1, 3, and then the second and third
    // places, which gives 2, 3, 1.
    EXPECT_EQ(pivoted.order, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(pivoted.exchanges, 2);
    // With partial pivoting no entry of L exceeds 1 in magnitude. The entries follow the new row
    // order: −1.4/5.1 belongs to equation 3 and 2.5/5.1 to equation 1.
    ExpectFactor(pivoted.lower, {{1, 0, 0}, {-0.27450980392156865, 1, 0}, {0.4901960784313726, 0.4186471663619744, 1}},
                 4, "L");
    ExpectFactor(pivoted.upper, {{5.1, -0.3, 2.2}, {0, 3.217647058823529, 1.503921568627451}, {0, 0, -2.4080438756855576}},
                 4, "U");
    // det A of the doubles as typed, by fractions: −39.516 to 17 digits.
    ExpectNear(pivoted.determinant, -39.516, 8, "det A");
    ExpectSolution(pivoted, kDecimalX, 8, "pivoted");

    // In diagonal order: Doolittle's factors by fractions.
    const SystemResult plain = Solve(LuMethod, kDecimal, kDecimalRight, {.pivoting = false});
    EXPECT_EQ(plain.order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(plain.exchanges, 0);
    // Without exchanges the factors are no longer bounded by 1: 5.1/2.5 = 2.04, and the second
    // pivot is −0.3 − 2.04·1.2 = −2.748. Rounding can grow more this way, so U and the solution
    // get twice the allowance of the pivoted run.
    ExpectFactor(plain.lower, {{1, 0, 0}, {2.04, 1, 0}, {-0.5599999999999999, -1.4454148471615722, 1}}, 4, "L, diagonal order");
    ExpectFactor(plain.upper, {{2.5, 1.2, -0.7}, {0, -2.7479999999999998, 3.628}, {0, 0, 5.7519650655021834}}, 8, "U, diagonal order");
    ExpectNear(plain.determinant, -39.516, 8, "det A, diagonal order");
    ExpectSolution(plain, kDecimalX, 16, "diagonal order");
}

// The determinant is the product of U's diagonal with its sign changed once per exchange. For 1 2
// / 3 4 one exchange leaves the diagonal 3 and 2/3, whose product 2 becomes −2.
TEST(LuDecomposition, ExchangesSignTheDeterminant) {
    const struct { const char* name; Rows rows; bool pivoting; int exchanges; double det; } cases[] = {
        {"a zero pivot exchanges even in diagonal order", {{0, 1}, {1, 0}}, false, 1, -1},
        {"two exchanges keep the sign", {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, true, 1, -1},
        {"the fresh page's system, none", {{10, 1, 1}, {2, 10, 1}, {2, 2, 10}}, true, 0, 946},
        {"the largest below", {{1, 2}, {3, 4}}, true, 1, -2},
    };
    for (const auto& c : cases) {
        // The right-hand side of ones is arbitrary, since only the exchanges and the determinant
        // are examined.
        const SystemResult r = Solve(LuMethod, c.rows, Values(c.rows.size(), 1.0), {.pivoting = c.pivoting});
        EXPECT_EQ(r.exchanges, c.exchanges) << c.name;
        ExpectNear(r.determinant, c.det, 4, c.name);
    }
    EXPECT_EQ(ErrorOf([] { Solve(LuMethod, {{1, 2}, {2, 4}}, {3, 6}); }), ErrorText(ErrorKind::SingularSystem));
}

TEST(LuDecomposition, StepsShowTheFactorsThenBothSolves) {
    StepTables tables;
    const Vector2D A = Matrix({{1, 2}, {3, 4}});
    const Vector1D B = Vector({5, 6});
    LuMethod({A, B, 2}, MethodContext(run_control::CurrentRun(), &tables));
    const std::vector<StepTable> steps = tables.Tables();
    // The tables come in the order of the computation: L, U, the determinant, then the two
    // triangular solves. The title of U also names the order of the equations, 2, 1, because 3 is
    // the larger pivot.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].title, step_texts::kLowerTitle);
    EXPECT_EQ(steps[1].title, "LU-розклад: матриця U (верхня трикутна), P·A = L·U, де в P·A рівняння в порядку 2, 1");
    EXPECT_EQ(steps[2].title, step_texts::kLuDeterminantTitle);
    EXPECT_EQ(steps[3].title, "LU-розклад: прямий хід, L·y = P·b");
    EXPECT_EQ(steps[4].title, "LU-розклад: зворотний хід, U·x = y");
    // x = (−4, 4.5): y = (6, 5 − 6/3) = (6, 3), x2 = 3/(2 − 4/3) = 4.5.
    ASSERT_EQ(steps[4].rows.size(), 2u);
    // Back substitution starts from the last unknown, so the first row holds x2 and the second x1.
    EXPECT_DOUBLE_EQ(static_cast<double>(steps[4].rows[0].cells[1].Number()), 4.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(steps[4].rows[1].cells[1].Number()), -4);
}

TEST(SquareRoot, FactorAgainstNumpy) {
    // numpy.linalg.cholesky; x by fractions.
    const SystemResult r = Solve(CholeskyMethod, {{4.41, 0.42, -1.05}, {0.42, 2.25, 0.3}, {-1.05, 0.3, 3.61}},
                                 {1.5, -0.8, 2.4});
    // The factor can be followed by hand: √4.41 = 2.1, 0.42/2.1 = 0.2, √(2.25 − 0.04) ≈ 1.4866,
    // and −1.05/2.1 = −0.5. The entries above the diagonal must be 0.
    ExpectFactor(r.lower, {{2.1, 0, 0}, {0.19999999999999998, 1.4866068747318506, 0}, {-0.5, 0.2690691175985249, 1.8131745117210176}}, 4,
                 "L");
    ExpectSolution(r, {0.6081561120374157, -0.5878189196841476, 0.8905566741120584}, 8, "x");
    ExpectSolution(Solve(CholeskyMethod, {{4, 1}, {1, 3}}, {1, 2}), {1.0 / 11, 7.0 / 11}, 2, "4 1 / 1 3");
}

TEST(SquareRoot, RefusesWithTheReason) {
    const SeparatorScope separator(".");
    const std::string negative = "від'ємний", zero = "дорівнює нулю з точністю до округлення";
    // Symmetry is tested by rows, and the first unequal pair is named with both values; a
    // difference of 1e-8 is already refused. For a symmetric matrix the error gives the order of
    // the first leading minor that is not positive and whether it is negative or zero within
    // rounding.
    const struct { const char* name; Rows rows; std::string error; } cases[] = {
        {"not symmetric", {{4, 1}, {2, 5}}, PartsError(ErrorKind::NotSymmetric, {"a₁₂", "1", "a₂₁", "2"})},
        {"the first pair by rows", {{4, 1, 7}, {1, 5, 0}, {6, 0, 3}}, PartsError(ErrorKind::NotSymmetric, {"a₁₃", "7", "a₃₁", "6"})},
        {"decimal, not symmetric", {{1, 0.1}, {0.10000001, 1}},
         PartsError(ErrorKind::NotSymmetric, {"a₁₂", "0.1", "a₂₁", "0.10000001"})},
        // Leading minors by fractions: 1·1 − 2·2 = −3; 1·1 − 1·1 = 0; −4.
        {"minor of order 2 negative", {{1, 2}, {2, 1}}, PartsError(ErrorKind::NotPositiveDefinite, {"2", negative, "-3"})},
        {"minor of order 2 zero", {{1, 1}, {1, 1}}, PartsError(ErrorKind::NotPositiveDefinite, {"2", zero, "0"})},
        {"order 1", {{-4}}, PartsError(ErrorKind::NotPositiveDefinite, {"1", negative, "-4"})},
        // Minors 2, 5 and 5·a₃₃ − 7, which is −4.4·10⁻¹⁶ for the double nearest 1.4 (fractions): 0 within
        // rounding, whatever the sign the computation gives it (the message goes on with the value computed).
        {"minor of order 3 zero within rounding", {{2, 1, 1}, {1, 3, 2}, {1, 2, 1.4}},
         "Матриця не додатно визначена: головний мінор порядку 3 " + zero + " (обчислено "},
    };
    for (const auto& c : cases) {
        const auto error = ErrorOf([&] { Solve(CholeskyMethod, c.rows, Values(c.rows.size(), 1.0)); });
        ASSERT_TRUE(error) << c.name;
        // The whole message, or its start where the rest is a computed value.
        EXPECT_EQ(error->substr(0, c.error.size()), c.error) << c.name;
    }
}

TEST(Thomas, SolvesTridiagonalSystems) {
    // The system 4 1 / 2 5 is expected without any allowance, because each quantity in its sweep,
    // such as −0.25, 1.5 and 4.5, is exact in binary.
    const struct { const char* name; Rows rows; Values b; Values x; double ulps; } cases[] = {
        {"4 1 / 2 5", {{4, 1}, {2, 5}}, {6, 12}, {1, 2}, 0},
        {"decimal", {{2.5, -1.1, 0, 0}, {0.7, 3.2, 1.4, 0}, {0, -0.9, 2.8, 0.6}, {0, 0, 1.3, -2.7}}, {1.3, 0.4, -2.2, 3.1},
         {0.6010008965446288, 0.18409294669233825, -0.4355700407119447, -1.3578670566390845}, 8},
        {"2, −1: six ones", {{2, -1, 0, 0, 0, 0}, {-1, 2, -1, 0, 0, 0}, {0, -1, 2, -1, 0, 0}, {0, 0, -1, 2, -1, 0},
                            {0, 0, 0, -1, 2, -1}, {0, 0, 0, 0, -1, 2}},
         {1, 0, 0, 0, 0, 1}, Values(6, 1.0), 16},
        {"order 1", {{4}}, {2}, {0.5}, 0},
    };
    for (const auto& c : cases) ExpectSolution(Solve(ThomasMethod, c.rows, c.b), c.x, c.ulps, c.name);

    // α₁ = −1/4, β₁ = 6/4; then 5 + 2·(−1/4) = 4.5, α₂ = 0, β₂ = (12 − 2·1.5)/4.5 = 2.
    StepTables tables;
    const Vector2D A = Matrix({{4, 1}, {2, 5}});
    const Vector1D B = Vector({6, 12});
    ThomasMethod({A, B, 2}, MethodContext(run_control::CurrentRun(), &tables));
    const std::vector<StepTable> steps = tables.Tables();
    // One table belongs to the forward sweep and one to the back substitution; only the forward
    // one is compared cell by cell.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].headings, step_texts::kThomasHeadings);
    // Each row holds the step, the entries below, on and above the diagonal, the right-hand side,
    // and then α and β. The first row has no entry below the diagonal and the last none above it,
    // so both are written as 0.
    const std::vector<std::vector<double>> sweep = {{1, 0, 4, 1, 6, -0.25, 1.5}, {2, 2, 5, 0, 12, 0, 2}};
    for (std::size_t i = 0; i < sweep.size(); ++i)
        for (std::size_t j = 0; j < sweep[i].size(); ++j)
            EXPECT_EQ(static_cast<double>(steps[0].rows[i].cells[j].Number()), sweep[i][j]) << i << " " << j;
}

TEST(Thomas, RefusesWithTheReason) {
    const SeparatorScope separator(".");
    // The matrix 0 1 / 1 0 has a solution but is refused all the same, since the sweep exchanges
    // no rows and its first denominator is 0. Entries off the three diagonals are looked for by
    // rows, so a₂₄ is named before a₃₁.
    const struct { const char* name; Rows rows; std::string error; } cases[] = {
        {"above the diagonals", {{1, 0, 3}, {0, 1, 0}, {0, 0, 1}}, PartsError(ErrorKind::NotTridiagonal, {"a₁₃", "3"})},
        {"below them, the first by rows", {{1, 0, 0, 0}, {0, 1, 0, 0.5}, {2, 0, 1, 0}, {0, 0, 0, 1}},
         PartsError(ErrorKind::NotTridiagonal, {"a₂₄", "0.5"})},
        {"a zero first denominator", {{0, 1}, {1, 0}}, ErrorText(ErrorKind::SweepZeroDenominator, "1")},
        // 1 + 1·(−1/1) = 0 at step 2: the matrix is singular.
        {"a zero denominator later", {{1, 1}, {1, 1}}, ErrorText(ErrorKind::SweepZeroDenominator, "2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { Solve(ThomasMethod, c.rows, Values(c.rows.size(), 1.0)); }), c.error) << c.name;
}

const Rows kTridiagonal6 = {{2, -1, 0, 0, 0, 0}, {-1, 2, -1, 0, 0, 0}, {0, -1, 2, -1, 0, 0},
                            {0, 0, -1, 2, -1, 0}, {0, 0, 0, -1, 2, -1}, {0, 0, 0, 0, -1, 2}};
// These right-hand sides make the solution six ones: the end rows give 2 − 1 = 1 and the inner
// rows −1 + 2 − 1 = 0.
const Values kTridiagonal6Right = {1, 0, 0, 0, 0, 1};

// A relaxed step is (1 − ω)·old + ω·Seidel's value, which is Seidel's value itself when ω = 1.
// Equality is exact here, so a change to the order of operations in just one of the two methods
// can break this test.
TEST(Relaxation, OmegaOneIsSeidelBitForBit) {
    const struct { Rows rows; Values b; } systems[] = {
        {{{4, 1}, {2, 5}}, {6, 12}},
        {{{10, 1, 1}, {2, 10, 1}, {2, 2, 10}}, {12, 13, 14}},
        {{{3.1, 0.2, -0.5}, {0.4, 2.5, 0.3}, {-0.6, 0.7, 4.2}}, {1.7, 0.9, 2.3}},
        {kTridiagonal6, kTridiagonal6Right},
    };
    for (const auto& s : systems) {
        // Both runs keep up to 1000 sweeps, because the sweeps themselves are compared below and
        // not only the final vectors.
        const SystemResult seidel = Solve(SeidelMethod, s.rows, s.b, {}, 1000);
        const SystemResult sor = Solve(RelaxationMethod, s.rows, s.b, {.relaxation = 1}, 1000);
        EXPECT_EQ(sor.x, seidel.x);
        EXPECT_EQ(sor.work, seidel.work);
        // Equal lengths are asserted before the loop reads both lists with one index.
        ASSERT_EQ(sor.sweeps.size(), seidel.sweeps.size());
        for (std::size_t k = 0; k < sor.sweeps.size(); ++k) {
            EXPECT_EQ(sor.sweeps[k].x1, seidel.sweeps[k].x1) << k;
            EXPECT_EQ(sor.sweeps[k].x2, seidel.sweeps[k].x2) << k;
        }
    }
}

TEST(Relaxation, IteratesAsTheExactRecurrence) {
    // The same recurrence and stopping rule in exact fractions: its sweeps and last iterate.
    const struct { const char* name; Rows rows; Values b; double omega; std::int64_t sweeps; Values x; } cases[] = {
        {"4 1 / 2 5, ω = 1.25", {{4, 1}, {2, 5}}, {6, 12}, 1.25, 8, {1.0001386286203342, 2.000123286181406}},
        {"the fresh page, ω = 1.25", {{10, 1, 1}, {2, 10, 1}, {2, 2, 10}}, {12, 13, 14}, 1.25, 9,
         {1.0000926186388628, 0.9999735459161002, 0.9999030664190766}},
        {"tridiagonal, ω = 1.5", kTridiagonal6, kTridiagonal6Right, 1.5, 13,
         {0.9997228138327383, 0.9997389122595257, 0.9997692917721736, 0.9998947505213407, 1.000008479478715,
          0.9999665929395792}},
    };
    for (const auto& c : cases) {
        // The iteration stops while still some 1e-4 away from the true solution, 1.00014 instead
        // of 1 in the first case. The tolerance of 1e-13 therefore tests the iterate at the stop,
        // so one sweep more or less, or a changed stopping rule, would fail.
        const SystemResult r = Solve(RelaxationMethod, c.rows, c.b, {.relaxation = c.omega});
        EXPECT_EQ(r.work, c.sweeps) << c.name;
        for (std::size_t i = 0; i < c.x.size(); ++i)
            EXPECT_NEAR(r.x[static_cast<int>(i) + 1], c.x[i], 1e-13) << c.name << ", x" << i + 1;
    }
}

// The run: its lines, the parameters it refuses, and what its checks say of ρ.
LinearSystemsInput Input(const std::string& alias, const std::vector<std::vector<std::string>>& rows,
                         const ParameterTexts& parameters = {}) {
    // Each of the n rows has n + 1 texts, the last being the right-hand side, which is why the
    // inner loop runs through j = n.
    LinearSystemsInput input;
    const int n = static_cast<int>(rows.size());
    BuildSystemGrid(input.grid, std::to_string(n), std::to_string(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n; ++j)
            input.grid.SetCell(j + 1, i + 1, rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    // The alias is turned into a position in the method list, and the displayed name is read at
    // that same position, so the two cannot disagree.
    input.method = LinearSystemsMethodAt(alias);
    input.methodText = LinearSystemsMethodList().names[static_cast<std::size_t>(input.method)];
    input.parameters = parameters;
    return input;
}

std::vector<std::string> Lines(const LinearSystemsInput& input) {
    CapturedLines log;
    // A failure is added after whatever the run has written. Comparing the whole list with a
    // single error line thus also proves that nothing was written before the refusal.
    if (const auto error = ErrorOf([&] { RunLinearSystems(input); })) log.lines.push_back("error: " + *error);
    return log.lines;
}

const std::vector<std::vector<std::string>> kTwo = {{"4", "1", "1"}, {"1", "3", "2"}};

TEST(NewLinearMethods, ParametersAreReadAndRefused) {
    const SeparatorScope separator(".");
    const std::string omega = "Параметр релаксації ω", pivoting = "Вибір головного елемента (1 — так, 0 — ні)";
    // ω must lie strictly between 0 and 2, so both ends are refused, and pivoting must be 0 or 1.
    // The message repeats the text as typed: 2,5 keeps its comma although the output separator is
    // a point.
    const struct { const char* name; LinearSystemsInput input; std::string error; } cases[] = {
        {"ω = 0", Input("sor", kTwo, {.relaxation = "0"}),
         ErrorText(ErrorKind::ParameterNotPositive, omega + ": «0»")},
        {"ω = −1", Input("sor", kTwo, {.relaxation = "-1"}),
         ErrorText(ErrorKind::ParameterNotPositive, omega + ": «-1»")},
        {"ω = 2", Input("sor", kTwo, {.relaxation = "2"}), PartsError(ErrorKind::ParameterNotBelow, {omega + ": «2»", "2"})},
        {"ω = 2.5", Input("sor", kTwo, {.relaxation = "2,5"}),
         PartsError(ErrorKind::ParameterNotBelow, {omega + ": «2,5»", "2"})},
        {"pivoting 2", Input("lu", kTwo, {.pivoting = "2"}),
         PartsError(ErrorKind::ParameterNotWhole, {pivoting + ": «2»", "0", "1"})},
        {"pivoting 0.5", Input("lu", kTwo, {.pivoting = "0.5"}),
         PartsError(ErrorKind::ParameterNotWhole, {pivoting + ": «0.5»", "0", "1"})},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.input), std::vector<std::string>{"error: " + c.error}) << c.name;
    // The expected errors above are built by ErrorText itself, so one message is spelled out here
    // to fix its wording.
    EXPECT_EQ(ErrorText(ErrorKind::ParameterNotBelow, omega + ": «2»\n2"),
              "Параметр релаксації ω: «2» — потрібне число, більше за нуль і менше за 2");

    // 4x1 + x2 = 1, x1 + 3x2 = 2: x = (1/11, 7/11).
    EXPECT_EQ(Lines(Input("sor", kTwo, {.relaxation = "1.1"}))[1], "  з параметрами: ε=0.001, найбільша кількість ітерацій "
                                                                    "100000, ω=1.1");
    // LU reports the pivoting choice as its only parameter, without the accuracy and iteration
    // limit that the iterative method lists.
    EXPECT_EQ(Lines(Input("lu", kTwo, {.pivoting = "0"})),
              (std::vector<std::string>{"Метод LU-розкладу", "  з параметрами: вибір головного елемента 0",
                                        "  видає такий результат  x1=" + FloatToStr(1.0 / 11) + " x2=" + FloatToStr(7.0 / 11),
                                        "  Кроків розкладу: 2"}));
}

// The orders lie on both sides of the limit: kMaxCofactorOrder itself is still expanded, and three
// above it must be eliminated. The answer and the count of determinants stay the same, and only
// the note tells the two ways apart.
TEST(NewLinearMethods, CramerAboveItsOrderOfExpansionEliminates) {
    const SeparatorScope separator(".");
    // 10 on the diagonal, 1 elsewhere, right-hand sides the row sums: x = 1, …, 1 (and exactly so by fractions).
    for (const int n : {kMaxCofactorOrder, kMaxCofactorOrder + 3}) {
        std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) rows[i].push_back(i == j ? "10" : "1");
            // The row sum is 10 + (n − 1) = n + 9, which makes every unknown 1.
            rows[i].push_back(std::to_string(n + 9));
        }
        const std::vector<std::string> lines = Lines(Input("cramer", rows));
        std::string ones;
        for (int i = 1; i <= n; ++i) ones += " x" + std::to_string(i) + "=1";
        // There are n + 1 determinants: the one of the system and one for each unknown.
        std::vector<std::string> expected{"Метод Крамера", "  видає такий результат " + ones,
                                          "  Визначників: " + std::to_string(n + 1)};
        // The note stands right after the method's name, before the results.
        if (n > kMaxCofactorOrder) expected.insert(expected.begin() + 1, "  " + step_texts::kCramerEliminationNote);
        EXPECT_EQ(lines, expected) << n;
    }
}

// Returns −1 when the check or its number is missing. A spectral radius is never negative, so the
// caller's lower bound then fails and the gap does not pass unnoticed.
double RhoIn(const CheckList& list) {
    for (const Check& check : list)
        if (check.name == "Збіжність ітерацій") {
            const std::size_t at = check.numbers.find("ρ(C)≈");
            if (at == std::string::npos) return -1;
            // Both find and size count bytes, so the whole label is skipped although ρ and ≈ take
            // several bytes each. stod stops at the first character that is not part of the
            // number; it needs a decimal point, which the caller's SeparatorScope provides.
            return std::stod(check.numbers.substr(at + std::string("ρ(C)≈").size()));
        }
    return -1;
}

TEST(NewLinearMethods, ChecksReportTheRadiusAndTheSweepsStability) {
    const SeparatorScope separator(".");
    std::vector<std::vector<std::string>> tridiagonal;
    // The numeric matrix is written out as cell texts, with the right-hand side as the seventh
    // cell of each row.
    for (std::size_t i = 0; i < kTridiagonal6.size(); ++i) {
        tridiagonal.emplace_back();
        for (const double v : kTridiagonal6[i]) tridiagonal.back().push_back(FloatToStr(v));
        tridiagonal.back().push_back(FloatToStr(kTridiagonal6Right[i]));
    }
    // numpy.linalg.eigvals of (D − ωL)⁻¹((1 − ω)D + ωU): the estimate lies above ρ and near it.
    const struct { const char* omega; double rho; } radii[] = {{"1", 0.8117449009293672}, {"1.25", 0.6758792715863007},
                                                              {"1.5", 0.5000000000000006}};
    for (const auto& r : radii) {
        const CheckList list = ChecksOf([&] { RunLinearSystems(Input("sor", tridiagonal, {.relaxation = r.omega})); });
        const double rho = RhoIn(list);
        // The estimate may not fall below the true radius except by rounding, and may exceed it by
        // 3 % at most: for ω = 1.5 it must lie between 0.5 and 0.515.
        EXPECT_GE(rho, r.rho * (1 - 1e-12)) << r.omega;
        EXPECT_LE(rho, r.rho * 1.03) << r.omega;
    }
    // The condition needs |b| ≥ |a| + |c| in each row and a strict inequality in at least one. The
    // tridiagonal matrix has 2 = 1 + 1 inside and 2 > 1 at the ends; in the second system each row
    // is only equal, and in the third 1 < 2 in the first row.
    const struct { const char* name; std::vector<std::vector<std::string>> rows; CheckStatus status; } sweeps[] = {
        {"weak dominance, strict at the ends", tridiagonal, CheckStatus::Met},
        {"no strict row", {{"1", "1", "0", "1"}, {"1", "2", "1", "1"}, {"0", "1", "1", "1"}}, CheckStatus::NotMet},
        {"a row below", {{"1", "2", "1"}, {"1", "4", "1"}}, CheckStatus::NotMet},
    };
    for (const auto& s : sweeps) {
        // ErrorOf absorbs a refusal so that the checks made before it can still be read. The
        // second system is refused: α₁ = −1, the next denominator is 2 − 1 = 1, α₂ = −1, and the
        // third is 1 − 1 = 0.
        const CheckList list = ChecksOf([&] { ErrorOf([&] { RunLinearSystems(Input("thomas", s.rows)); }); });
        bool found = false;
        for (const Check& check : list)
            if (check.name == "Стійкість прогонки: |bᵢ| ≥ |aᵢ| + |cᵢ|") {
                found = true;
                EXPECT_EQ(check.status, s.status) << s.name << ": " << check.numbers;
            }
        // If the check were missing or renamed, the loop above would compare nothing; the flag
        // turns that into a failure.
        EXPECT_TRUE(found) << s.name;
    }
}

}  // namespace
