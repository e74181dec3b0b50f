#include "methods/linear_systems.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"

namespace {

using E = Extended;

constexpr int kByteMax = 255;

// A value handed to a byte argument.
void CheckByte(int value) {
    if (value < 0 || value > kByteMax) Raise(ErrorKind::RangeCheck);
}

// An order of 0 leaves nothing to compute: the method returns with B as it was. A negative order cannot
// size the method's arrays.
bool EmptySystem(std::int32_t n) {
    if (n < 0) Raise(ErrorKind::RangeCheck);
    return n == 0;
}

[[noreturn]] void RaiseNoConvergence(const IterationParameters& parameters) {
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.maxSweeps));
}

// The result of a method that had nothing to compute: b as it was, no work reported.
SystemResult Unchanged(const SystemProblem& problem) {
    SystemResult result;
    result.x = problem.b;
    return result;
}

// The start of a pivot step: a cancellation point, and the share of the method's work done before it.
void PivotStep(const MethodContext& context, double done) {
    context.CheckStop();
    context.ReportProgress(done, 1);
}

// How small a pivot may be before it is taken for 0: the rounding of the typed numbers. Each number is
// stored with a relative error of at most 2⁻⁵³, so a pivot of equation i with |p| ≤ n·2⁻⁵²·Σⱼ|aᵢⱼ| (the
// equation as typed) can be 0 for numbers that differ from the typed ones by their rounding alone. Measured
// by its own equation, the bound does not refuse a system whose equations are of very different sizes.
struct RoundingBounds {
    std::vector<double> bound;     // per row of the working table, following its exchanges
    std::vector<int> equation;     // the typed equation now in each row
};

RoundingBounds PivotBounds(const Vector2D& A, std::int32_t n) {
    RoundingBounds r;
    r.bound.assign(static_cast<std::size_t>(n) + 1, 0);
    r.equation.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        E sum = 0;
        for (int j = 1; j <= n; ++j) sum += std::fabs(E(A[i][j]));
        r.bound[i] = static_cast<double>(sum * n * DBL_EPSILON);
        r.equation[i] = i;
    }
    return r;
}

bool Negligible(double pivot, const RoundingBounds& bounds, int row) {
    return std::fabs(pivot) <= bounds.bound[static_cast<std::size_t>(row)];
}

// The pivot of step k. In diagonal order (`partial` false) T[k][k] stays unless it is 0 within rounding; then
// rows k and r > k of the table and of the working vector change places, r being the row with the largest
// |T[r][k]| (the first one on ties) among those not 0 within their own rounding. The rows below k have so
// far met only the pivot rows above them, so this is the same as having written equation r before equation
// k. With partial pivoting every row from k down is a candidate, row k included, and the largest one is
// taken in any case. When no row will do, the matrix is singular: exactly (every entry 0) or within
// rounding. Returns r, or 0 when row k keeps its place.
int ChoosePivot(Vector2D& T, Vector1D& W, RoundingBounds& bounds, int k, std::int32_t n, bool partial = false) {
    if (!partial && !Negligible(T[k][k], bounds, k)) return 0;
    int r = 0;
    double largest = 0;
    bool allZero = T[k][k] == 0;
    for (int i = partial ? k : k + 1; i <= n; ++i) {
        const double size = std::fabs(T[i][k]);
        if (size != 0) allZero = false;
        if (size > largest && !Negligible(size, bounds, i)) {
            largest = size;
            r = i;
        }
    }
    if (r == 0) {
        if (allZero) Raise(ErrorKind::SingularSystem);
        // The pivot named is the one the method would have divided by: row k's, or with partial pivoting the
        // largest of the column.
        int shown = k;
        if (partial)
            for (int i = k + 1; i <= n; ++i)
                if (std::fabs(T[i][k]) > std::fabs(T[shown][k])) shown = i;
        const std::size_t at = static_cast<std::size_t>(shown);
        Raise(ErrorKind::SingularSystem,
              step_texts::PivotName(k) + "\n" + ValueText(T[shown][k]) + "\n" +
                  step_texts::PivotRoundingName(bounds.equation[at]) + "\n" + ValueText(bounds.bound[at]));
    }
    if (r == k) return 0;
    std::swap(T[k], T[r]);
    std::swap(W[k], W[r]);
    std::swap(bounds.bound[static_cast<std::size_t>(k)], bounds.bound[static_cast<std::size_t>(r)]);
    std::swap(bounds.equation[static_cast<std::size_t>(k)], bounds.equation[static_cast<std::size_t>(r)]);
    return r;
}

int ExchangeNegligiblePivot(Vector2D& T, Vector1D& W, RoundingBounds& bounds, int k, std::int32_t n) {
    return ChoosePivot(T, W, bounds, k, n);
}

// Matrices are shown step by step up to this order; a larger system shows its pivots only.
constexpr int kTracedMatrixOrder = 20;

