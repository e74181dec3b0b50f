// The linear-systems page's checks: whether the system has one solution, how much rounding its matrix
// amplifies, whether the eliminations meet small pivots and whether the iterations must converge.
#include "runs/linear_systems_checks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"
#include "runs/Checks.h"

using checks::Num;

namespace {

// A condition number above this loses about four of the answer's fifteen digits and more: the textbook's
// mark of an ill-conditioned system.
constexpr double kIllConditioned = 1e4;
// The decimal digits a 64-bit real holds.
constexpr long kDigits = 15;
// A pivot this much smaller than the largest entry below it multiplies the rounding of its step about as
// many times: a thousandfold loses three digits.
constexpr double kSmallPivotRatio = 1e-3;
// A direct method's residual is a few roundings of each product: this many units of the last place,
// relative to ‖A‖·‖x‖ + ‖b‖, per unknown.
constexpr double kDirectResidualUlps = 1000;
// Squarings of the iteration matrix for its spectral radius: ‖C^(2^s)‖^(1/2^s) approaches ρ(C) from above.
constexpr int kMostSquarings = 10;
// About this many multiply-adds in all for the squarings of a large matrix.
constexpr double kSquaringWork = 2e8;
// An estimate of ρ above 1 by this much is read as divergence (the estimate lies above ρ by a factor that
// tends to 1).
constexpr double kDivergenceMargin = 1.05;

using Matrix = std::vector<std::vector<Extended>>;  // 0-based

Matrix ToMatrix(const Vector2D& A, int n) {
    Matrix m(n, std::vector<Extended>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m[i][j] = A[i + 1][j + 1];
    return m;
}

Extended RowNorm(const Matrix& m) {
    Extended most = 0;
    for (const auto& row : m) {
        Extended sum = 0;
        for (const Extended v : row) sum += std::fabs(v);
        most = std::max(most, sum);
    }
    return most;
}

std::string Text(Extended value) { return DerivedText(value); }

// The rounding of the typed numbers as the methods judge a pivot: n·2⁻⁵²·Σⱼ|aᵢⱼ| for the pivot of equation i.
std::vector<Extended> PivotBounds(const Matrix& m) {
    const int n = static_cast<int>(m.size());
    std::vector<Extended> bounds;
    for (const auto& row : m) {
        Extended sum = 0;
        for (const Extended v : row) sum += std::fabs(v);
        bounds.push_back(sum * n * DBL_EPSILON);
    }
    return bounds;
}

// The determinant and the inverse by elimination with the largest pivot of each column (not the methods'
// own order): the check must not share the faults it looks for. An empty inverse when A is singular.
// `negligible`: the step whose pivot is 0 within the rounding of the typed numbers (0 for none).
struct Factors {
    Extended determinant = 1;
    Matrix inverse;
    int negligible = 0;
    Extended negligiblePivot = 0, negligibleBound = 0;
};

Factors Factorise(Matrix m) {
    const int n = static_cast<int>(m.size());
    std::vector<Extended> bounds = PivotBounds(m);
    Factors f;
    Matrix inv(n, std::vector<Extended>(n, 0));
    for (int i = 0; i < n; ++i) inv[i][i] = 1;
    for (int k = 0; k < n; ++k) {
        run_control::CheckStop();
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k])) p = i;
        if (m[p][k] == 0) {
            f.determinant = 0;
            return f;
        }
        if (p != k) {
            std::swap(m[p], m[k]);
            std::swap(inv[p], inv[k]);
            std::swap(bounds[p], bounds[k]);
            f.determinant = -f.determinant;
        }
        const Extended pivot = m[k][k];
        if (!f.negligible && std::fabs(pivot) <= bounds[k])
            f.negligible = k + 1, f.negligiblePivot = pivot, f.negligibleBound = bounds[k];
        f.determinant *= pivot;
        for (int j = 0; j < n; ++j) {
            m[k][j] /= pivot;
            inv[k][j] /= pivot;
        }
        for (int i = 0; i < n; ++i) {
            if (i == k || m[i][k] == 0) continue;
            const Extended factor = m[i][k];
            for (int j = 0; j < n; ++j) {
                m[i][j] -= factor * m[k][j];
                inv[i][j] -= factor * inv[k][j];
            }
        }
    }
    f.inverse = std::move(inv);
    return f;
}

