#include "methods/linear_programming.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "methods/GmpMemory.h"
#include "platform/Errors.h"
#include "platform/Plural.h"

namespace {

// The working tableau: every column kept to the end, so the columns of the starting basis (slacks and
// artificial variables) always hold the inverse of the current basis, from which the duals are read.
struct Work {
    std::vector<LpColumn> columns;
    std::vector<int> identity;  // per canonical row: its column of the starting basis
    LpTableau t;
    std::vector<Rational> cost;  // of the current phase
    bool minimise = false;       // of the current phase
    long pivots = 0;
    const MethodContext* context = nullptr;  // the run: its stop request and its count of pivots
};

bool IsArtificial(const Work& w, int column) {
    return w.columns[static_cast<std::size_t>(column)].kind == LpColumnKind::Artificial;
}

bool Improves(const Work& w, const Rational& estimate) { return w.minimise ? sgn(estimate) > 0 : sgn(estimate) < 0; }

// Estimates and value of the current basis under the phase's costs.
void PriceOut(Work& w) {
    const std::size_t columns = w.columns.size();
    w.t.estimates.assign(columns, Rational(0));
    w.t.value = 0;
    for (std::size_t i = 0; i < w.t.basis.size(); ++i) {
        const Rational& cb = w.cost[static_cast<std::size_t>(w.t.basis[i])];
        if (sgn(cb) == 0) continue;
        for (std::size_t j = 0; j < columns; ++j) {
            w.context->CheckStop();
            w.t.estimates[j] += cb * w.t.a[i][j];
        }
        w.t.value += cb * w.t.b[i];
    }
    for (std::size_t j = 0; j < columns; ++j) w.t.estimates[j] -= w.cost[j];
}

void Pivot(Work& w, std::size_t row, std::size_t column) {
    auto& a = w.t.a;
    const Rational pivot = a[row][column];
    for (auto& value : a[row]) value /= pivot;
    w.t.b[row] /= pivot;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == row || sgn(a[i][column]) == 0) continue;
        const Rational factor = a[i][column];
        for (std::size_t j = 0; j < a[i].size(); ++j) {
            if (sgn(a[row][j]) == 0) continue;
            w.context->CheckStop();  // one operation on long fractions can take a millisecond
            a[i][j] -= factor * a[row][j];
        }
        w.t.b[i] -= factor * w.t.b[row];
    }
    const Rational factor = w.t.estimates[column];
    if (sgn(factor) != 0) {
        for (std::size_t j = 0; j < a[row].size(); ++j)
            if (sgn(a[row][j]) != 0) w.t.estimates[j] -= factor * a[row][j];
        w.t.value -= factor * w.t.b[row];
    }
    w.t.basis[row] = static_cast<int>(column);
}

// The row of the smallest ratio b_i/a_ik over a_ik > 0; of equal ratios the one whose basic variable
// comes first (Bland's leaving rule). None: the column has no positive entry.
std::optional<std::size_t> RatioTest(const Work& w, std::size_t column) {
    std::optional<std::size_t> best;
    Rational bestRatio;
    for (std::size_t i = 0; i < w.t.a.size(); ++i) {
        if (sgn(w.t.a[i][column]) <= 0) continue;
        Rational ratio = w.t.b[i] / w.t.a[i][column];
        if (!best || ratio < bestRatio || (ratio == bestRatio && w.t.basis[i] < w.t.basis[*best])) {
            best = i;
            bestRatio = std::move(ratio);
        }
    }
    return best;
}

bool IsBasic(const Work& w, std::size_t column) {
    for (const int b : w.t.basis)
        if (static_cast<std::size_t>(b) == column) return true;
    return false;
}

// The tableaux of a run as they are kept: the first ones in full, the last ones in full in a ring, and the
// ones that fall out of the ring noted as a step each (the first notes and a ring of the last ones).
class Keeper {
public:
    Keeper(LpSolution& out, const MethodContext& context) : out_(out), context_(context) {}