std::vector<std::string> SystemHeadings(std::int32_t n, const std::string& first, bool rightSide) {
    std::vector<std::string> headings{first};
    for (int j = 1; j <= n; ++j) headings.push_back(step_texts::VariableHeading(j));
    if (rightSide) headings.push_back(step_texts::kRightSideHeading);
    return headings;
}

// The system as typed: one row per equation, coefficients then the right-hand side.
void TraceSystem(const MethodContext& context, const std::string& method, const Vector2D& A, const Vector1D& B,
                 std::int32_t n) {
    if (n > kTracedMatrixOrder) {
        context.BeginTable(step_texts::PivotsTitle(method), step_texts::kPivotHeadings);
        return;
    }
    context.BeginTable(step_texts::SystemTitle(method), SystemHeadings(n, step_texts::kRowHeading, true));
    std::vector<trace::Cell> cells;
    for (int i = 1; i <= n; ++i) {
        cells.assign({i});
        for (int j = 1; j <= n; ++j) cells.emplace_back(A[i][j]);
        cells.emplace_back(B[i]);
        context.Row(cells);
    }
}

// 0 for −0: a negated stored 0 shows as 0.
double Negated(double value) { return value == 0 ? 0.0 : -value; }

// The augmented matrix after elimination step k, in the textbook's form: the eliminations keep the rows
// already pivoted negated and divided by their pivot and the right-hand sides of the others negated, and
// leave the eliminated columns unwritten; undone here by signs alone, so every shown number is a stored one.
// `jordan`: the pivoted columns are eliminated above the pivot as well.
void TraceEliminationStep(const MethodContext& context, const std::string& method, const Vector2D& T,
                          const Vector1D& W, int k, std::int32_t n, double pivot, int exchangedWith, bool jordan) {
    if (n > kTracedMatrixOrder) {
        context.Row({k, pivot, exchangedWith ? trace::Cell(exchangedWith) : trace::Cell()});
        return;
    }
    context.BeginTable(step_texts::StepTitle(method, k, pivot, exchangedWith),
                      SystemHeadings(n, step_texts::kRowHeading, true));
    std::vector<trace::Cell> cells;
    for (int i = 1; i <= n; ++i) {
        cells.assign({i});
        const bool pivoted = i <= k;
        for (int j = 1; j <= n; ++j) {
            if (j == i && pivoted) cells.emplace_back(1);
            else if (j <= k && (jordan || !pivoted || j < i)) cells.emplace_back(0);
            else cells.emplace_back(pivoted ? Negated(T[i][j]) : T[i][j]);
        }
        cells.emplace_back(pivoted ? W[i] : Negated(W[i]));
        context.Row(cells);
    }
}

}  // namespace

void Vector1D::SetLength(int length) {
    if (length < 0) Raise(ErrorKind::RangeCheck);
    values_.assign(static_cast<std::size_t>(length), 0.0);
}

void RaiseRangeCheck() { Raise(ErrorKind::RangeCheck); }

void Vector2D::SetLength(int rows, int columns) {
    if (rows < 0 || columns < 0) Raise(ErrorKind::RangeCheck);
    rows_.resize(static_cast<std::size_t>(rows));
    for (Vector1D& row : rows_) row.SetLength(columns);
}

namespace {
// The cofactor expansion; `traceMinors`: the first row's minors and terms go to the trace as they come.
double ExpandDeterminant(const Vector2D& A, int n, const MethodContext& context, ProgressSpan span, bool traceMinors) {
    CheckByte(n);
    if (n == 2) return StoreDouble(E(A[1][1]) * A[2][2] - E(A[1][2]) * A[2][1]);
    if (n == 1) return A[1][1];
    // One scratch matrix for all n minors of this level (orders 1 and 2 need none).
    Vector2D M(n + 1, n + 1);
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        context.CheckStop();
        if (span.width > 0) context.ReportProgress(span.from + span.width * (i - 1) / n, 1);
        FirstRowMinor(i, n, A, M);
        const double t = Determinant(M, n - 1, context);
        const E sigma = i % 2 == 1 ? 1 : -1;
        s = StoreDouble(E(t) * sigma * A[1][i] + s);
        if (traceMinors) context.Row({i, A[1][i], t, E(t) * sigma * A[1][i], s});
    }
    return s;
}
}  // namespace

double Determinant(const Vector2D& A, int n, const MethodContext& context, ProgressSpan span) {
    return ExpandDeterminant(A, n, context, span, false);
}

void FirstRowMinor(std::int32_t col, std::int32_t n, const Vector2D& src, Vector2D& dst) {
    if (n > kByteMax) Raise(ErrorKind::RangeCheck);
    dst.SetLength(n + 1, n + 1);
    for (int j = 1; j <= n - 1; ++j) {
        Vector1D& to = dst[j];
        const Vector1D& from = src[j + 1];
        for (int k = 1; k <= n - 1; ++k) to[k] = k < col ? from[k] : from[k + 1];
    }
}

void ReplaceColumn(Vector2D& M, const Vector1D& V, int col, std::int32_t n) {
    CheckByte(col);
    CheckByte(n);
    for (int i = 1; i <= n; ++i) M[i][col] = V[i];
}

