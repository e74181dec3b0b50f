// Linear systems: the checked 1-based arrays, the determinant, the four direct and the two iterative methods.
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "linear_systems_support.h"
#include "test_support.h"
#include "platform/Errors.h"
#include "platform/RunControl.h"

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
    InPlaceMethod solve;
};
const NamedMethod kDirect[] = {
    {"Cramer", InPlace<CramerMethod>}, {"GaussJordan", InPlace<GaussJordanMethod>}, {"Gauss", InPlace<GaussMethod>}, {"Inverse", InPlace<InverseMatrixMethod>}};
const NamedMethod kEliminations[] = {
    {"GaussJordan", InPlace<GaussJordanMethod>}, {"Gauss", InPlace<GaussMethod>}, {"Inverse", InPlace<InverseMatrixMethod>}};
const NamedMethod kAll[] = {{"Cramer", InPlace<CramerMethod>},       {"GaussJordan", InPlace<GaussJordanMethod>},
                            {"Gauss", InPlace<GaussMethod>},         {"Inverse", InPlace<InverseMatrixMethod>},
                            {"Seidel", InPlace<SeidelMethod>},       {"SimpleIteration", InPlace<SystemSimpleIterationMethod>}};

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
    for (const auto& row : faults) EXPECT_EQ(ErrorOf(row.action), ErrorText(ErrorKind::RangeCheck)) << row.name;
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
        EXPECT_EQ(DeterminantOf(Matrix(c.rows), static_cast<int>(c.rows.size())), c.det) << c.name;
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
        {"determinant order 256", [&] { DeterminantOf(big, 256); }},
        {"determinant order -1", [&] { DeterminantOf(big, -1); }},
        {"minor order 256", [&] { FirstRowMinor(1, 256, big, out); }},
        {"replace order 256", [&] { Vector2D m = big; ReplaceColumn(m, v, 1, 256); }},
        {"replace column 256", [&] { Vector2D m = big; ReplaceColumn(m, v, 256, 1); }},
    };
    for (const auto& row : faults) EXPECT_EQ(ErrorOf(row.action), ErrorText(ErrorKind::RangeCheck)) << row.name;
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
            const double ulps = method.solve == InPlace<InverseMatrixMethod> ? c.inverseUlps : c.ulps;
            ExpectClose(Elements(B), c.x, ulps, std::string(c.name) + " by " + method.name);
        }
    }
}

// The vector a method hands back for a copy of the system.
Values Solved(InPlaceMethod solve, const Rows& rows, const Values& b) {
    Vector2D A = Matrix(rows);
    Vector1D B = Vector(b);
    solve(A, B, static_cast<int>(rows.size()));
    return Elements(B);
}

// A pivot that is 0, exactly or within the rounding of its equation, exchanges its row with the row below that
// has the largest entry in the pivot column (the first on ties): the eliminations then give, to the bit, what they give for the system with those
// equations written in that order, and `other` (the order a different choice would make) gives something
// else, so the case can tell the two apart.
TEST(DirectMethods, ZeroPivotExchangesRows) {
    const struct { const char* name; Rows rows; Values b; std::vector<int> order, other; Values x; double ulps; } cases[] = {
        {"first pivot 0", {{0, 1}, {1, 0}}, {2, 3}, {2, 1}, {}, {3, 2}, 0},
        // After step 1 the second row is (0, 0, 1): its pivot is 0 and the third row comes up.
        {"second pivot 0 after elimination", {{1, 1, 1}, {1, 1, 2}, {1, 2, 1}}, {6, 9, 8}, {1, 3, 2}, {}, {1, 2, 3}, 0},
        // Taking the first non-zero entry (1e-15, above its equation's rounding 3·2⁻⁵²·(1 + 1e-15)) would lose
        // x1; the largest (1) gives x1 = 1/(1 − 1e-15), x2 = 2 − x1 (Python's fractions, rounded).
        {"the largest entry below, not the first non-zero", {{0, 0, 1}, {1e-15, 1, 0}, {1, 1, 0}}, {1, 1, 2},
         {3, 2, 1}, {2, 1, 3}, {1.000000000000001, 0.999999999999999, 1}, 2},
        // A pivot within rounding is taken for 0 as well: 1e-20 is, and the rows change places as for 0.
        {"a pivot within rounding", {{1e-20, 1}, {1, 1}}, {1, 2}, {2, 1}, {}, {1, 1}, 2},
        {"the first of two of equal magnitude", {{0, 0.4, 0.8}, {0.1, 0.5, 0.7}, {-0.1, 0.5, 0.6}}, {0.3, 0.9, 0.4},
         {2, 1, 3}, {3, 2, 1}, {81.0 / 28, 65.0 / 28, -11.0 / 14}, 16},
    };
    auto reorder = [](const auto& items, const std::vector<int>& order) {
        std::decay_t<decltype(items)> out;
        for (int i : order) out.push_back(items[static_cast<std::size_t>(i - 1)]);
        return out;
    };
    for (const auto& c : cases) {
        for (const auto& method : kDirect) {
            const std::string what = std::string(c.name) + " by " + method.name;
            const Values x = Solved(method.solve, c.rows, c.b);
            ExpectClose(x, c.x, c.ulps, what);
            if (method.solve == InPlace<CramerMethod>) continue;  // no pivots
            EXPECT_EQ(x, Solved(method.solve, reorder(c.rows, c.order), reorder(c.b, c.order))) << what;
            if (!c.other.empty()) {
                EXPECT_NE(x, Solved(method.solve, reorder(c.rows, c.other), reorder(c.b, c.other))) << what;
            }
        }
    }
}

