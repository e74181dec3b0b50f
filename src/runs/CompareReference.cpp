#include "runs/CompareReference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/numeric/odeint.hpp>

#include "formula/current_formula.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "platform/RunControl.h"

namespace {

// The references' names and what may stop them short.
const std::string kKronrodName = "адаптивна квадратура Гаусса–Кронрода G7–K15";
const std::string kDormandPrinceName = "метод Дормана–Прінса 5(4) з автоматичним вибором кроку";
const std::string kNewtonName = "метод Ньютона, уточнений до останнього біта";
const std::string kRefinementName = "метод Гаусса з вибором головного елемента й ітераційним уточненням";
const std::string kNoSignChange = "f не змінює знак поблизу знайденої точки (корінь, можливо, кратний)";
const std::string kNewtonLeft = "метод Ньютона виходить за відрізок [A; B]";
const std::string kOdeWorkSpent = "за ";  // + the count of evaluations, + kOdeWorkSpentEnd
const std::string kOdeWorkSpentEnd = " f кінця відрізка не досягнуто: крок довелося брати надто малим";
const std::string kOdeStepFailed = "крок зменшувався без кінця, кінця відрізка не досягнуто";
const std::string kNotFinite = "значення не скінченне";

// The stop request is checked once per this many evaluations of f.
constexpr std::int64_t kStopCheckPeriod = 256;

// Counts evaluations of f and checks the stop request now and then.
struct Evaluations {
    std::int64_t count = 0;
    void Add() {
        if (++count % kStopCheckPeriod == 0) run_control::CheckStop();
    }
};

double Inside(long double x, double lo, double hi) { return std::clamp(static_cast<double>(x), lo, hi); }

// A 64-bit real's rounding unit, 2^-53.
constexpr long double kRoundingUnit = std::numeric_limits<double>::epsilon() / 2;

bool WithinTarget(Extended accuracy, Extended size) { return accuracy <= kReferenceTarget * size; }

// Runs `compute`; an error of the formula or the arithmetic becomes the reference's failure, a stop request
// passes through.
template <typename Compute>
Reference Guarded(const std::string& name, Compute&& compute) {
    Reference reference;
    reference.name = name;
    try {
        compute(reference);
    } catch (const Error& error) {
        if (error.kind() == ErrorKind::Cancelled) throw;
        reference.values.clear();
        reference.accuracy.reset();
        reference.reached = false;
        reference.failure = error.what();
    }
    return reference;
}

// ---- Integrals ----

// The pieces the quadrature may cut [A; B] into: each halving integrates two new pieces of 15 points, so
// at most about 3·10^5 evaluations in all.
constexpr int kKronrodMostPieces = 10'000;
// It halves the piece of largest error until the errors add up to this share of ∫|f|. A piece's error is
// |K15 − G7|, the estimate of the lower rule, so the answer (K15) is usually far better than it reports.
constexpr long double kKronrodTolerance = 1e-15L;
// The pieces between two fresh sums of the running totals.
constexpr std::size_t kKronrodRecount = 256;

// ---- ODE ----

// The two tolerances (absolute and relative per step): the answer at the finer one, the difference of the
// two as its accuracy estimate (the coarser one's error, larger than the finer one's).
constexpr long double kOdeCoarseTolerance = 1e-14L;
constexpr long double kOdeFineTolerance = 1e-16L;
// The evaluations of f one march may take: a stiff or blowing-up equation stops here, not in an endless
// shrinking of the step.
constexpr std::int64_t kOdeMostEvaluations = 2'000'000;
// The first trial step, as a share of [A; B]; the controller adapts it at once.
constexpr long double kOdeFirstStep = 1e-3L;

struct OdeWorkSpent {};

// ---- Roots ----

// Newton steps at most: quadratic convergence needs a handful, the bracket's halvings at most ~2100.
constexpr int kNewtonMostSteps = 2200;
// The difference step for f′, relative to max(|x|, |B − A|): about the square root of the rounding unit.
constexpr double kDerivativeStepShare = 1.5e-8;

// ---- Linear systems ----

constexpr int kRefinementMostSweeps = 20;

}  // namespace