// ‖I − X·A‖∞ for an approximate inverse X, plus a bound on the rounding of its own computation: below 1,
// X·A is invertible and so is A. Each entry is a sum of n products in Extended (64-bit significand), whose
// rounding is at most (n + 1)·2⁻⁶⁴·Σₖ|xᵢₖ·aₖⱼ| with the subtraction from I.
Extended InverseDefect(const Matrix& x, const Matrix& a) {
    const int n = static_cast<int>(a.size());
    const Extended unit = std::ldexp(Extended(1), -63);
    Extended most = 0;
    for (int i = 0; i < n; ++i) {
        run_control::CheckStop();
        Extended rowSum = 0;
        for (int j = 0; j < n; ++j) {
            Extended sum = i == j ? -1 : 0, magnitude = 1;
            for (int k = 0; k < n; ++k) sum += x[i][k] * a[k][j], magnitude += std::fabs(x[i][k] * a[k][j]);
            rowSum += std::fabs(sum) + (n + 1) * unit * magnitude;
        }
        most = std::max(most, rowSum);
    }
    return most;
}

// det A ≠ 0 proven, refused or unknown: exactly 0 (a zero column), 0 within the rounding of the typed numbers
// (a pivot of the column-pivoted elimination within n·2⁻⁵²·Σⱼ|aᵢⱼ| of its equation, as the methods judge
// theirs), proven by ‖I − A⁻¹·A‖∞ < 1 for the computed inverse, or left unknown.
Check DeterminantCheck(const Matrix& m, const Factors& f) {
    Check check{"Визначник det A ≠ 0", CheckStatus::Met, "Лише за det A ≠ 0 система має єдиний розв'язок.",
                "det A=" + Text(f.determinant), CheckStage::Before};
    if (f.determinant == 0) {
        check.status = CheckStatus::NotMet;
        return check;
    }
    if (f.negligible) {
        check.status = CheckStatus::NotMet;
        check.numbers += ": нуль з точністю до округлення введених чисел (ведучий елемент кроку " +
                         std::to_string(f.negligible) + " при виборі за стовпцем дорівнює " + Text(f.negligiblePivot) +
                         ", а n·2⁻⁵²·Σⱼ|aᵢⱼ| його рівняння — " + Text(f.negligibleBound) + ")";
        return check;
    }
    const Extended defect = InverseDefect(f.inverse, m);
    if (defect < 1) check.numbers += "; ‖I − A⁻¹·A‖∞ ≤ " + BoundTextBeside(defect, 1) + " < 1 для обчисленої A⁻¹, тож A невироджена";
    else {
        check.status = CheckStatus::Unknown;
        check.numbers += "; ‖I − A⁻¹·A‖∞ ≤ " + BoundText(defect) + " для обчисленої A⁻¹: невиродженість не доведено";
    }
    return check;
}

std::string DominanceMeaning(const LinearCheckPlan& plan) {
    if (plan.relaxation)
        return "Якщо в кожному рядку |aᵢᵢ| більше за суму модулів інших коефіцієнтів, релаксація з 0 < ω ≤ 1 "
               "гарантовано збігається; для ω > 1 це не гарантовано (див. спектральний радіус).";
    if (plan.iteration)
        return "Якщо в кожному рядку |aᵢᵢ| більше за суму модулів інших коефіцієнтів, ітерації гарантовано збігаються.";
    return "Діагональна перевага робить виключення в порядку діагоналі стійким: ведучі елементи не бувають малими.";
}

Check DiagonalCheck(const Matrix& m, const LinearCheckPlan& plan) {
    Check check{"Діагональна перевага (за рядками)", CheckStatus::Met, DominanceMeaning(plan), "", CheckStage::Before};
    int worst = 0;
    Extended worstRatio = -1, worstDiagonal = 0, worstOthers = 0;
    for (int i = 0; i < static_cast<int>(m.size()); ++i) {
        Extended others = 0;
        for (int j = 0; j < static_cast<int>(m.size()); ++j)
            if (j != i) others += std::fabs(m[i][j]);
        const Extended diagonal = std::fabs(m[i][i]);
        const Extended ratio = diagonal == 0 ? INFINITY : others / diagonal;
        if (ratio > worstRatio) worst = i, worstRatio = ratio, worstDiagonal = diagonal, worstOthers = others;
    }
    if (m.empty()) return check;
    check.numbers = "найслабший рядок " + std::to_string(worst + 1) + ": |a" + std::to_string(worst + 1) +
                    std::to_string(worst + 1) + "|=" + ValueText(worstDiagonal) + ", сума інших " + DerivedTextBeside(worstOthers, worstDiagonal);
    if (!(worstDiagonal > worstOthers)) check.status = CheckStatus::NotMet;
    return check;
}