// Every direct method reports a singular matrix, whatever step finds it, and leaves B as it was.
TEST(DirectMethods, SingularSystems) {
    const struct { const char* name; Rows rows; Values b; } cases[] = {
        {"proportional rows", {{1, 2}, {2, 4}}, {3, 6}},
        {"a zero column: nothing below the zero pivot", {{0, 1}, {0, 2}}, {1, 2}},
        {"found at the last pivot", {{1, 2, 3}, {4, 5, 6}, {5, 7, 9}}, {1, 2, 3}},
        {"order 1", {{0}}, {5}},
        {"the fresh page's zeros", Rows(5, Values(5, 0.0)), Values(5, 0.0)},
    };
    for (const auto& c : cases) {
        for (const auto& method : kDirect) {
            Vector2D A = Matrix(c.rows);
            Vector1D B = Vector(c.b);
            EXPECT_EQ(ErrorOf([&] { method.solve(A, B, static_cast<int>(c.rows.size())); }),
                      "Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує")
                << c.name << " by " << method.name;
            EXPECT_EQ(B, Vector(c.b)) << c.name << " by " << method.name;
        }
    }
}

// Cramer takes orders up to 255: above it the method refuses before it sizes anything (a matrix of order 0
// would otherwise fail its first index); at 255 it starts (and here stops at its first check).
TEST(DirectMethods, CramerOrderLimit) {
    Vector2D empty;
    Vector1D none;
    EXPECT_EQ(ErrorOf([&] { InPlace<CramerMethod>(empty, none, kMaxCramerOrder + 1); }),
              "Завелика кількість: допустимо не більше 255 рівнянь для методу Крамера");
    Vector2D A(kMaxCramerOrder + 1, kMaxCramerOrder + 1);
    Vector1D B(kMaxCramerOrder + 1);
    run_control::Reset();
    run_control::RequestStop();
    EXPECT_EQ(ErrorOf([&] { InPlace<CramerMethod>(A, B, kMaxCramerOrder); }), "Обчислення зупинено");
    run_control::Reset();
}

// A stop request reaches the eliminations at their next pivot step. Each runs on a worker on a system of
// order 1000 (seconds of work); the stop is requested once it has reported the start of its first step. It
// must end with the "stopped" error, B untouched, within 10 s of the request (one step takes milliseconds;
// the bound only keeps a missing check from hanging the test, the error shows it stopped and did not finish).
TEST(DirectMethods, EliminationsStopAtAPivotStep) {
    constexpr int n = 1000;
    Vector2D A0(n + 1, n + 1);
    Vector1D B0(n + 1);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) A0[i][j] = i == j ? 2.0 * n : (i + j) % 7 - 3;
        B0[i] = i;
    }
    for (const auto& method : kEliminations) {
        Vector2D A = A0;
        Vector1D B = B0;
        run_control::Reset();
        auto outcome = std::async(std::launch::async, [&] { return ErrorOf([&] { method.solve(A, B, n); }); });
        while (run_control::ProgressPermyriad() == run_control::kUnknownProgress &&
               outcome.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        run_control::RequestStop();
        ASSERT_EQ(outcome.wait_for(std::chrono::seconds(10)), std::future_status::ready) << method.name;
        EXPECT_EQ(outcome.get().value_or("finished"), "Обчислення зупинено") << method.name;
        EXPECT_EQ(B, B0) << method.name;
        run_control::Reset();
    }
}