namespace {
// How far the rounding of the typed numbers can move the determinant: changing each a_ij by at most
// 2⁻⁵³·|a_ij| changes det A by at most 2⁻⁵³·Σ|a_ij·A_ij| ≤ 2⁻⁵³·n·∏‖aᵢ‖₂ to first order (each row of
// cofactors is bounded by Hadamard's inequality on the other rows), so a determinant within n·2⁻⁵²·∏‖aᵢ‖₂
// of 0 is 0 within rounding. Computed by logarithms: the product of 255 row norms leaves any real range.
Extended DeterminantRoundingBound(const Vector2D& A, std::int32_t n) {
    Extended logBound = std::log(E(n) * DBL_EPSILON);
    for (int i = 1; i <= n; ++i) {
        E squares = 0;
        for (int j = 1; j <= n; ++j) squares += E(A[i][j]) * A[i][j];
        if (squares == 0) return 0;
        logBound += std::log(squares) / 2;
    }
    return std::exp(logBound);
}
}  // namespace

namespace {
// The determinant by Gauss's elimination with the largest pivot of each column, in Extended throughout and
// rounded once: (−1)^exchanges times the product of the pivots. Each column is a cancellation point.
double EliminationDeterminant(const Vector2D& A, int n, const MethodContext& context, ProgressSpan span) {
    std::vector<std::vector<Extended>> m(static_cast<std::size_t>(n), std::vector<Extended>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m[i][j] = A[i + 1][j + 1];
    Extended det = 1;
    for (int k = 0; k < n; ++k) {
        context.CheckStop();
        if (span.width > 0) context.ReportProgress(span.from + span.width * k / n, 1);
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
        if (m[p][k] == 0) return 0;
        if (p != k) {
            std::swap(m[p], m[k]);
            det = -det;
        }
        det *= m[k][k];
        for (int i = k + 1; i < n; ++i) {
            const Extended factor = m[i][k] / m[k][k];
            if (factor == 0) continue;
            for (int j = k + 1; j < n; ++j) m[i][j] -= factor * m[k][j];
        }
    }
    return StoreDouble(det);
}

// Cramer's determinants: by the first row up to kMaxCofactorOrder, by elimination above it.
double CramerDeterminant(const Vector2D& A, int n, const MethodContext& context, ProgressSpan span, bool traceMinors) {
    if (n > kMaxCofactorOrder) return EliminationDeterminant(A, n, context, span);
    return ExpandDeterminant(A, n, context, span, traceMinors);
}
}  // namespace

SystemResult CramerMethod(const SystemProblem& problem, const MethodContext& context) {
    const Vector2D& A = problem.a;
    const Vector1D& B = problem.b;
    const std::int32_t n = problem.n;
    if (n > kMaxCramerOrder)
        Raise(ErrorKind::CountTooLarge, std::to_string(kMaxCramerOrder) + " рівнянь для методу Крамера");
    if (EmptySystem(n)) return Unchanged(problem);
    SystemResult result;
    Vector1D X(n + 1);
    // Progress by minors done: n + 1 determinants of n first-row minors each.
    const double share = 1.0 / (n + 1);
    const bool tracing = context.Tracing();
    // Orders 1 and 2 are computed without minors, orders above kMaxCofactorOrder by elimination.
    const bool minors = tracing && n > 2 && n <= kMaxCofactorOrder;
    if (minors) context.BeginTable(step_texts::kCramerMinorsTitle, step_texts::kCramerMinorHeadings);
    const double D = CramerDeterminant(A, n, context, {0, share}, minors);
    if (tracing) {
        context.BeginTable(step_texts::kCramerDeterminantsTitle, step_texts::kCramerDeterminantHeadings);
        context.Row({step_texts::kMainDeterminant, D, trace::Cell()});
    }
    if (D == 0) Raise(ErrorKind::SingularSystem);
    if (const Extended bound = DeterminantRoundingBound(A, n); std::fabs(E(D)) <= bound)
        Raise(ErrorKind::SingularSystem, step_texts::kDeterminantName + "\n" + ValueText(D) + "\n" +
                                             step_texts::kHadamardRoundingName + "\n" + ValueText(bound));
    for (int j = 1; j <= n; ++j) {
        Vector2D M = A;
        ReplaceColumn(M, B, j, n);
        const double Dj = CramerDeterminant(M, n, context, {j * share, share}, false);
        X[j] = StoreDouble(E(Dj) / D);
        if (tracing) context.Row({step_texts::ColumnDeterminant(j), Dj, X[j]});
    }
    result.work = n + 1;
    result.x = std::move(X);
    result.determinantsByElimination = n > kMaxCofactorOrder;
    return result;
}

namespace {
// One elimination step on row i with pivot p = T[k][k]: the row's columns after k and its right-hand side,
// each from the values before the step (tik is read first).
void EliminateRow(Vector2D& T, Vector1D& B, int i, int k, double p, std::int32_t n) {
    const double tik = T[i][k];
    for (int j = k + 1; j <= n; ++j) T[i][j] = StoreDouble((E(T[i][j]) * p - E(tik) * T[k][j]) / p);
    B[i] = StoreDouble((E(B[i]) * p - E(tik) * B[k]) / p);
}

// The pivot row after its step: its columns after k and its right-hand side divided by −p.
void ScalePivotRow(Vector2D& T, Vector1D& B, int k, double p, std::int32_t n) {
    for (int j = k + 1; j <= n; ++j) T[k][j] = StoreDouble(-E(T[k][j]) / p);
    B[k] = StoreDouble(-E(B[k]) / p);
}
}  // namespace

SystemResult GaussJordanMethod(const SystemProblem& problem, const MethodContext& context) {
    const Vector2D& A = problem.a;
    const Vector1D& B = problem.b;
    const std::int32_t n = problem.n;
    if (EmptySystem(n)) return Unchanged(problem);
    Vector2D T = A;
    Vector1D W = B;
    for (int i = 1; i <= n; ++i) W[i] = -W[i];
    if (context.Tracing()) TraceSystem(context, step_texts::kGaussJordanTitle, A, B, n);
    RoundingBounds bounds = PivotBounds(A, n);
    for (int k = 1; k <= n; ++k) {
        // Step k updates n − k columns of every row, so the work done grows as a square.
        const double left = static_cast<double>(n - k + 1) / n;
        PivotStep(context, 1 - left * left);
        const int exchangedWith = ExchangeNegligiblePivot(T, W, bounds, k, n);
        const double p = T[k][k];
        // Every new value comes from the table as it stood before this step: the other rows read the pivot
        // row and W[k] first, and column k is not written.
        for (int i = 1; i <= n; ++i)
            if (i != k) EliminateRow(T, W, i, k, p, n);
        ScalePivotRow(T, W, k, p, n);
        if (context.Tracing())
            TraceEliminationStep(context, step_texts::kGaussJordanTitle, T, W, k, n, p, exchangedWith, true);
    }
    SystemResult result;
    result.work = n;
    result.x = std::move(W);
    return result;
}

namespace {
// Gauss's elimination and back substitution; `partial`: the largest pivot of each column (ChoosePivot).
SystemResult Gauss(const SystemProblem& problem, const MethodContext& context, bool partial,
                   const std::string& title) {
    const Vector2D& A = problem.a;
    const Vector1D& B = problem.b;
    const std::int32_t n = problem.n;
    if (EmptySystem(n)) return Unchanged(problem);
    Vector2D T = A;
    Vector1D W = B;
    for (int i = 1; i <= n; ++i) W[i] = -W[i];
    if (context.Tracing()) TraceSystem(context, title, A, B, n);
    RoundingBounds bounds = PivotBounds(A, n);
    for (int k = 1; k <= n; ++k) {
        // Step k works on the (n − k + 1)² corner left by the steps before, so the work done grows as a cube.
        const double left = static_cast<double>(n - k + 1) / n;
        PivotStep(context, 1 - left * left * left);
        const int exchangedWith = ChoosePivot(T, W, bounds, k, n, partial);
        const double p = T[k][k];
        // Rows below the pivot first, while the pivot row and W[k] still hold their old values.
        for (int i = k + 1; i <= n; ++i) {
            EliminateRow(T, W, i, k, p, n);
            T[i][k] = 0;
        }
        ScalePivotRow(T, W, k, p, n);
        T[k][k] = 0;
        if (context.Tracing()) TraceEliminationStep(context, title, T, W, k, n, p, exchangedWith, false);
    }
    if (context.Tracing())
        context.BeginTable(step_texts::BackSubstitutionTitle(title), step_texts::kBackSubstitutionHeadings);
    // T[i][i] is 0, so the term j = i adds nothing; W[j] for j > i already holds x_j.
    for (int i = n; i >= 1; --i) {
        for (int j = i; j <= n; ++j) W[i] = StoreDouble(E(T[i][j]) * W[j] + W[i]);
        if (context.Tracing()) context.Row({i, W[i]});
    }
    SystemResult result;
    result.work = n;
    result.x = std::move(W);
    return result;
}
}  // namespace

SystemResult GaussMethod(const SystemProblem& problem, const MethodContext& context) {
    return Gauss(problem, context, false, step_texts::kGaussTitle);
}

SystemResult GaussPivotMethod(const SystemProblem& problem, const MethodContext& context) {
    return Gauss(problem, context, true, step_texts::kGaussPivotTitle);
}

SystemResult InverseMatrixMethod(const SystemProblem& problem, const MethodContext& context) {
    const std::int32_t n = problem.n;
    if (EmptySystem(n)) return Unchanged(problem);
    // The inverse is built in place of a copy of the matrix.
    Vector2D A = problem.a;
    Vector1D V(n + 1);
    // The right-hand sides follow the equations when a zero pivot exchanges them: column j of the inverse
    // of the reordered matrix belongs to the equation now in place j.
    Vector1D b = problem.b;
    const bool tracing = context.Tracing();
    if (tracing && n > kTracedMatrixOrder) TraceSystem(context, step_texts::kInverseTitle, A, problem.b, n);
    std::string exchanges;
    RoundingBounds bounds = PivotBounds(A, n);
    for (int k = 1; k <= n; ++k) {
        // Every step updates the whole table.
        PivotStep(context, static_cast<double>(k - 1) / n);
        const int exchangedWith = ExchangeNegligiblePivot(A, b, bounds, k, n);
        const double p = A[k][k];
        if (tracing && n > kTracedMatrixOrder)
            context.Row({k, p, exchangedWith ? trace::Cell(exchangedWith) : trace::Cell()});
        if (tracing && exchangedWith)
            exchanges += (exchanges.empty() ? "" : ", ") + step_texts::ExchangeText(k, exchangedWith);
        for (int i = 1; i <= n; ++i) {
            if (i == k) continue;
            for (int j = 1; j <= n; ++j)
                if (j != k) A[i][j] = StoreDouble(E(p) * A[i][j] - E(A[i][k]) * A[k][j]);
        }
        for (int j = 1; j <= n; ++j)
            if (j != k) A[k][j] = -A[k][j];
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != k || j != k) A[i][j] = StoreDouble(Divide(A[i][j], p));
        A[k][k] = StoreDouble(Divide(1, p));
    }
    if (tracing && n <= kTracedMatrixOrder) {
        std::vector<std::string> headings{step_texts::kRowHeading};
        for (int j = 1; j <= n; ++j) headings.push_back(std::to_string(j));
        context.BeginTable(step_texts::InverseMatrixTitle(exchanges), headings);
        std::vector<trace::Cell> cells;
        for (int i = 1; i <= n; ++i) {
            cells.assign({i});
            for (int j = 1; j <= n; ++j) cells.emplace_back(A[i][j]);
            context.Row(cells);
        }
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = StoreDouble(E(A[i][j]) * b[j]);
    for (int i = 1; i <= n; ++i) V[i] = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) V[i] = StoreDouble(E(V[i]) + A[i][j]);
    SystemResult result;
    result.work = n;
    result.x = std::move(V);
    result.scaledInverse = std::move(A);
    return result;
}