    void Record(const LpTableau& t) {
        const std::size_t number = out_.tableauCount++;
        if (out_.tableaux.size() < kKeptFirstTableaux) {
            out_.tableaux.push_back(t);
            out_.tableaux.back().number = number;
            return;
        }
        if (last_.size() < kKeptLastTableaux) {
            last_.push_back(t);
            last_.back().number = number;
            return;
        }
        LpTableau& oldest = last_[lastStart_];
        Note(oldest);
        Assign(oldest, t);
        oldest.number = number;
        lastStart_ = (lastStart_ + 1) % last_.size();
    }

    // The tableau recorded last, on which the step from it is noted.
    LpTableau& Back() { return last_.empty() ? out_.tableaux.back() : last_[(lastStart_ + last_.size() - 1) % last_.size()]; }

    // Puts the kept tableaux and steps in order into the solution.
    void Finish() {
        for (std::size_t i = 0; i < last_.size(); ++i) out_.tableaux.push_back(std::move(last_[(lastStart_ + i) % last_.size()]));
        last_.clear();
        for (std::size_t i = 0; i < lastSteps_.size(); ++i)
            out_.steps.push_back(std::move(lastSteps_[(stepsStart_ + i) % lastSteps_.size()]));
        lastSteps_.clear();
    }

private:
    // `to = from`, reusing the numbers' storage, a row at a time so that a stop is not kept waiting.
    void Assign(LpTableau& to, const LpTableau& from) const {
        to.a.resize(from.a.size());
        for (std::size_t i = 0; i < from.a.size(); ++i) {
            context_.CheckStop();
            to.a[i] = from.a[i];
        }
        to.phase = from.phase;
        to.basis = from.basis;
        to.b = from.b;
        to.estimates = from.estimates;
        to.value = from.value;
        to.entering = from.entering;
        to.pivotRow = from.pivotRow;
        to.choice = from.choice;
    }

    void Note(const LpTableau& t) {
        LpStepNote note;
        note.number = t.number;
        note.phase = t.phase;
        note.value = t.value;
        note.entering = t.entering;
        note.choice = t.choice;
        if (t.entering && t.pivotRow) {
            const auto r = static_cast<std::size_t>(*t.pivotRow);
            note.leaving = t.basis[r];
            note.pivot = t.a[r][static_cast<std::size_t>(*t.entering)];
        }
        if (out_.steps.size() < kKeptFirstSteps) out_.steps.push_back(std::move(note));
        else if (lastSteps_.size() < kKeptLastSteps) lastSteps_.push_back(std::move(note));
        else {
            lastSteps_[stepsStart_] = std::move(note);
            stepsStart_ = (stepsStart_ + 1) % lastSteps_.size();
        }
    }

    LpSolution& out_;
    const MethodContext& context_;
    std::vector<LpTableau> last_;
    std::size_t lastStart_ = 0;
    std::vector<LpStepNote> lastSteps_;
    std::size_t stepsStart_ = 0;
};

class Simplex {
public:
    Simplex(Work& w, Keeper& keeper, const SimplexOptions& options) : w_(w), keeper_(keeper), options_(options) {}

    // Pivots until no column improves (true) or an improving column has no positive entry (false). The
    // last recorded tableau is the current one; each step is noted on it and the next one recorded.
    bool Run(bool allowArtificial) {
        bool lastChangedValue = true;
        for (;;) {
            w_.context->CountIteration();
            std::optional<std::size_t> entering;
            const bool bland = options_.blandAfterStall && !lastChangedValue;
            for (std::size_t j = 0; j < w_.columns.size(); ++j) {
                if ((!allowArtificial && IsArtificial(w_, static_cast<int>(j))) || IsBasic(w_, j)) continue;
                const Rational& estimate = w_.t.estimates[j];
                if (!Improves(w_, estimate)) continue;
                if (!entering) entering = j;
                if (bland) break;
                if (abs(estimate) > abs(w_.t.estimates[*entering])) entering = j;
            }
            if (!entering) return true;
            const std::optional<std::size_t> row = RatioTest(w_, *entering);
            LpTableau& current = keeper_.Back();
            current.entering = static_cast<int>(*entering);
            current.choice = bland ? LpChoice::Bland : LpChoice::LargestEstimate;
            if (!row) return false;
            current.pivotRow = static_cast<int>(*row);
            const Rational before = w_.t.value;
            Step(*row, *entering);
            lastChangedValue = w_.t.value != before;
        }
    }

