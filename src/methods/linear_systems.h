// Systems of linear equations A·x = b of order n (was: uLineQsys): the 1-based vector and matrix types, the
// determinant, four direct methods and two iterative ones. Every expression is evaluated in Extended and
// rounded when stored; faults raise the platform's errors. Each method takes the system and its parameters
// and returns the solution with the work it took; its steps go to the context's listener.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "methods/method_context.h"

// Raises "Range check error": an index outside a Vector1D or Vector2D.
[[noreturn, gnu::cold]] void RaiseRangeCheck();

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
    // Inline, so that the range check stays a compare in the methods' inner loops.
    void CheckIndex(int index) const {
        if (index < 0 || index >= Length()) [[unlikely]]
            RaiseRangeCheck();
    }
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
    void CheckIndex(int index) const {
        if (index < 0 || index >= Length()) [[unlikely]]
            RaiseRangeCheck();
    }
    std::vector<Vector1D> rows_;
};

// The determinant of rows and columns 1..n of A by cofactor expansion along the first row (cost n!).
// n is a byte: outside 0..255 it raises "Range check error". Each first-row minor is a cancellation point.
// The share of a run's progress that one determinant stands for (Cramer reports by minors done).
struct ProgressSpan {
    double from = 0, width = 0;
};
double Determinant(const Vector2D& A, int n, const MethodContext& context, ProgressSpan span = {});
// dst := src without row 1 and column col, in rows and columns 1..n−1 of an (n+1)×(n+1) table.
void FirstRowMinor(std::int32_t col, std::int32_t n, const Vector2D& src, Vector2D& dst);
// M[i][col] := V[i] for i = 1..n; col a byte, n in 0..255.
void ReplaceColumn(Vector2D& M, const Vector1D& V, int col, std::int32_t n);

// The largest order CramerMethod takes (its determinants take the order as a byte); a larger one raises
// CountTooLarge before anything is allocated.
inline constexpr int kMaxCramerOrder = 255;
// The largest order whose determinants Cramer's rule expands by the first row (n! terms, about a second at
// this order); above it they come by elimination with the largest pivot of each column.
inline constexpr int kMaxCofactorOrder = 8;

// The tolerance of both iterative methods' stopping tests.
inline constexpr double SystemEps = 0.001;
// The iterations have no end of their own when they neither settle nor overflow; after this many sweeps they
// raise the program's non-convergence error. Enough for any system a student converges by hand.
inline constexpr int MaxSystemSweeps = 100000;

// The tolerance and the bound of sweeps a student may set on the page; the defaults are the constants. The
// direct methods read neither.
struct IterationParameters {
    double eps = SystemEps;
    int maxSweeps = MaxSystemSweeps;
};

// The relaxation factor ω of SOR: x_i := (1 − ω)·x_i + ω·(Seidel's value of x_i); 1 is Seidel's method.
inline constexpr double kDefaultRelaxation = 1.25;
// The factor must lie in (0; 2): outside it SOR diverges for every matrix (ρ ≥ |ω − 1| ≥ 1, Kahan).
inline constexpr double kRelaxationBelow = 2;

// The choices of a method that a student may change besides the iterations': ω of SOR, and whether LU
// decomposition takes the largest entry of each column as its pivot (else the diagonal order, exchanging
// rows only for a pivot that is 0 within rounding, as the plain eliminations do).
struct DirectParameters {
    double relaxation = kDefaultRelaxation;
    bool pivoting = true;
};

// A·x = b in rows and columns 1..n of `a` and elements 1..n of `b`, which the methods only read.
// `keptSweeps`: how many sweeps of an iterative method the result keeps for a picture (0: none; see
// SystemResult::sweeps).
struct SystemProblem {
    const Vector2D& a;
    const Vector1D& b;
    std::int32_t n = 0;
    IterationParameters parameters = {};
    std::size_t keptSweeps = 0;
    DirectParameters choices = {};
};

// One sweep of an iterative method as its step table lists it: k (0 the start, b), the first two components
// and the largest change from the sweep before (NaN for the start).
struct SweepRecord {
    std::int64_t k = 0;
    double x1 = 0, x2 = 0;
    double change = 0;
};