namespace {
// A square table of rows and columns 1..n under a title, one row per i.
void TraceMatrix(const MethodContext& context, const std::string& title, const Vector2D& M, std::int32_t n) {
    std::vector<std::string> headings{step_texts::kRowHeading};
    for (int j = 1; j <= n; ++j) headings.push_back(std::to_string(j));
    context.BeginTable(title, headings);
    std::vector<trace::Cell> cells;
    for (int i = 1; i <= n; ++i) {
        cells.assign({i});
        for (int j = 1; j <= n; ++j) cells.emplace_back(M[i][j]);
        context.Row(cells);
    }
}

// L·y = c for a lower triangular L (`unit`: ones on its diagonal, not read), each yᵢ a sum in Extended
// rounded once; the rows go to a table titled `title` when tracing.
Vector1D ForwardSubstitution(const Vector2D& L, const Vector1D& c, std::int32_t n, bool unit,
                             const MethodContext& context, const std::string& title) {
    if (context.Tracing()) context.BeginTable(title, step_texts::kForwardHeadings);
    Vector1D y(n + 1);
    for (int i = 1; i <= n; ++i) {
        E sum = c[i];
        for (int j = 1; j < i; ++j) sum -= E(L[i][j]) * y[j];
        y[i] = StoreDouble(unit ? sum : sum / L[i][i]);
        if (context.Tracing()) context.Row({i, y[i]});
    }
    return y;
}

// U·x = y for an upper triangular U, given as U itself or (`transposed`) as the lower triangular Uᵀ.
Vector1D BackSubstitution(const Vector2D& U, const Vector1D& y, std::int32_t n, bool transposed,
                          const MethodContext& context, const std::string& title) {
    if (context.Tracing()) context.BeginTable(title, step_texts::kBackSubstitutionHeadings);
    Vector1D x(n + 1);
    for (int i = n; i >= 1; --i) {
        E sum = y[i];
        for (int j = i + 1; j <= n; ++j) sum -= E(transposed ? U[j][i] : U[i][j]) * x[j];
        x[i] = StoreDouble(sum / U[i][i]);
        if (context.Tracing()) context.Row({i, x[i]});
    }
    return x;
}

std::string OrderText(const std::vector<int>& order, std::int32_t n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += (i > 1 ? ", " : "") + std::to_string(order[static_cast<std::size_t>(i)]);
    return text;
}
}  // namespace