    // Pivots on (row, column) and records the new tableau.
    void Step(std::size_t row, std::size_t column) {
        if (++w_.pivots > options_.maxPivots)
            Raise(ErrorKind::PivotLimit, CountText(options_.maxPivots, "ітерацію", "ітерації", "ітерацій"));
        Pivot(w_, row, column);
        Record();
    }

    void Record() { keeper_.Record(w_.t); }

    LpTableau& Back() { return keeper_.Back(); }

private:
    Work& w_;
    Keeper& keeper_;
    const SimplexOptions& options_;
};

std::vector<Rational> PlanOf(const std::vector<LpColumn>& columns, const LpTableau& t) {
    std::size_t n = 0;
    for (const LpColumn& column : columns)
        if (column.kind == LpColumnKind::Decision) ++n;
    std::vector<Rational> x(n, Rational(0));
    for (std::size_t i = 0; i < t.basis.size(); ++i) {
        const LpColumn& column = columns[static_cast<std::size_t>(t.basis[i])];
        if (column.kind == LpColumnKind::Decision) x[static_cast<std::size_t>(column.number - 1)] = t.b[i];
    }
    return x;
}

// The direction of the plan's decision variables as column `column` enters from zero at rate 1.
std::vector<Rational> RayOf(const Work& w, std::size_t column, std::size_t n) {
    std::vector<Rational> d(n, Rational(0));
    const LpColumn& entering = w.columns[column];
    if (entering.kind == LpColumnKind::Decision) d[static_cast<std::size_t>(entering.number - 1)] = 1;
    for (std::size_t i = 0; i < w.t.basis.size(); ++i) {
        const LpColumn& basic = w.columns[static_cast<std::size_t>(w.t.basis[i])];
        if (basic.kind == LpColumnKind::Decision) d[static_cast<std::size_t>(basic.number - 1)] = -w.t.a[i][column];
    }
    return d;
}

// Sets up the canonical rows, the columns and the starting tableau with its basis of slack and artificial
// variables.
void Build(const LpProblem& problem, Work& w, LpSolution& out) {
    const std::size_t n = problem.c.size(), m = problem.rows.size();
    for (const LpConstraint& row : problem.rows) {
        LpConstraint canonical = row;
        canonical.a.resize(n, Rational(0));
        if (sgn(canonical.b) < 0) {
            for (auto& value : canonical.a) value = -value;
            canonical.b = -canonical.b;
            if (canonical.sign != LpSign::Equal)
                canonical.sign = canonical.sign == LpSign::LessEqual ? LpSign::GreaterEqual : LpSign::LessEqual;
            out.flippedRows.push_back(row.number);
        }
        out.canonical.push_back(std::move(canonical));
    }
    for (std::size_t j = 0; j < n; ++j) w.columns.push_back({LpColumnKind::Decision, static_cast<int>(j + 1)});
    std::vector<int> extra(m, -1);
    for (std::size_t i = 0; i < m; ++i) {
        const LpConstraint& row = out.canonical[i];
        if (row.sign == LpSign::Equal) continue;
        extra[i] = static_cast<int>(w.columns.size());
        w.columns.push_back({row.sign == LpSign::LessEqual ? LpColumnKind::Slack : LpColumnKind::Surplus, row.number});
    }
    w.identity.assign(m, -1);
    for (std::size_t i = 0; i < m; ++i) {
        if (out.canonical[i].sign == LpSign::LessEqual) {
            w.identity[i] = extra[i];
            continue;
        }
        w.identity[i] = static_cast<int>(w.columns.size());
        w.columns.push_back({LpColumnKind::Artificial, out.canonical[i].number});
        out.twoPhases = true;
    }
    w.t.a.assign(m, std::vector<Rational>(w.columns.size(), Rational(0)));
    for (std::size_t i = 0; i < m; ++i) {
        const LpConstraint& row = out.canonical[i];
        for (std::size_t j = 0; j < n; ++j) w.t.a[i][j] = row.a[j];
        if (extra[i] >= 0) w.t.a[i][static_cast<std::size_t>(extra[i])] = row.sign == LpSign::LessEqual ? 1 : -1;
        w.t.a[i][static_cast<std::size_t>(w.identity[i])] = 1;
        w.t.b.push_back(row.b);
        w.t.basis.push_back(w.identity[i]);
    }
    out.columns = w.columns;
}