// Progress is the share of the work done before the current pivot step: 0 at the first, rising to the last.
TEST(DirectMethods, EliminationsReportProgress) {
    for (const auto& method : kEliminations) {
        run_control::Reset();
        Vector2D A = Matrix({{4, 1}, {2, 5}});
        Vector1D B = Vector({6, 12});
        method.solve(A, B, 2);
        const std::uint32_t last = run_control::ProgressPermyriad();
        EXPECT_GT(last, 0u) << method.name;
        EXPECT_LT(last, 10000u) << method.name;
    }
    run_control::Reset();
}

TEST(DirectMethods, CallersMatrix) {
    const Vector2D original = Matrix({{4, 1}, {2, 5}});
    for (const auto& method : kAll) {
        if (method.solve == InPlace<InverseMatrixMethod>) continue;
        Vector2D A = original;
        Vector1D B = Vector({6, 12});
        method.solve(A, B, 2);
        EXPECT_EQ(A, original) << method.name << " leaves the matrix as it was";
    }
    // The inverse (5, −1; −2, 4)/18 with column j multiplied by b_j.
    Vector2D A = original;
    Vector1D B = Vector({6, 12});
    InPlace<InverseMatrixMethod>(A, B, 2);
    for (int i = 1; i <= 2; ++i)
        ExpectClose(Elements(A[i]), i == 1 ? Values{5.0 / 3, -2.0 / 3} : Values{-2.0 / 3, 8.0 / 3}, 2, "scaled inverse");

    // With the equations exchanged: the inverse of the reordered matrix (here the identity), column j
    // scaled by the right-hand side now in place j. The eliminations still leave the caller's matrix alone.
    const Vector2D swapped = Matrix({{0, 1}, {1, 0}});
    A = swapped;
    B = Vector({2, 3});
    InPlace<InverseMatrixMethod>(A, B, 2);
    EXPECT_EQ(A, Matrix({{3, 0}, {0, 2}}));
    for (const auto& method : {InPlace<GaussJordanMethod>, InPlace<GaussMethod>}) {
        A = swapped;
        B = Vector({2, 3});
        method(A, B, 2);
        EXPECT_EQ(A, swapped);
    }
}

// Every sweep computes every component, and the iteration ends after the first sweep in which all of them
// changed by less than SystemEps (Seidel) or at most SystemEps (simple iteration). The 2×2 values are the
// sweeps worked by hand; x = C·x + d starts from b.
TEST(IterativeMethods, StopAfterASweepThatSettlesEveryComponent) {
    const struct { const char* name; InPlaceMethod solve; Rows rows; Values b; Values x; std::uint64_t sweeps; double ulps; } cases[] = {
        // Sweep 5 gives (0.99975, 2.0001): x2 moved 0.0009, but x1 still 0.00225.
        {"Seidel", InPlace<SeidelMethod>, {{4, 1}, {2, 5}}, {6, 12}, {0.999975, 2.00001}, 6, 8},
        // Sweep 9 gives (0.99975, 1.9998): x1 moved 0.00075, x2 0.0012.
        {"simple", InPlace<SystemSimpleIterationMethod>, {{4, 1}, {2, 5}}, {6, 12}, {1.00005, 2.0001}, 10, 8},
        {"Seidel, 0.8 and 1.4", InPlace<SeidelMethod>, {{2, 1}, {1, 3}}, {3, 5}, {4147.0 / 5184, 21773.0 / 15552}, 7, 8},
        {"simple, 0.8 and 1.4", InPlace<SystemSimpleIterationMethod>, {{2, 1}, {1, 3}}, {3, 5}, {691.0 / 864, 32657.0 / 23328}, 11, 8},
        // x1 is right from the start; x2 goes 4 → 2 in the first sweep and needs a second.
        {"Seidel, one settled component is not enough", InPlace<SeidelMethod>, {{1, 0}, {0, 2}}, {1, 4}, {1, 2}, 2, 0},
        {"simple, one settled component is not enough", InPlace<SystemSimpleIterationMethod>, {{1, 0}, {0, 2}}, {1, 4}, {1, 2}, 2, 0},
        // Both components move by exactly SystemEps (0.002 − 0.001): that ends simple iteration, not Seidel's.
        {"Seidel, a change equal to the tolerance goes on", InPlace<SeidelMethod>, {{2, 0}, {0, 2}}, {0.002, 0.002}, {0.001, 0.001}, 2, 0},
        {"simple, a change equal to the tolerance ends", InPlace<SystemSimpleIterationMethod>, {{2, 0}, {0, 2}}, {0.002, 0.002}, {0.001, 0.001}, 1, 0},
        {"Seidel, exact after the first sweep", InPlace<SeidelMethod>, {{1, 1}, {-1, 1}}, {1, 1}, {0, 1}, 2, 0},
    };
    for (const auto& c : cases) {
        Vector2D A = Matrix(c.rows);
        Vector1D B = Vector(c.b);
        run_control::Reset();
        c.solve(A, B, 2);
        ExpectClose(Elements(B), c.x, c.ulps, c.name);
        EXPECT_EQ(run_control::Iterations(), c.sweeps) << c.name;
        EXPECT_EQ(A, Matrix(c.rows)) << c.name << " leaves the matrix as it was";
    }
    run_control::Reset();
}