SystemResult LuMethod(const SystemProblem& problem, const MethodContext& context) {
    const std::int32_t n = problem.n;
    if (EmptySystem(n)) return Unchanged(problem);
    const bool partial = problem.choices.pivoting;
    const bool tracing = context.Tracing();
    // The matrix and the right-hand side in the order the exchanges leave the equations.
    Vector2D A = problem.a;
    Vector1D b = problem.b;
    Vector2D L(n + 1, n + 1), U(n + 1, n + 1);
    RoundingBounds bounds = PivotBounds(A, n);
    if (tracing && n > kTracedMatrixOrder) TraceSystem(context, step_texts::kLuTitle, A, b, n);
    int exchanges = 0;
    for (int k = 1; k <= n; ++k) {
        const double left = static_cast<double>(n - k + 1) / n;
        PivotStep(context, 1 - left * left * left);
        // Column k of what is left, s_i = a_ik − Σ_{m<k} l_im·u_mk for i ≥ k: the candidates for u_kk. It is
        // kept in the column of A (not read again) so that the pivot is chosen among it as the eliminations
        // choose theirs.
        for (int i = k; i <= n; ++i) {
            E sum = A[i][k];
            for (int m = 1; m < k; ++m) sum -= E(L[i][m]) * U[m][k];
            A[i][k] = StoreDouble(sum);
        }
        const int exchangedWith = ChoosePivot(A, b, bounds, k, n, partial);
        if (exchangedWith) {
            std::swap(L[k], L[exchangedWith]);
            ++exchanges;
        }
        if (tracing && n > kTracedMatrixOrder)
            context.Row({k, A[k][k], exchangedWith ? trace::Cell(exchangedWith) : trace::Cell()});
        U[k][k] = A[k][k];
        for (int j = k + 1; j <= n; ++j) {
            E sum = A[k][j];
            for (int m = 1; m < k; ++m) sum -= E(L[k][m]) * U[m][j];
            U[k][j] = StoreDouble(sum);
        }
        L[k][k] = 1;
        for (int i = k + 1; i <= n; ++i) L[i][k] = StoreDouble(E(A[i][k]) / U[k][k]);
    }
    E product = 1;
    for (int k = 1; k <= n; ++k) product *= U[k][k];
    const double diagonalProduct = StoreDouble(product);
    const double determinant = exchanges % 2 ? -diagonalProduct : diagonalProduct;
    if (tracing && n <= kTracedMatrixOrder) {
        TraceMatrix(context, step_texts::kLowerTitle, L, n);
        TraceMatrix(context, step_texts::UpperTitle(exchanges ? OrderText(bounds.equation, n) : ""), U, n);
    }
    if (tracing) {
        context.BeginTable(step_texts::kLuDeterminantTitle, step_texts::kLuDeterminantHeadings);
        context.Row({step_texts::kExchangeCount, exchanges});
        context.Row({step_texts::kDiagonalProduct, diagonalProduct});
        context.Row({step_texts::kLuDeterminant, determinant});
    }
    const Vector1D y = ForwardSubstitution(L, b, n, true, context,
                                           step_texts::ForwardTitle(step_texts::kLuTitle, "L·y = P·b"));
    SystemResult result;
    result.x = BackSubstitution(U, y, n, false, context,
                                step_texts::BackSubstitutionTitle(step_texts::kLuTitle) + ", U·x = y");
    result.work = n;
    result.lower = std::move(L);
    result.upper = std::move(U);
    result.order = std::move(bounds.equation);
    result.exchanges = exchanges;
    result.determinant = determinant;
    return result;
}