Reference IntegralReference(const CompiledFormula& formula, double a, double b) {
    return Guarded(kKronrodName, [&](Reference& reference) {
        using Kronrod = boost::math::quadrature::gauss_kronrod<long double, 15>;
        const double lo = std::min(a, b), hi = std::max(a, b);
        Evaluations evaluations;
        struct Piece {
            long double from, to, value, error, l1;
            bool operator<(const Piece& other) const { return error < other.error; }
        };
        // One piece by G7–K15 on [−1; 1] mapped onto it: its nodes lie strictly inside, and rounding a node
        // to a 64-bit real keeps it in [lo; hi].
        const auto integrate = [&](long double from, long double to) {
            const long double middle = from + (to - from) / 2, half = (to - from) / 2;
            const auto f = [&](long double t) -> long double {
                evaluations.Add();
                return formula(Inside(middle + half * t, lo, hi));
            };
            long double error = 0, l1 = 0;
            const long double value = Kronrod::integrate(f, -1.0L, 1.0L, 0, 0.0L, &error, &l1);
            return Piece{from, to, half * value, half * error, half * l1};
        };
        // Global adaptation: the piece of largest error is halved until the errors add up to the tolerance.
        std::vector<Piece> pieces{integrate(lo, hi)}, finished;
        long double value = pieces[0].value, error = pieces[0].error, l1 = pieces[0].l1;
        while (!pieces.empty() && error > kKronrodTolerance * l1 &&
               static_cast<int>(pieces.size() + finished.size()) < kKronrodMostPieces) {
            std::pop_heap(pieces.begin(), pieces.end());
            const Piece worst = pieces.back();
            pieces.pop_back();
            const long double middle = worst.from + (worst.to - worst.from) / 2;
            // A piece too narrow for distinct 64-bit nodes stays as it is.
            if (static_cast<double>(middle) == static_cast<double>(worst.from) ||
                static_cast<double>(middle) == static_cast<double>(worst.to)) {
                finished.push_back(worst);
                continue;
            }
            value -= worst.value;
            error -= worst.error;
            l1 -= worst.l1;
            for (const Piece& part : {integrate(worst.from, middle), integrate(middle, worst.to)}) {
                pieces.push_back(part);
                std::push_heap(pieces.begin(), pieces.end());
                value += part.value;
                error += part.error;
                l1 += part.l1;
            }
            // Now and then the totals afresh, so that no rounding of the running sums builds up.
            if (pieces.size() % kKronrodRecount == 0) {
                value = error = l1 = 0;
                for (const std::vector<Piece>* list : {&pieces, &finished})
                    for (const Piece& piece : *list) {
                        value += piece.value;
                        error += piece.error;
                        l1 += piece.l1;
                    }
            }
        }
        reference.evaluations = evaluations.count;
        if (!std::isfinite(value) || !std::isfinite(error)) {
            reference.failure = kNotFinite;
            return;
        }
        // f comes in 64-bit reals: each value carries a rounding of its own, at least half a unit.
        const long double accuracy = error + l1 * kRoundingUnit;
        reference.values = {b < a ? -value : value};
        reference.accuracy = accuracy;
        reference.reached = WithinTarget(accuracy, std::max(std::fabs(value), l1));
    });
}