// After phase 1 ended with W = 0: artificial variables still basic (at zero) leave the basis through any
// non-zero entry of their row; a row without one repeats the others and is removed (pivots elsewhere leave
// such a row as it is, so the removals come last).
void DriveOutArtificial(Work& w, LpSolution& out, Simplex& simplex) {
    for (std::size_t i = 0; i < w.t.basis.size(); ++i) {
        if (!IsArtificial(w, w.t.basis[i])) continue;
        std::optional<std::size_t> column;
        for (std::size_t j = 0; j < w.columns.size() && !column; ++j)
            if (!IsArtificial(w, static_cast<int>(j)) && sgn(w.t.a[i][j]) != 0) column = j;
        if (!column) continue;
        w.context->CountIteration();
        LpTableau& current = simplex.Back();
        current.entering = static_cast<int>(*column);
        current.pivotRow = static_cast<int>(i);
        current.choice = LpChoice::DriveOut;
        simplex.Step(i, *column);
    }
    for (std::size_t i = 0; i < w.t.basis.size();) {
        if (!IsArtificial(w, w.t.basis[i])) {
            ++i;
            continue;
        }
        out.removedRows.push_back(w.columns[static_cast<std::size_t>(w.t.basis[i])].number);
        w.t.a.erase(w.t.a.begin() + static_cast<std::ptrdiff_t>(i));
        w.t.b.erase(w.t.b.begin() + static_cast<std::ptrdiff_t>(i));
        w.t.basis.erase(w.t.basis.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

std::vector<Rational> TableauPlan(const LpSolution& solution, const LpTableau& tableau) {
    return PlanOf(solution.columns, tableau);
}

namespace {

void Solve(const LpProblem& problem, Simplex& simplex, Work& w, LpSolution& out) {
    const std::size_t n = problem.c.size(), columns = w.columns.size();

    if (out.twoPhases) {
        w.t.phase = 1;
        w.minimise = true;
        w.cost.assign(columns, Rational(0));
        for (std::size_t j = 0; j < columns; ++j)
            if (IsArtificial(w, static_cast<int>(j))) w.cost[j] = 1;
        PriceOut(w);
        simplex.Record();
        simplex.Run(true);  // W ≥ 0 is bounded below: phase 1 always ends optimal
        if (sgn(w.t.value) > 0) {
            out.outcome = LpOutcome::Infeasible;
            return;
        }
        DriveOutArtificial(w, out, simplex);
    }

    w.t.phase = 2;
    w.minimise = !problem.maximize;
    w.cost.assign(columns, Rational(0));
    for (std::size_t j = 0; j < n; ++j) w.cost[j] = problem.c[j];
    PriceOut(w);
    simplex.Record();
    if (!simplex.Run(false)) {
        out.outcome = LpOutcome::Unbounded;
        out.x = PlanOf(w.columns, w.t);
        out.value = w.t.value;
        out.ray = RayOf(w, static_cast<std::size_t>(*simplex.Back().entering), n);
        return;
    }

    out.optimalTableau = out.tableauCount - 1;
    out.x = PlanOf(w.columns, w.t);
    out.value = w.t.value;
    // y = c_B·B⁻¹, read from the columns of the starting basis (their phase-2 cost is 0).
    for (std::size_t i = 0; i < out.canonical.size(); ++i) {
        Rational y = w.t.estimates[static_cast<std::size_t>(w.identity[i])];
        if (sgn(problem.rows[i].b) < 0) y = -y;  // the row was flipped
        out.duals.push_back(y);
    }

    // A zero estimate outside the basis: entering there keeps Z. A vertex elsewhere comes first, a ray next.
    std::optional<std::size_t> rayColumn;
    for (std::size_t j = 0; j < columns; ++j) {
        if (IsArtificial(w, static_cast<int>(j)) || IsBasic(w, j) || sgn(w.t.estimates[j]) != 0) continue;
        const std::optional<std::size_t> row = RatioTest(w, j);
        if (!row) {
            if (!rayColumn) rayColumn = j;
            continue;
        }
        if (sgn(w.t.b[*row]) == 0) continue;  // a degenerate step: the same vertex
        LpTableau& optimal = simplex.Back();
        optimal.entering = static_cast<int>(j);
        optimal.pivotRow = static_cast<int>(*row);
        optimal.choice = LpChoice::AlternativeOptimum;
        simplex.Step(*row, j);
        out.outcome = LpOutcome::SeveralOptima;
        out.secondX = PlanOf(w.columns, w.t);
        out.secondIsVertex = true;
        return;
    }
    if (rayColumn) {
        out.outcome = LpOutcome::SeveralOptima;
        out.ray = RayOf(w, *rayColumn, n);
        out.secondX = out.x;
        for (std::size_t j = 0; j < n; ++j) out.secondX[j] += out.ray[j];
    }
}

}  // namespace

LpSolution SolveSimplex(const LpProblem& problem, const MethodContext& context, const SimplexOptions& options) {
    gmp_memory::Install();
    try {
        LpSolution out;
        Work w;
        w.context = &context;
        Build(problem, w, out);
        Keeper keeper(out, context);
        Simplex simplex(w, keeper, options);
        Solve(problem, simplex, w, out);
        keeper.Finish();
        return out;
    } catch (const std::bad_alloc&) {
        Raise(ErrorKind::OutOfMemory);
    }
}

Extended RationalToExtended(const Rational& value) {
    if (sgn(value) == 0) return 0;
    constexpr long kMantissaBits = 64;
    const mpz_class num = abs(value.get_num());
    const mpz_class& den = value.get_den();
    // q = floor(|v|·2^-shift) with 2^63 ≤ q < 2^64, then rounded to nearest, ties to even.
    long shift = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2)) - static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2)) -
                 kMantissaBits;
    mpz_class q, r;
    for (;;) {
        mpz_class scaledNum = num, scaledDen = den;
        if (shift > 0) scaledDen <<= static_cast<mp_bitcnt_t>(shift);
        else scaledNum <<= static_cast<mp_bitcnt_t>(-shift);
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaledNum.get_mpz_t(), scaledDen.get_mpz_t());
        const auto bits = static_cast<long>(mpz_sizeinbase(q.get_mpz_t(), 2));
        if (bits == kMantissaBits) {
            const int half = cmp(r * 2, scaledDen);
            if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) q += 1;
            break;
        }
        shift += bits - kMantissaBits;
    }
    // q fits 64 bits, or is exactly 2^64 after rounding up.
    static_assert(sizeof(unsigned long) == 8, "mpz_get_ui must give all 64 bits");
    const Extended magnitude =
        mpz_sizeinbase(q.get_mpz_t(), 2) > static_cast<std::size_t>(kMantissaBits)
            ? std::ldexp(Extended(1), static_cast<int>(kMantissaBits + shift))
            : std::ldexp(static_cast<Extended>(mpz_get_ui(q.get_mpz_t())), static_cast<int>(shift));
    return sgn(value) < 0 ? -magnitude : magnitude;
}