// The pivots the eliminations meet in diagonal order, exchanging rows only for a pivot that is 0 within
// rounding as they do: the smallest pivot relative to the largest entry of its column at or below it.
Check PivotCheck(Matrix m) {
    const int n = static_cast<int>(m.size());
    std::vector<Extended> bounds = PivotBounds(m);
    Check check{"Найменший ведучий елемент", CheckStatus::Met,
                "Метод ділить на ведучі елементи в порядку діагоналі: малий ведучий елемент множить похибки "
                "округлення; тоді краще переставити рівняння.",
                "", CheckStage::Before};
    Extended least = INFINITY;
    int at = 0;
    for (int k = 0; k < n; ++k) {
        run_control::CheckStop();
        int largest = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[largest][k])) largest = i;
        if (std::fabs(m[k][k]) <= bounds[k]) {
            // As the methods: the largest entry below that is above its own rounding takes the pivot's place.
            int r = -1;
            for (int i = k + 1; i < n; ++i)
                if (std::fabs(m[i][k]) > bounds[i] && (r < 0 || std::fabs(m[i][k]) > std::fabs(m[r][k]))) r = i;
            if (r < 0) {
                check.status = CheckStatus::NotMet;
                check.numbers = "стовпець " + std::to_string(k + 1) +
                                (m[largest][k] == 0 ? " нульовий від діагоналі вниз: система вироджена"
                                                    : " від діагоналі вниз нульовий з точністю до округлення: система "
                                                      "вироджена з точністю до округлення");
                return check;
            }
            std::swap(m[k], m[r]);
            std::swap(bounds[k], bounds[r]);
            if (largest == r) largest = k;  // the largest entry moved up with its row
        }
        const Extended ratio = std::fabs(m[k][k]) / std::fabs(m[largest][k]);
        if (ratio < least) least = ratio, at = k;
        for (int i = k + 1; i < n; ++i) {
            const Extended factor = m[i][k] / m[k][k];
            for (int j = k; j < n; ++j) m[i][j] -= factor * m[k][j];
        }
    }
    if (n == 0) return check;
    check.numbers = "крок " + std::to_string(at + 1) + ": ведучий елемент становить " + DerivedTextBeside(least, kSmallPivotRatio) +
                    " від найбільшого в стовпці";
    if (least < kSmallPivotRatio) check.status = CheckStatus::NotMet;
    return check;
}

// The Thomas algorithm's condition of stability: |bᵢ| ≥ |aᵢ| + |cᵢ| in every row and > in at least one;
// then every |αᵢ| ≤ 1, no denominator is 0 and rounding does not grow from step to step.
Check SweepStabilityCheck(const Matrix& m) {
    Check check{"Стійкість прогонки: |bᵢ| ≥ |aᵢ| + |cᵢ|", CheckStatus::Met,
                "Якщо в кожному рядку |bᵢ| ≥ |aᵢ| + |cᵢ| і хоч в одному строго, то всі |αᵢ| ≤ 1, знаменники не "
                "дорівнюють нулю, а похибки округлення від кроку до кроку не зростають.",
                "", CheckStage::Before};
    const int n = static_cast<int>(m.size());
    if (n == 0) return check;
    int worst = 0;
    Extended worstMargin = INFINITY;
    bool strict = false;
    for (int i = 0; i < n; ++i) {
        const Extended sides = (i > 0 ? std::fabs(m[i][i - 1]) : 0) + (i + 1 < n ? std::fabs(m[i][i + 1]) : 0);
        const Extended margin = std::fabs(m[i][i]) - sides;
        if (margin > 0) strict = true;
        if (margin < worstMargin) worst = i, worstMargin = margin;
    }
    const int row = worst + 1;
    const Extended sides = (worst > 0 ? std::fabs(m[worst][worst - 1]) : 0) +
                           (worst + 1 < n ? std::fabs(m[worst][worst + 1]) : 0);
    check.numbers = "найслабший рядок " + std::to_string(row) + ": |b" + std::to_string(row) + "|=" +
                    Text(std::fabs(m[worst][worst])) + ", |a" + std::to_string(row) + "| + |c" + std::to_string(row) +
                    "|=" + Text(sides);
    if (worstMargin < 0) check.status = CheckStatus::NotMet;
    else if (!strict) {
        check.status = CheckStatus::NotMet;
        check.numbers += "; у жодному рядку нерівність не строга";
    }
    return check;
}