Reference OdeReference(const CompiledFormula& f, double a, double b, double y0) {
    return Guarded(kDormandPrinceName, [&](Reference& reference) {
        namespace odeint = boost::numeric::odeint;
        using State = std::array<long double, 1>;
        const double lo = std::min(a, b), hi = std::max(a, b);
        const long double length = static_cast<long double>(b) - a;
        Evaluations evaluations;
        // On s from 0 to 1, x = A + s·(B − A): the march goes forward whichever way [A; B] runs, and every
        // stage of Dormand–Prince lies inside its step, so x stays in [A; B].
        const auto system = [&](const State& y, State& dy, long double s) {
            evaluations.Add();
            if (evaluations.count > reference.evaluations + kOdeMostEvaluations) throw OdeWorkSpent{};
            dy[0] = length * f.At(Inside(a + s * length, lo, hi), static_cast<double>(y[0]));
        };
        const auto march = [&](long double tolerance) {
            State y{y0};
            auto stepper = odeint::make_controlled(tolerance, tolerance,
                                                   odeint::runge_kutta_dopri5<State, long double, State, long double>());
            odeint::integrate_adaptive(stepper, system, y, 0.0L, 1.0L, kOdeFirstStep);
            reference.evaluations = evaluations.count;
            if (!std::isfinite(y[0])) Raise(ErrorKind::FloatOverflow);
            return y[0];
        };
        try {
            const long double coarse = march(kOdeCoarseTolerance);
            const long double fine = march(kOdeFineTolerance);
            reference.values = {fine};
            reference.accuracy = std::fabs(fine - coarse);
            reference.reached = WithinTarget(*reference.accuracy, std::max(std::fabs(fine), std::fabs(Extended(y0))));
        } catch (const OdeWorkSpent&) {
            reference.evaluations = evaluations.count;
            reference.failure = kOdeWorkSpent + CountText(evaluations.count, "обчислення", "обчислення", "обчислень") + kOdeWorkSpentEnd;
        } catch (const odeint::odeint_error&) {
            // The step controller gave up on a step it could not shrink enough.
            reference.evaluations = evaluations.count;
            reference.failure = kOdeStepFailed;
        }
    });
}

Reference RootReference(const CompiledFormula& formula, double a, double b, double start) {
    return Guarded(kNewtonName, [&](Reference& reference) {
        const double lo = std::min(a, b), hi = std::max(a, b);
        Evaluations evaluations;
        const auto f = [&](double x) {
            evaluations.Add();
            return static_cast<long double>(formula(x));
        };
        const auto done = [&](double x, std::optional<Extended> accuracy) {
            reference.values = {x};
            reference.accuracy = accuracy;
            reference.reached = accuracy && (*accuracy == 0 || WithinTarget(*accuracy, std::fabs(x)));
            reference.evaluations = evaluations.count;
        };
        // A bracket [left; right] where f changes sign, narrowed by every value taken inside it.
        double left = lo, right = hi;
        const long double fLeft = f(lo);
        const bool bracketed = std::signbit(fLeft) != std::signbit(f(hi));
        double x = std::clamp(start, lo, hi);
        for (int step = 0; step < kNewtonMostSteps; ++step) {
            const long double fx = f(x);
            if (fx == 0) return done(x, 0);
            if (bracketed) (std::signbit(fx) == std::signbit(fLeft) ? left : right) = x;
            // f′ by a difference toward the inside of [A; B].
            const double h = kDerivativeStepShare * std::max(std::fabs(x), hi - lo);
            const double beside = x + h <= hi ? x + h : x - h;
            const long double slope = (f(beside) - fx) / (static_cast<long double>(beside) - x);
            double next = static_cast<double>(x - fx / slope);
            if (!std::isfinite(next) || next < left || next > right) {
                if (!bracketed) {
                    reference.failure = kNewtonLeft;
                    return done(x, std::nullopt);
                }
                next = left + (right - left) / 2;
            }
            if (next == x) break;
            // A step of one unit in the last place, back and forth, is as close as 64 bits go.
            const bool lastBit = std::fabs(next - x) <= std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
            x = next;
            if (lastBit) break;
        }
        // The least δ = 2^k units in the last place with a change of sign of f between x − δ and x + δ.
        for (double delta = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x); delta <= hi - lo; delta *= 2) {
            const double below = std::max(lo, x - delta), above = std::min(hi, x + delta);
            const long double fBelow = f(below), fAbove = f(above);
            if (fBelow == 0 || fAbove == 0 || std::signbit(fBelow) != std::signbit(fAbove)) return done(x, delta);
        }
        reference.failure = kNoSignChange;
        done(x, std::nullopt);
    });
}