SystemResult CholeskyMethod(const SystemProblem& problem, const MethodContext& context) {
    const Vector2D& A = problem.a;
    const std::int32_t n = problem.n;
    if (EmptySystem(n)) return Unchanged(problem);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (A[i][j] != A[j][i])
                Raise(ErrorKind::NotSymmetric, step_texts::EntryName(i, j) + "\n" + FloatToStr(A[i][j]) + "\n" +
                                                   step_texts::EntryName(j, i) + "\n" + FloatToStr(A[j][i]));
    const RoundingBounds bounds = PivotBounds(A, n);
    Vector2D L(n + 1, n + 1);
    // Δₖ₋₁ = l₁₁²·…·lₖ₋₁,ₖ₋₁², the leading minor of the order before, for the message.
    E minorBefore = 1;
    for (int k = 1; k <= n; ++k) {
        const double left = static_cast<double>(n - k + 1) / n;
        PivotStep(context, 1 - left * left * left);
        E d = A[k][k];
        for (int m = 1; m < k; ++m) d -= E(L[k][m]) * L[k][m];
        // d = Δₖ/Δₖ₋₁: a value within the rounding of the typed numbers of 0 may be 0, one below it is negative.
        if (d <= bounds.bound[static_cast<std::size_t>(k)])
            Raise(ErrorKind::NotPositiveDefinite,
                  std::to_string(k) + "\n" +
                      (d < -E(bounds.bound[static_cast<std::size_t>(k)]) ? "від'ємний" : "дорівнює нулю з точністю до округлення") +
                      "\n" + FloatToStr(minorBefore * d));
        L[k][k] = StoreDouble(std::sqrt(d));
        minorBefore *= d;
        for (int i = k + 1; i <= n; ++i) {
            E sum = A[i][k];
            for (int m = 1; m < k; ++m) sum -= E(L[i][m]) * L[k][m];
            L[i][k] = StoreDouble(sum / L[k][k]);
        }
    }
    if (context.Tracing() && n <= kTracedMatrixOrder) TraceMatrix(context, step_texts::kCholeskyLowerTitle, L, n);
    const Vector1D y = ForwardSubstitution(L, problem.b, n, false, context,
                                           step_texts::ForwardTitle(step_texts::kCholeskyTitle, "L·y = b"));
    SystemResult result;
    result.x = BackSubstitution(L, y, n, true, context,
                                step_texts::BackSubstitutionTitle(step_texts::kCholeskyTitle) + ", Lᵀ·x = y");
    result.work = n;
    result.lower = std::move(L);
    return result;
}