Matrix Multiply(const Matrix& p, const Matrix& q) {
    const int n = static_cast<int>(p.size());
    Matrix r(n, std::vector<Extended>(n, 0));
    for (int i = 0; i < n; ++i) {
        run_control::CheckStop();
        for (int k = 0; k < n; ++k) {
            if (p[i][k] == 0) continue;
            for (int j = 0; j < n; ++j) r[i][j] += p[i][k] * q[k][j];
        }
    }
    return r;
}

// The iteration matrix: C with c_ij = −a_ij / a_ii for simple iteration; (I − L)⁻¹·U of its lower and upper
// parts for Seidel, which uses each new component at once; (I − ωL)⁻¹·((1 − ω)I + ωU) for SOR (ω = 1:
// Seidel's).
Matrix IterationMatrix(const Matrix& a, bool seidel, Extended omega = 1) {
    const int n = static_cast<int>(a.size());
    Matrix c(n, std::vector<Extended>(n, 0));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (j != i) c[i][j] = -a[i][j] / a[i][i];
    if (!seidel) return c;
    Matrix m(n, std::vector<Extended>(n, 0));
    for (int j = 0; j < n; ++j) {
        run_control::CheckStop();
        // Column j of M solves (I − ωL)·m = column j of (1 − ω)I + ωU by forward substitution.
        for (int i = 0; i < n; ++i) {
            Extended v = i < j ? omega * c[i][j] : i == j ? 1 - omega : 0;
            for (int k = 0; k < i; ++k) v += omega * c[i][k] * m[k][j];
            m[i][j] = v;
        }
    }
    return m;
}

// ‖M^(2^s)‖^(1/2^s), an upper estimate of ρ(M) that tends to it.
double SpectralRadiusEstimate(Matrix m) {
    const int n = static_cast<int>(m.size());
    const double cube = static_cast<double>(n) * n * n;
    const int squarings = std::clamp(static_cast<int>(kSquaringWork / std::max(cube, 1.0)), 3, kMostSquarings);
    Extended logScale = 0;
    for (int s = 0; s < squarings; ++s) {
        const Extended norm = RowNorm(m);
        if (norm == 0) return 0;
        for (auto& row : m)
            for (Extended& v : row) v /= norm;
        logScale = (logScale + std::log(norm)) * 2;
        m = Multiply(m, m);
    }
    const Extended norm = RowNorm(m);
    if (norm == 0) return 0;
    return static_cast<double>(std::exp((logScale + std::log(norm)) / std::ldexp(Extended(1), squarings)));
}

Check ConvergenceCheck(const Matrix& a, const LinearCheckPlan& plan, double omega) {
    const bool seidel = plan.seidel;
    Check check{"Збіжність ітерацій", CheckStatus::Met,
                "Ітерації x = Cx + d збігаються з будь-якого початку тоді й лише тоді, коли спектральний радіус "
                "ρ(C) < 1; достатньо, щоб якась норма ‖C‖ < 1.",
                "", CheckStage::Before};
    for (int i = 0; i < static_cast<int>(a.size()); ++i)
        if (a[i][i] == 0) {
            check.status = CheckStatus::NotMet;
            check.numbers = "a" + std::to_string(i + 1) + std::to_string(i + 1) + "=0: рівняння не розв'язати "
                            "відносно x" + std::to_string(i + 1);
            return check;
        }
    const Matrix c = IterationMatrix(a, seidel, plan.relaxation ? omega : 1);
    const double norm = static_cast<double>(RowNorm(c));
    check.numbers = std::string(plan.relaxation ? "матриця ітерацій релаксації з ω=" + ValueText(omega)
                                : seidel        ? "матриця ітерацій Зейделя"
                                                : "C") +
                    ": ‖C‖∞=" + DerivedTextBeside(norm, 1);
    if (norm < 1 && !plan.relaxation) {
        check.numbers += " < 1: збіжність гарантована";
        return check;
    }
    // The estimate lies above ρ and tends to it: below 1 it proves convergence.
    const double rho = SpectralRadiusEstimate(c);
    check.numbers += ", ρ(C)≈" + DerivedTextBeside(rho, 1) + (plan.relaxation ? " (оцінка зверху)" : "");
    if (norm < 1) {
        check.numbers += "; ‖C‖∞ < 1: збіжність гарантована";
        return check;
    }
    if (rho < 1) check.numbers += " < 1: збіжність гарантована";
    else if (rho > kDivergenceMargin) check.status = CheckStatus::NotMet, check.numbers += " > 1: ітерації розбігаються";
    else check.status = CheckStatus::Unknown, check.numbers += ": надто близько до 1, щоб судити";
    return check;
}

}  // namespace

