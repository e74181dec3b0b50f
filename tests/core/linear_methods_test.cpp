// Linear systems: the checked 1-based arrays, the determinant, the four direct and the two iterative methods.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "methods/uLineQsys.h"
#include "test_support.h"
#include "platform/Errors.h"

namespace {

using Rows = std::vector<std::vector<double>>;
using Values = std::vector<double>;

// A matrix of order n from its rows 1..n (row and column 0 stay 0).
Vector2D Matrix(const Rows& rows) {
    const int n = static_cast<int>(rows.size());
    Vector2D A(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = rows[i - 1][j - 1];
    return A;
}

Vector1D Vector(const Values& values) {
    const int n = static_cast<int>(values.size());
    Vector1D B(n + 1);
    for (int i = 1; i <= n; ++i) B[i] = values[i - 1];
    return B;
}

Values Elements(const Vector1D& B) {
    Values values;
    for (int i = 1; i < B.Length(); ++i) values.push_back(B[i]);
    return values;
}

// Within `ulps` units of the last place of the expected value (0: the same bits).
void ExpectClose(const Values& actual, const Values& expected, double ulps, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (ulps == 0) EXPECT_EQ(actual[i], expected[i]) << what << ", x" << i + 1;
        else EXPECT_NEAR(actual[i], expected[i], ulps * DBL_EPSILON * std::fabs(expected[i])) << what << ", x" << i + 1;
    }
}

struct NamedMethod {
    const char* name;
    SystemMethod solve;
};
const NamedMethod kDirect[] = {
    {"Cramer", SolveCramer}, {"GaussJordan", SolveGaussJordan}, {"Gauss", SolveGauss}, {"Inverse", SolveInverseMatrix}};
const NamedMethod kAll[] = {{"Cramer", SolveCramer},       {"GaussJordan", SolveGaussJordan},
                            {"Gauss", SolveGauss},         {"Inverse", SolveInverseMatrix},
                            {"Seidel", SolveSeidel},       {"SimpleIteration", SolveSimpleIteration}};

TEST(CheckedArrays, ZeroFilledAndRangeChecked) {
    Vector2D A(3, 4);
    EXPECT_EQ(A.Length(), 3);
    EXPECT_EQ(A[2].Length(), 4);
    EXPECT_EQ(A[2][3], 0.0);
    A[2][3] = 7;
    A.SetLength(3, 4);
    EXPECT_EQ(A[2][3], 0.0) << "sizing fills with zeros";
    Vector1D B(2);
    const struct { const char* name; std::function<void()> action; } faults[] = {
        {"vector index -1", [&] { B[-1] = 1; }},
        {"vector index = length", [&] { (void)B[2]; }},
        {"row index = length", [&] { (void)A[3]; }},
        {"column index = length", [&] { (void)A[0][4]; }},
        {"negative length", [&] { B.SetLength(-1); }},
    };
    for (const auto& row : faults) EXPECT_EQ(ErrorOf(row.action), "Range check error") << row.name;
}

TEST(MatrixRoutines, Determinant) {
    const struct { const char* name; Rows rows; double det; } cases[] = {
        {"order 3, positive", {{10, 1, 1}, {2, 10, 1}, {2, 2, 10}}, 946},
        {"even permutation", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, 1},
        {"odd permutation", {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, -1},
        {"order 4", {{1, 2, 3, 4}, {5, 6, 7, 8}, {2, 6, 4, 8}, {3, 1, 1, 2}}, 72},
        {"order 5, singular", {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}, {1, 0, 1, 0, 1}, {3, 1, 4, 1, 5}, {9, 2, 6, 5, 3}}, 0},
        {"order 2", {{4, 1}, {2, 5}}, 18},
        {"order 1 is the element", {{-7.5}}, -7.5},
        {"order 0 is 0", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Determinant(Matrix(c.rows), static_cast<int>(c.rows.size())), c.det) << c.name;
}

TEST(MatrixRoutines, MinorAndColumn) {
    const Vector2D A = Matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    Vector2D M = Matrix({{9, 9}, {9, 9}});
    FirstRowMinor(2, 3, A, M);
    EXPECT_EQ(M, Matrix({{4, 6, 0}, {7, 9, 0}, {0, 0, 0}})) << "sized to n + 1 and filled in 1..n-1";
    Vector2D R = A;
    ReplaceColumn(R, Vector({-1, -2, -3}), 3, 3);
    EXPECT_EQ(R, Matrix({{1, 2, -1}, {4, 5, -2}, {7, 8, -3}}));

    const Vector2D big(257, 257);
    const Vector1D v(257);
    Vector2D out;
    const struct { const char* name; std::function<void()> action; } faults[] = {
        {"determinant order 256", [&] { Determinant(big, 256); }},
        {"determinant order -1", [&] { Determinant(big, -1); }},
        {"minor order 256", [&] { FirstRowMinor(1, 256, big, out); }},
        {"replace order 256", [&] { Vector2D m = big; ReplaceColumn(m, v, 1, 256); }},
        {"replace column 256", [&] { Vector2D m = big; ReplaceColumn(m, v, 256, 1); }},
        {"Cramer order 256, before any determinant", [&] { Vector2D a = big; Vector1D b = v; SolveCramer(a, b, 256); }},
    };
    for (const auto& row : faults) EXPECT_EQ(ErrorOf(row.action), "Range check error") << row.name;
}

TEST(DirectMethods, SolveRegularSystems) {
    const struct { const char* name; Rows rows; Values b; Values x; double ulps; double inverseUlps; } cases[] = {
        {"exact (1, 2)", {{4, 1}, {2, 5}}, {6, 12}, {1, 2}, 0, 0},
        // The inverse's x1 is 0.6·3 − 1, where 0.6·3 is a tie that rounds down to 1.7999999999999998.
        {"0.8, 1.4", {{2, 1}, {1, 3}}, {3, 5}, {0.8, 1.4}, 0, 2},
        {"determinant 946", {{10, 1, 1}, {2, 10, 1}, {2, 2, 10}}, {12, 13, 14}, {1, 1, 1}, 2, 2},
        {"order 1", {{3}}, {1}, {1.0 / 3}, 0, 0},
        // b = A·x with small integers, so each method has only its own rounding to add.
        {"order 6", {{9, 1, 2, 0, 1, 3}, {1, 8, 0, 2, 1, 1}, {2, 1, 10, 1, 0, 2}, {0, 3, 1, 7, 2, 1},
                     {1, 0, 2, 1, 9, 1}, {2, 1, 1, 0, 3, 11}},
         {40, 36, 50, 53, 62, 88}, {1, 2, 3, 4, 5, 6}, 16, 16},
    };
    for (const auto& c : cases) {
        for (const auto& method : kDirect) {
            Vector2D A = Matrix(c.rows);
            Vector1D B = Vector(c.b);
            method.solve(A, B, static_cast<int>(c.rows.size()));
            const double ulps = method.solve == SolveInverseMatrix ? c.inverseUlps : c.ulps;
            ExpectClose(Elements(B), c.x, ulps, std::string(c.name) + " by " + method.name);
        }
    }
}

TEST(DirectMethods, EarlyReturnsGiveTheVectorReached) {
    const struct { const char* name; SystemMethod solve; Rows rows; Values b; Values result; } cases[] = {
        {"Cramer, singular: the right-hand side", SolveCramer, {{1, 2}, {2, 4}}, {3, 6}, {3, 6}},
        {"Gauss-Jordan, first pivot 0: negated", SolveGaussJordan, {{0, 1}, {1, 0}}, {2, 3}, {-2, -3}},
        {"Gauss, first pivot 0: negated", SolveGauss, {{0, 1}, {1, 0}}, {2, 3}, {-2, -3}},
        {"Gauss-Jordan, second pivot 0", SolveGaussJordan, {{1, 1}, {1, 1}}, {2, 3}, {2, -1}},
        {"Gauss, second pivot 0, no back substitution", SolveGauss, {{1, 1}, {1, 1}}, {2, 3}, {2, -1}},
    };
    for (const auto& c : cases) {
        Vector2D A = Matrix(c.rows);
        Vector1D B = Vector(c.b);
        c.solve(A, B, 2);
        ExpectClose(Elements(B), c.result, 0, c.name);
    }
}

TEST(DirectMethods, CallersMatrix) {
    const Vector2D original = Matrix({{4, 1}, {2, 5}});
    for (const auto& method : kAll) {
        if (method.solve == SolveInverseMatrix) continue;
        Vector2D A = original;
        Vector1D B = Vector({6, 12});
        method.solve(A, B, 2);
        EXPECT_EQ(A, original) << method.name << " leaves the matrix as it was";
    }
    // The inverse (5, −1; −2, 4)/18 with column j multiplied by b_j.
    Vector2D A = original;
    Vector1D B = Vector({6, 12});
    SolveInverseMatrix(A, B, 2);
    for (int i = 1; i <= 2; ++i)
        ExpectClose(Elements(A[i]), i == 1 ? Values{5.0 / 3, -2.0 / 3} : Values{-2.0 / 3, 8.0 / 3}, 2, "scaled inverse");
}

TEST(IterativeMethods, StopAtTheFirstSettledComponent) {
    const struct { const char* name; SystemMethod solve; Rows rows; Values b; Values x; double ulps; } cases[] = {
        {"Seidel, sweep 6 at x2", SolveSeidel, {{2, 1}, {1, 3}}, {3, 5}, {691.0 / 864, 3629.0 / 2592}, 4},
        {"simple, sweep 11 at x1", SolveSimpleIteration, {{2, 1}, {1, 3}}, {3, 5}, {691.0 / 864, 605.0 / 432}, 4},
        {"Seidel, sweep 5 at x2", SolveSeidel, {{4, 1}, {2, 5}}, {6, 12}, {0.99975, 2.0001}, 4},
        {"simple, sweep 9 at x1, x2 of sweep 8", SolveSimpleIteration, {{4, 1}, {2, 5}}, {6, 12}, {0.99975, 2.001}, 4},
        {"Seidel, x2 keeps the start value", SolveSeidel, {{1, 0}, {0, 2}}, {1, 4}, {1, 4}, 0},
        {"simple, x2 of the first sweep is 0", SolveSimpleIteration, {{1, 0}, {0, 2}}, {1, 4}, {1, 0}, 0},
        {"Seidel, exact in the first sweep", SolveSeidel, {{1, 1}, {-1, 1}}, {1, 1}, {0, 1}, 0},
        // x1 changes by exactly SystemEps (0.002 − 0.001): that ends simple iteration, not Seidel's method.
        {"Seidel, a change equal to the tolerance goes on", SolveSeidel, {{2, 0}, {0, 2}}, {0.002, 8}, {0.001, 4}, 0},
        {"simple, a change equal to the tolerance ends", SolveSimpleIteration, {{2, 0}, {0, 2}}, {0.002, 8}, {0.001, 0}, 0},
    };
    for (const auto& c : cases) {
        Vector2D A = Matrix(c.rows);
        Vector1D B = Vector(c.b);
        c.solve(A, B, 2);
        ExpectClose(Elements(B), c.x, c.ulps, c.name);
        EXPECT_EQ(A, Matrix(c.rows)) << c.name << " leaves the matrix as it was";
    }
}

TEST(AllMethods, EmptySystemLeavesEverythingAsItWas) {
    for (const auto& method : kAll) {
        Vector2D A = Matrix({{1, 2}, {3, 4}});
        Vector1D B = Vector({5, 6});
        method.solve(A, B, 0);
        EXPECT_EQ(A, Matrix({{1, 2}, {3, 4}})) << method.name;
        EXPECT_EQ(B, Vector({5, 6})) << method.name;
    }
}

// The inverse and the iterative methods hand B back only at their end; the eliminations work on B itself.
TEST(AllMethods, FaultsReachTheCaller) {
    const std::string divByZero = "Floating point division by zero", invalid = "Invalid floating point operation";
    const struct { const char* name; SystemMethod solve; Rows rows; Values b; std::string error; bool keepsB = true; } cases[] = {
        {"inverse, invertible but zero first pivot", SolveInverseMatrix, {{0, 1}, {1, 0}}, {2, 3}, divByZero},
        {"inverse, zero matrix: 0/0", SolveInverseMatrix, {{0, 0}, {0, 0}}, {0, 0}, invalid},
        {"inverse, order 1, zero: 1/0", SolveInverseMatrix, {{0}}, {0}, divByZero},
        {"Seidel, zero diagonal", SolveSeidel, {{0, 1}, {1, 1}}, {1, 1}, divByZero},
        {"Seidel, zero diagonal over a zero", SolveSeidel, {{1, 0}, {0, 0}}, {1, 1}, invalid},
        {"simple, zero diagonal, order 1", SolveSimpleIteration, {{0}}, {1}, divByZero},
        {"Gauss-Jordan, beyond 64-bit range", SolveGaussJordan, {{1e-300}}, {1e300}, "Floating point overflow", false},
        {"Cramer, determinant beyond range", SolveCramer, {{1e200, 0}, {0, 1e200}}, {1, 1}, "Floating point overflow"},
        {"Seidel, diverging", SolveSeidel, {{1, 3}, {3, 1}}, {1, 1}, "Floating point overflow"},
        {"simple iteration cycling through four vectors", SolveSimpleIteration, {{1, 1}, {-1, 1}}, {1, 1},
         "Метод не збігається: розв'язок не знайдено за " + std::to_string(MaxSystemSweeps) + " ітерацій"},
    };
    for (const auto& c : cases) {
        Vector2D A = Matrix(c.rows);
        Vector1D B = Vector(c.b);
        EXPECT_EQ(ErrorOf([&] { c.solve(A, B, static_cast<int>(c.rows.size())); }), c.error) << c.name;
        if (c.keepsB) {
            EXPECT_EQ(B, Vector(c.b)) << c.name;
        }
    }
}

}  // namespace