struct SystemResult {
    Vector1D x;                 // the solution in x[1..n]; b as it was for an empty system (n = 0)
    std::int64_t work = -1;     // determinants, elimination steps or sweeps; -1 when none was taken (n = 0)
    // The inverse-matrix method: the inverse of the matrix as solved (with any exchanged rows in their new
    // places), column j multiplied by the right-hand side of the equation then in place j. Empty otherwise.
    Vector2D scaledInverse;
    // The iterative methods' sweeps when problem.keptSweeps > 0: the start, then every s-th sweep and the
    // last, s doubling whenever 2·keptSweeps of them are kept (the same rows a picture keeps of a long table).
    std::vector<SweepRecord> sweeps;
    // Cramer's rule above kMaxCofactorOrder: its determinants came by elimination, not by expansion.
    bool determinantsByElimination = false;
    // LU decomposition and the square-root method: the factors (L unit lower triangular and U upper for LU,
    // L lower with L·Lᵀ = A for the square-root method) in rows and columns 1..n, the equations in the order
    // the factors hold them (order[i]: the typed equation in row i; 1..n without exchanges) and, for LU,
    // det A = (−1)^exchanges·u₁₁·…·uₙₙ. Empty and 0 for the other methods.
    Vector2D lower, upper;
    std::vector<int> order;
    int exchanges = 0;
    double determinant = 0;
};

using SystemMethod = SystemResult (*)(const SystemProblem& problem, const MethodContext& context);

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
SystemResult CramerMethod(const SystemProblem& problem, const MethodContext& context);
SystemResult GaussJordanMethod(const SystemProblem& problem, const MethodContext& context);
SystemResult GaussMethod(const SystemProblem& problem, const MethodContext& context);
SystemResult InverseMatrixMethod(const SystemProblem& problem, const MethodContext& context);

// Gauss's method with partial pivoting: before step k the row (from k down) whose entry in column k is the
// largest in magnitude among those above their rounding bound takes the pivot's place (the first such row
// on ties, so row k stays where it is as large as any); no such row means a singular matrix, as above.
// Every multiplier is then at most 1 in magnitude. The step table names each exchange.
SystemResult GaussPivotMethod(const SystemProblem& problem, const MethodContext& context);

// LU decomposition by Doolittle's scheme, P·A = L·U with L unit lower triangular: row k of U, then column k
// of L, each entry a sum in Extended rounded once. problem.choices.pivoting picks the pivot as Gauss's method
// with partial pivoting does, else as the plain eliminations do. Then L·y = P·b forward and U·x = y back;
// det A comes from U with the sign of the exchanges.
SystemResult LuMethod(const SystemProblem& problem, const MethodContext& context);

// The square-root (Cholesky) method for a symmetric positive definite A = L·Lᵀ: l_kk = √(a_kk − Σ l_km²),
// l_ik = (a_ik − Σ l_im·l_km)/l_kk, then L·y = b and Lᵀ·x = y. A matrix that is not symmetric raises
// NotSymmetric naming the first pair a_ij ≠ a_ji (by rows); one whose leading minor of order k is not
// positive (the value under the root ≤ its rounding bound n·2⁻⁵²·Σⱼ|a_kj|) raises NotPositiveDefinite
// naming k and the minor Δₖ = l₁₁²·…·lₖ₋₁,ₖ₋₁²·d.
SystemResult CholeskyMethod(const SystemProblem& problem, const MethodContext& context);

// The Thomas algorithm (прогонка) for a tridiagonal A (aᵢ below the diagonal, bᵢ on it, cᵢ above):
// αᵢ = −cᵢ/(bᵢ + aᵢαᵢ₋₁), βᵢ = (dᵢ − aᵢβᵢ₋₁)/(bᵢ + aᵢαᵢ₋₁), then xₙ = βₙ, xᵢ = αᵢxᵢ₊₁ + βᵢ. An entry off
// the three diagonals that is not 0 raises NotTridiagonal naming the first one (by rows); a denominator that
// is exactly 0 raises SweepZeroDenominator naming its step. Work: the n steps of the forward sweep.
SystemResult ThomasMethod(const SystemProblem& problem, const MethodContext& context);

// The table C of x = C·x + d: rows 1..n, columns 1..n+1 (d in column n+1), zero diagonal.
Vector2D BuildIterationTable(const Vector2D& A, const Vector1D& B, std::int32_t n);

// Iterative methods starting from b. Every sweep computes every component; they end after the first sweep
// in which every component changed by less than ε (Seidel) or by at most ε (simple iteration), and x is
// that whole sweep. Each sweep is a counted pass.
SystemResult SeidelMethod(const SystemProblem& problem, const MethodContext& context);
SystemResult SystemSimpleIterationMethod(const SystemProblem& problem, const MethodContext& context);
// Successive over-relaxation with ω = problem.choices.relaxation: Seidel's value of each component, then
// x_i := (1 − ω)·x_i + ω·value, each rounded once; it stops as Seidel's method does. At ω = 1 it gives
// Seidel's iterates bit for bit.
SystemResult RelaxationMethod(const SystemProblem& problem, const MethodContext& context);