// The 6×6 tridiagonal (−1, 2, −1) system with b = (1, 0, 0, 0, 0, 1) has the solution (1, …, 1); a method
// that stopped at its first settled component would hand back (0.5, 0.5, 0, 0, 0, 0).
TEST(IterativeMethods, TridiagonalSystemConverges) {
    Rows rows(6, Values(6, 0.0));
    for (int i = 0; i < 6; ++i) {
        rows[i][i] = 2;
        if (i > 0) rows[i][i - 1] = -1;
        if (i < 5) rows[i][i + 1] = -1;
    }
    std::uint64_t sweeps[2] = {};
    for (int k = 0; k < 2; ++k) {
        Vector2D A = Matrix(rows);
        Vector1D B = Vector({1, 0, 0, 0, 0, 1});
        run_control::Reset();
        (k == 0 ? InPlace<SeidelMethod> : InPlace<SystemSimpleIterationMethod>)(A, B, 6);
        sweeps[k] = run_control::Iterations();
        for (double x : Elements(B)) EXPECT_NEAR(x, 1, 0.02) << (k == 0 ? "Seidel" : "simple iteration");
    }
    EXPECT_LT(sweeps[0], sweeps[1]) << "Seidel's method needs fewer sweeps than simple iteration";
    run_control::Reset();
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

// Every method hands B back only at its end.
TEST(AllMethods, FaultsReachTheCaller) {
    const std::string divByZero = ErrorText(ErrorKind::FloatZeroDivide), invalid = ErrorText(ErrorKind::FloatInvalid);
    const struct { const char* name; InPlaceMethod solve; Rows rows; Values b; std::string error; } cases[] = {
        {"Seidel, zero diagonal", InPlace<SeidelMethod>, {{0, 1}, {1, 1}}, {1, 1}, divByZero},
        {"Seidel, zero diagonal over a zero", InPlace<SeidelMethod>, {{1, 0}, {0, 0}}, {1, 1}, invalid},
        {"simple, zero diagonal, order 1", InPlace<SystemSimpleIterationMethod>, {{0}}, {1}, divByZero},
        {"Gauss-Jordan, beyond 64-bit range", InPlace<GaussJordanMethod>, {{1e-300}}, {1e300}, ErrorText(ErrorKind::FloatOverflow)},
        {"Gauss, beyond 64-bit range", InPlace<GaussMethod>, {{1e-300, 0}, {0, 1}}, {1e300, 1}, ErrorText(ErrorKind::FloatOverflow)},
        {"Cramer, determinant beyond range", InPlace<CramerMethod>, {{1e200, 0}, {0, 1e200}}, {1, 1}, ErrorText(ErrorKind::FloatOverflow)},
        {"Seidel, diverging", InPlace<SeidelMethod>, {{1, 3}, {3, 1}}, {1, 1}, ErrorText(ErrorKind::FloatOverflow)},
        {"simple iteration cycling through four vectors", InPlace<SystemSimpleIterationMethod>, {{1, 1}, {-1, 1}}, {1, 1},
         "Метод не збігається: розв'язок не знайдено за " + std::to_string(MaxSystemSweeps) + " ітерацій"},
    };
    for (const auto& c : cases) {
        Vector2D A = Matrix(c.rows);
        Vector1D B = Vector(c.b);
        EXPECT_EQ(ErrorOf([&] { c.solve(A, B, static_cast<int>(c.rows.size())); }), c.error) << c.name;
        EXPECT_EQ(B, Vector(c.b)) << c.name;
    }
}

}  // namespace