Reference LinearReference(const Vector2D& A, const Vector1D& B, int n) {
    return Guarded(kRefinementName, [&](Reference& reference) {
        const auto size = static_cast<std::size_t>(n);
        std::vector<std::vector<long double>> lu(size, std::vector<long double>(size));
        long double norm = 0;
        for (std::size_t i = 0; i < size; ++i) {
            long double row = 0;
            for (std::size_t j = 0; j < size; ++j) {
                lu[i][j] = A[static_cast<int>(i) + 1][static_cast<int>(j) + 1];
                row += std::fabs(lu[i][j]);
            }
            norm = std::max(norm, row);
        }
        // Elimination with partial pivoting; a pivot within rounding of the typed numbers means singular.
        std::vector<std::size_t> order(size);
        for (std::size_t i = 0; i < size; ++i) order[i] = i;
        const long double negligible = static_cast<long double>(n) * std::numeric_limits<double>::epsilon() * norm;
        for (std::size_t k = 0; k < size; ++k) {
            std::size_t pivot = k;
            for (std::size_t i = k + 1; i < size; ++i)
                if (std::fabs(lu[i][k]) > std::fabs(lu[pivot][k])) pivot = i;
            if (!(std::fabs(lu[pivot][k]) > negligible)) Raise(ErrorKind::SingularSystem);
            std::swap(lu[k], lu[pivot]);
            std::swap(order[k], order[pivot]);
            for (std::size_t i = k + 1; i < size; ++i) {
                lu[i][k] /= lu[k][k];
                for (std::size_t j = k + 1; j < size; ++j) lu[i][j] -= lu[i][k] * lu[k][j];
            }
        }
        const auto solve = [&](const std::vector<long double>& rhs) {
            std::vector<long double> y(size);
            for (std::size_t i = 0; i < size; ++i) {
                y[i] = rhs[order[i]];
                for (std::size_t j = 0; j < i; ++j) y[i] -= lu[i][j] * y[j];
            }
            for (std::size_t i = size; i-- > 0;) {
                for (std::size_t j = i + 1; j < size; ++j) y[i] -= lu[i][j] * y[j];
                y[i] /= lu[i][i];
            }
            return y;
        };
        std::vector<long double> rhs(size);
        for (std::size_t i = 0; i < size; ++i) rhs[i] = B[static_cast<int>(i) + 1];
        std::vector<long double> x = solve(rhs);
        long double correction = std::numeric_limits<long double>::infinity(), largest = 0;
        for (int sweep = 0; sweep < kRefinementMostSweeps; ++sweep) {
            run_control::CheckStop();
            std::vector<long double> residual(size);
            for (std::size_t i = 0; i < size; ++i) {
                residual[i] = rhs[i];
                for (std::size_t j = 0; j < size; ++j)
                    residual[i] -= static_cast<long double>(A[static_cast<int>(i) + 1][static_cast<int>(j) + 1]) * x[j];
            }
            const std::vector<long double> d = solve(residual);
            long double step = 0;
            largest = 0;
            for (std::size_t i = 0; i < size; ++i) {
                x[i] += d[i];
                step = std::max(step, std::fabs(d[i]));
                largest = std::max(largest, std::fabs(x[i]));
            }
            reference.evaluations = sweep + 1;
            const bool stalled = step > correction / 2;
            correction = step;
            if (stalled || step <= std::numeric_limits<long double>::epsilon() * largest) break;
        }
        for (const long double xi : x)
            if (!std::isfinite(xi)) Raise(ErrorKind::FloatOverflow);
        reference.values.assign(x.begin(), x.end());
        // No closer than the rounding of Extended itself.
        const long double accuracy = std::max(correction, largest * std::numeric_limits<long double>::epsilon() / 2);
        reference.accuracy = accuracy;
        reference.reached = WithinTarget(accuracy, largest);
    });
}