LinearCheckState LinearChecksBefore(const Vector2D& A, const Vector1D& B, std::int32_t n, const LinearCheckPlan& plan,
                                    double eps, double omega) {
    LinearCheckState state;
    if (!CollectingChecks() || n <= 0) return state;
    state = {true, A, B, n, plan, eps};
    const Matrix m = ToMatrix(A, n);
    state.normA = static_cast<double>(RowNorm(m));
    const Factors f = Factorise(m);

    AddCheck(DeterminantCheck(m, f));
    if (plan.sweep) AddCheck(SweepStabilityCheck(m));
    else AddCheck(DiagonalCheck(m, plan));

    Check condition{"Число обумовленості cond∞(A)", CheckStatus::Unknown,
                    "cond(A) = ‖A‖·‖A⁻¹‖ показує, у скільки разів відносна похибка даних може зрости у відповіді: "
                    "приблизно lg cond(A) цифр відповіді втрачаються.",
                    "", CheckStage::Before};
    if (f.inverse.empty()) condition.numbers = "A вироджена: обернена матриця не існує";
    else {
        state.inverseNorm = static_cast<double>(RowNorm(f.inverse));
        const double cond = state.normA * state.inverseNorm;
        const long lost = std::max(0L, std::lround(std::log10(cond)));
        condition.numbers = "‖A‖∞=" + Num(state.normA) + ", ‖A⁻¹‖∞=" + Num(state.inverseNorm) + ", cond∞=" + DerivedTextBeside(cond, kIllConditioned) +
                            (lost < kDigits ? ": можна втратити близько " + std::to_string(lost) + " з " +
                                                  std::to_string(kDigits) + " цифр"
                                            : ": жодній цифрі відповіді не можна довіряти");
        condition.status = cond <= kIllConditioned ? CheckStatus::Met : CheckStatus::NotMet;
        if (cond > kIllConditioned) condition.numbers += " (понад 10⁴: система погано обумовлена)";
    }
    AddCheck(condition);
    if (plan.pivots) AddCheck(PivotCheck(m));
    if (plan.iteration) AddCheck(ConvergenceCheck(m, plan, omega));
    return state;
}

void LinearChecksAfter(const LinearCheckState& state, const Vector1D& x) {
    if (!state.active || !CollectingChecks()) return;
    const int n = state.n;
    Extended residual = 0, normX = 0, normB = 0;
    for (int i = 1; i <= n; ++i) {
        Extended r = -Extended(state.b[i]);
        for (int j = 1; j <= n; ++j) r += Extended(state.a[i][j]) * x[j];
        residual = std::max(residual, std::fabs(r));
        normX = std::max(normX, std::fabs(Extended(x[i])));
        normB = std::max(normB, std::fabs(Extended(state.b[i])));
    }
    const bool iterative = state.plan.iteration;
    // An iteration that stopped with changes below ε leaves a residual of about ‖A‖·ε.
    const double allowed = iterative ? state.normA * state.eps
                                     : kDirectResidualUlps * n * DBL_EPSILON *
                                           static_cast<double>(state.normA * normX + normB);
    Check check{"Нев'язка ‖Ax − b‖∞", residual <= allowed ? CheckStatus::Met : CheckStatus::NotMet,
                "Мала нев'язка означає, що x задовольняє рівняння; чи близький x до точного розв'язку, каже ще й "
                "число обумовленості.",
                "‖Ax − b‖∞=" + DerivedTextBeside(residual, allowed) +
                    (iterative ? " (‖A‖∞·ε=" : " (допустимо для округлень ") + Num(allowed) + ")",
                CheckStage::After};
    AddCheck(check);
    if (state.inverseNorm < 0) AddCheck(checks::DigitsUnknown("A вироджена: похибку не оцінити"));
    else
        AddCheck(checks::DigitsCheck(static_cast<double>(normX), state.inverseNorm * static_cast<double>(residual),
                                     "‖A⁻¹‖∞·‖Ax − b‖∞, для найбільшої за модулем компоненти"));
}