SystemResult ThomasMethod(const SystemProblem& problem, const MethodContext& context) {
    const Vector2D& A = problem.a;
    const Vector1D& D = problem.b;
    const std::int32_t n = problem.n;
    if (EmptySystem(n)) return Unchanged(problem);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if ((j < i - 1 || j > i + 1) && A[i][j] != 0)
                Raise(ErrorKind::NotTridiagonal, step_texts::EntryName(i, j) + "\n" + FloatToStr(A[i][j]));
    const bool tracing = context.Tracing();
    if (tracing) context.BeginTable(step_texts::ForwardTitle(step_texts::kThomasTitle, "прогінні коефіцієнти"),
                                    step_texts::kThomasHeadings);
    Vector1D alpha(n + 1), beta(n + 1);
    for (int i = 1; i <= n; ++i) {
        if (i % 4096 == 1) PivotStep(context, static_cast<double>(i - 1) / n);
        const double a = i > 1 ? A[i][i - 1] : 0, b = A[i][i], c = i < n ? A[i][i + 1] : 0;
        const E denominator = i > 1 ? E(b) + E(a) * alpha[i - 1] : E(b);
        if (denominator == 0) Raise(ErrorKind::SweepZeroDenominator, std::to_string(i));
        alpha[i] = c == 0 ? 0.0 : StoreDouble(-E(c) / denominator);
        beta[i] = StoreDouble((E(D[i]) - (i > 1 ? E(a) * beta[i - 1] : E(0))) / denominator);
        if (tracing) context.Row({i, a, b, c, D[i], alpha[i], beta[i]});
    }
    if (tracing) context.BeginTable(step_texts::BackSubstitutionTitle(step_texts::kThomasTitle),
                                    step_texts::kBackSubstitutionHeadings);
    Vector1D x(n + 1);
    for (int i = n; i >= 1; --i) {
        x[i] = i == n ? beta[n] : StoreDouble(E(alpha[i]) * x[i + 1] + beta[i]);
        if (tracing) context.Row({i, x[i]});
    }
    SystemResult result;
    result.x = std::move(x);
    result.work = n;
    return result;
}

namespace {
// The largest change of a sweep's components from the sweep before.
Extended LargestChange(const Vector1D& X, const Vector1D& XOld, std::int32_t n) {
    E largest = 0;
    for (int i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(E(XOld[i]) - X[i]));
    return largest;
}

// Sweep k of an iterative method: its vector (up to the order matrices are shown) and its largest change.
// Sweep 0 starts the table with the starting vector.
void TraceSweep(const MethodContext& context, const std::string& method, int k, const Vector1D& X,
                const Vector1D& XOld, std::int32_t n) {
    const bool vector = n <= kTracedMatrixOrder;
    if (k == 0) {
        std::vector<std::string> headings = SystemHeadings(vector ? n : 0, "k", false);
        headings.push_back(step_texts::kLargestChangeHeading);
        context.BeginTable(method, headings);
    }
    std::vector<trace::Cell> cells{k};
    if (vector)
        for (int i = 1; i <= n; ++i) cells.emplace_back(X[i]);
    if (k == 0) cells.emplace_back();
    else cells.emplace_back(LargestChange(X, XOld, n));
    context.Row(cells);
}

// The sweeps a result keeps of a long iteration: every stride-th of those seen and the last, the stride
// doubling whenever twice `most` are kept. Keeps nothing when `most` is 0.
class SweepKeeper {
public:
    SweepKeeper(std::vector<SweepRecord>& kept, std::size_t most) noexcept : kept_(kept), most_(most) {}
    bool Keeping() const noexcept { return most_ > 0; }

    void Take(int k, const Vector1D& X, const Vector1D& XOld, std::int32_t n) {
        SweepRecord record{k, n >= 1 ? X[1] : 0.0, n >= 2 ? X[2] : 0.0,
                           k == 0 ? std::numeric_limits<double>::quiet_NaN()
                                  : static_cast<double>(LargestChange(X, XOld, n))};
        const bool keep = seen_ % stride_ == 0;
        ++seen_;
        if (!keep) {
            pending_ = record;
            hasPending_ = true;
            return;
        }
        hasPending_ = false;
        kept_.push_back(record);
        if (kept_.size() < 2 * most_) return;
        // Too many: keep every other one, the newest pending, and take every other one from here on.
        pending_ = kept_.back();
        hasPending_ = true;
        std::size_t count = 1;
        for (std::size_t i = 2; i < kept_.size(); i += 2) kept_[count++] = kept_[i];
        kept_.resize(count);
        stride_ *= 2;
    }
    void Close() {
        if (hasPending_) kept_.push_back(pending_);
        hasPending_ = false;
    }

private:
    std::vector<SweepRecord>& kept_;
    std::size_t most_;
    std::int64_t stride_ = 1, seen_ = 0;
    SweepRecord pending_;
    bool hasPending_ = false;
};
}  // namespace

