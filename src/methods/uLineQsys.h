// Systems of linear equations A·x = b of order n: the 1-based vector and matrix types, the determinant,
// four direct methods and two iterative ones. Every expression is evaluated in Extended and rounded when
// stored; faults raise the platform's errors. A method's answer is the vector B it hands back; its steps go
// to the trace for whoever listens.
#pragma once

#include <cstdint>
#include <vector>

// A resizable array of 64-bit reals indexed from 0; a vector of order n has length n + 1 and element 0 is
// unused. Sizing fills it with zeros; an index outside it raises "Range check error".
class Vector1D {
public:
    Vector1D() = default;
    explicit Vector1D(int length) { SetLength(length); }

    void SetLength(int length);
    int Length() const { return static_cast<int>(values_.size()); }

    double& operator[](int index) {
        CheckIndex(index);
        return values_[static_cast<std::size_t>(index)];
    }
    const double& operator[](int index) const {
        CheckIndex(index);
        return values_[static_cast<std::size_t>(index)];
    }

    bool operator==(const Vector1D&) const = default;

private:
    void CheckIndex(int index) const;
    std::vector<double> values_;
};

// Rows of Vector1D indexed from 0; a matrix of order n has n + 1 rows of n + 1 and row 0, column 0 unused.
class Vector2D {
public:
    Vector2D() = default;
    Vector2D(int rows, int columns) { SetLength(rows, columns); }

    // Every row gets `columns` zeros.
    void SetLength(int rows, int columns);
    int Length() const { return static_cast<int>(rows_.size()); }

    Vector1D& operator[](int index) {
        CheckIndex(index);
        return rows_[static_cast<std::size_t>(index)];
    }
    const Vector1D& operator[](int index) const {
        CheckIndex(index);
        return rows_[static_cast<std::size_t>(index)];
    }

    bool operator==(const Vector2D&) const = default;

private:
    void CheckIndex(int index) const;
    std::vector<Vector1D> rows_;
};

// The shape of the six solution methods: B[1..n] holds the right-hand side on entry and the solution on
// return; a method that raises an error leaves B as it was. Only SolveInverseMatrix changes A (see there).
using SystemMethod = void (*)(Vector2D& A, Vector1D& B, std::int32_t n);

// The determinant of rows and columns 1..n of A by cofactor expansion along the first row (cost n!).
// n is a byte: outside 0..255 it raises "Range check error".
// The share of a run's progress that one determinant stands for (Cramer reports by minors done).
struct ProgressSpan {
    double from = 0, width = 0;
};
double Determinant(const Vector2D& A, int n, ProgressSpan span = {});
// dst := src without row 1 and column col, in rows and columns 1..n−1 of an (n+1)×(n+1) table.
void FirstRowMinor(std::int32_t col, std::int32_t n, const Vector2D& src, Vector2D& dst);
// M[i][col] := V[i] for i = 1..n; col a byte, n in 0..255.
void ReplaceColumn(Vector2D& M, const Vector1D& V, int col, std::int32_t n);

// The largest order SolveCramer takes (its determinants take the order as a byte); a larger one raises
// CountTooLarge before anything is allocated.
inline constexpr int kMaxCramerOrder = 255;

// Direct methods. A singular matrix raises SingularSystem: Cramer's determinant is exactly 0, or an
// elimination finds an exactly zero pivot with nothing but zeros below it in its column. A matrix that is
// singular within the rounding of the typed numbers raises it too, with the numbers that show it: Cramer's
// determinant with |Δ| ≤ n·2⁻⁵²·∏‖aᵢ‖₂ (Hadamard's bound), or a pivot of equation i with
// |p| ≤ n·2⁻⁵²·Σⱼ|aᵢⱼ| and no row below it above its own such bound.
// The eliminations take their pivots in diagonal order and use every pivot above that bound as it is, with
// no search. A pivot within it (0 within rounding) exchanges its row (in the table and the right-hand side)
// with the row below whose entry in the pivot column is largest in magnitude among those above their bound,
// the first such row on ties, and elimination goes on: the result is that of the system with those
// equations written the other way round.
// Each pivot step is a cancellation point and reports the share of the work done.
void SolveCramer(Vector2D& A, Vector1D& B, std::int32_t n);
void SolveGaussJordan(Vector2D& A, Vector1D& B, std::int32_t n);
void SolveGauss(Vector2D& A, Vector1D& B, std::int32_t n);
// In place: afterwards A holds the inverse of the matrix as solved (with any exchanged rows in their new
// places), column j multiplied by the right-hand side of the equation then in place j. After an error A is
// partly transformed.
void SolveInverseMatrix(Vector2D& A, Vector1D& B, std::int32_t n);

// The tolerance of both iterative methods' stopping tests.
inline constexpr double SystemEps = 0.001;
// The iterations have no end of their own when they neither settle nor overflow; after this many sweeps they
// raise the program's non-convergence error. Enough for any system a student converges by hand.
inline constexpr int MaxSystemSweeps = 100000;

// The table C of x = C·x + d: rows 1..n, columns 1..n+1 (d in column n+1), zero diagonal.
Vector2D BuildIterationTable(const Vector2D& A, const Vector1D& B, std::int32_t n);

// The tolerance and the bound of sweeps a student may set on the page; the defaults are the constants.
struct IterationParameters {
    double eps = SystemEps;
    int maxSweeps = MaxSystemSweeps;
};

// Iterative methods starting from b. Every sweep computes every component; they end after the first sweep
// in which every component changed by less than ε (Seidel) or by at most ε (simple iteration), and B
// receives that whole sweep. The plain forms use the defaults.
void SolveSeidel(Vector2D& A, Vector1D& B, std::int32_t n);
void SolveSimpleIteration(Vector2D& A, Vector1D& B, std::int32_t n);
void SolveSeidelWith(Vector2D& A, Vector1D& B, std::int32_t n, const IterationParameters& parameters);
void SolveSimpleIterationWith(Vector2D& A, Vector1D& B, std::int32_t n, const IterationParameters& parameters);