Vector2D BuildIterationTable(const Vector2D& A, const Vector1D& B, std::int32_t n) {
    Vector2D C(n + 1, n + 2);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n + 1; ++j) {
            if (j == i) C[i][i] = 0;
            else if (j == n + 1) C[i][n + 1] = StoreDouble(Divide(B[i], A[i][i]));
            else C[i][j] = StoreDouble(Divide(-E(A[i][j]), A[i][i]));
        }
    }
    return C;
}

namespace {
// Seidel's sweeps, each new component over-relaxed by ω unless ω is 1.
SystemResult RelaxedSweeps(const SystemProblem& problem, const MethodContext& context, double omega,
                           const std::string& title) {
    const std::int32_t n = problem.n;
    const IterationParameters& parameters = problem.parameters;
    if (EmptySystem(n)) return Unchanged(problem);
    const Vector2D C = BuildIterationTable(problem.a, problem.b, n);
    SystemResult result;
    SweepKeeper kept(result.sweeps, problem.keptSweeps);
    Vector1D X = problem.b;
    if (context.Tracing()) TraceSweep(context, title, 0, X, X, n);
    if (kept.Keeping()) kept.Take(0, X, X, n);
    const bool relaxed = omega != 1;
    for (int sweep = 1;; ++sweep) {
        if (sweep > parameters.maxSweeps) RaiseNoConvergence(parameters);
        context.CountIteration();
        const Vector1D XOld = X;
        bool settled = true;
        for (int i = 1; i <= n; ++i) {
            // X[j] for j < i already holds this sweep's value.
            double s = 0;
            for (int j = 1; j <= n; ++j) s = StoreDouble(E(C[i][j]) * X[j] + s);
            const double seidel = StoreDouble(E(s) + C[i][n + 1]);
            X[i] = relaxed ? StoreDouble(E(1 - omega) * XOld[i] + E(omega) * seidel) : seidel;
            if (!(std::fabs(E(XOld[i]) - X[i]) < parameters.eps)) settled = false;
        }
        if (context.Tracing()) TraceSweep(context, title, sweep, X, XOld, n);
        if (kept.Keeping()) kept.Take(sweep, X, XOld, n);
        if (settled) {
            result.work = sweep;
            break;
        }
    }
    kept.Close();
    result.x = std::move(X);
    return result;
}
}  // namespace

SystemResult SeidelMethod(const SystemProblem& problem, const MethodContext& context) {
    return RelaxedSweeps(problem, context, 1, step_texts::kSeidelTitle);
}

SystemResult RelaxationMethod(const SystemProblem& problem, const MethodContext& context) {
    const double omega = problem.choices.relaxation;
    return RelaxedSweeps(problem, context, omega, step_texts::RelaxationTitle(omega));
}

SystemResult SystemSimpleIterationMethod(const SystemProblem& problem, const MethodContext& context) {
    const std::int32_t n = problem.n;
    const IterationParameters& parameters = problem.parameters;
    if (EmptySystem(n)) return Unchanged(problem);
    const Vector2D C = BuildIterationTable(problem.a, problem.b, n);
    SystemResult result;
    SweepKeeper kept(result.sweeps, problem.keptSweeps);
    Vector1D XOld = problem.b;
    Vector1D X(n + 1);
    if (context.Tracing()) TraceSweep(context, step_texts::kSimpleIterationSystemTitle, 0, XOld, XOld, n);
    if (kept.Keeping()) kept.Take(0, XOld, XOld, n);
    for (int sweep = 1;; ++sweep) {
        if (sweep > parameters.maxSweeps) RaiseNoConvergence(parameters);
        context.CountIteration();
        bool settled = true;
        for (int i = 1; i <= n; ++i) {
            // Only the previous sweep's values enter.
            X[i] = 0;
            for (int j = 1; j <= n; ++j) X[i] = StoreDouble(E(C[i][j]) * XOld[j] + X[i]);
            X[i] = StoreDouble(E(X[i]) + C[i][n + 1]);
            if (!(std::fabs(E(XOld[i]) - X[i]) <= parameters.eps)) settled = false;
        }
        if (context.Tracing()) TraceSweep(context, step_texts::kSimpleIterationSystemTitle, sweep, X, XOld, n);
        if (kept.Keeping()) kept.Take(sweep, X, XOld, n);
        XOld = X;
        if (settled) {
            result.work = sweep;
            break;
        }
    }
    kept.Close();
    result.x = std::move(X);
    return result;
}
