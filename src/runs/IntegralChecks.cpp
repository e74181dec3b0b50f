// The differential-equations page's checks: the stability of the march, and Runge's estimate of the error
// from the same method with half and a quarter of the step, the quarter telling whether the error really
// falls as h^p. (The integrals' checks are in quadrature_checks.cpp, with these Runge helpers in
// runge_estimate.h.)
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "formula/current_formula.h"
#include "methods/uDiffequa.h"
#include "platform/Extended.h"
#include "platform/Plural.h"
#include "platform/RunControl.h"
#include "runs/Checks.h"
#include "runs/MethodParameters.h"
#include "runs/TopicChecks.h"

using checks::Num;

namespace {

enum : int { kEuler, kRungeKutta, kMilne, kAdams };

// Euler's order 1; Runge-Kutta, Milne and Adams are of order 4.
int OdeOrder(int method) { return method == kEuler ? 1 : 4; }

// An observed order further than this from the method's own leaves the estimate unproven.
constexpr double kOrderSlack = 0.5;
// Differences below this many units of the answer's last bit, times the square root of the finest grid's
// steps (roundings add up like a random walk), are roundings, not the method's error.
constexpr double kRoundingUnits = 16;

std::string StepsText(double count) {
    const auto n = static_cast<std::int64_t>(count);
    return CountText(n, "крок", "кроки", "кроків");
}

const char* const kRungeWhy =
    "Правило Рунге: похибку результату з кроком h оцінює |I(h/2) − I(h)|·2^p / (2^p − 1), де p — порядок "
    "методу; третій розрахунок, з кроком h/4, показує, чи справді похибка спадає як h^p: "
    "p ≈ log₂(|I(h) − I(h/2)| / |I(h/2) − I(h/4)|). Це оцінка, не гарантія.";

// The answer with the run's step h and the same method with h/2 and, when it stays within the limit of
// steps, h/4.
struct RungeGrids {
    double coarse = 0, fine = 0;
    std::optional<double> finest;  // none: `finestMissing` says why
    std::string finestMissing;
    double finestSteps = 0;        // the steps or cells of the h/4 grid
};

// Runge's estimate of the coarse answer's error, with the order it was taken with.
struct RungeEstimate {
    double error = 0;  // infinite when the differences do not fall
    bool sure = true;  // the observed order agrees with the method's, or could not differ measurably
    std::string numbers;
};

RungeEstimate EstimateByRunge(const RungeGrids& grids, int nominal) {
    const Extended d1 = std::fabs(static_cast<Extended>(grids.fine) - grids.coarse);
    const auto estimateWith = [&](double order) {
        const double power = std::exp2(order);
        return static_cast<double>(d1 * power / (power - 1));
    };
    RungeEstimate result;
    std::string values = "з кроком h: " + Num(grids.coarse) + ", з h/2: " + Num(grids.fine);
    std::string order;
    double used = nominal;
    if (!grids.finest) {
        result.sure = false;
        order = "порядок p=" + std::to_string(nominal) + " не перевірено: " + grids.finestMissing;
    } else {
        values += ", з h/4: " + Num(*grids.finest);
        const Extended d2 = std::fabs(static_cast<Extended>(*grids.finest) - grids.fine);
        const double scale = std::max({std::fabs(grids.coarse), std::fabs(grids.fine), std::fabs(*grids.finest)});
        const double rounding = kRoundingUnits * DBL_EPSILON * scale * std::sqrt(std::max(1.0, grids.finestSteps));
        if (d2 <= rounding) {
            // The finer answers agree to their roundings: no order can be measured, and none is needed.
            order = "порядок p=" + std::to_string(nominal) + "; з h/2 і h/4 відповіді збігаються до округлень";
        } else if (d1 <= rounding) {
            result.sure = false;
            result.error = INFINITY;
            order = "порядок p=" + std::to_string(nominal) + ", але з h і h/2 відповіді збігаються, а з h/4 — ні: "
                    "похибка не спадає як h^p";
        } else {
            const double observed = static_cast<double>(std::log2(d1 / d2));
            const std::string observedText = Num(std::round(observed * 100) / 100);
            if (std::fabs(observed - nominal) <= kOrderSlack) {
                order = "порядок p=" + std::to_string(nominal) + " (за трьома сітками p≈" + observedText + ")";
            } else {
                result.sure = false;
                used = observed;
                order = "порядок методу p=" + std::to_string(nominal) + ", а за трьома сітками p≈" + observedText;
                if (observed <= 0) {
                    result.error = INFINITY;
                    order += ": різниці не спадають, оцінки немає";
                } else {
                    order += ": оцінку взято з p≈" + observedText;
                }
            }
        }
    }
    if (result.error == 0) result.error = estimateWith(used);
    result.numbers = order + "; " + values;
    if (std::isfinite(result.error)) result.numbers += "; оцінка за Рунге ≈ " + Num(result.error);
    return result;
}

// The digits an estimated error leaves: `estimate` words the figure ("оцінка за Рунге ≈ 0.001"); an estimate
// whose order was not confirmed leaves them unknown.
Check EstimatedDigits(double value, double error, const std::string& estimate, bool sure) {
    Check digits = checks::DigitsUnknown("");
    const int count = checks::TrustedDigits(value, error);
    digits.numbers = value == 0 ? "відповідь 0, " + estimate
                                : estimate + ", тож вірних значущих цифр приблизно " + std::to_string(count) +
                                      " з 15 надрукованих";
    if (!sure) digits.numbers += " (порядок не підтверджено)";
    else digits.status = value == 0 || count > 0 ? CheckStatus::Met : CheckStatus::NotMet;
    return digits;
}

// Runge's check and the digits it leaves. `allowed` is the tolerance a refining rule promises (infinite for a
// fixed step, which promises nothing).
void AddRungeChecks(const std::string& name, const RungeGrids& grids, int order, double allowed,
                    bool digitsFromRunge = true) {
    const RungeEstimate estimate = EstimateByRunge(grids, order);
    const CheckStatus status = !estimate.sure                ? CheckStatus::Unknown
                               : estimate.error <= allowed ? CheckStatus::Met
                                                             : CheckStatus::NotMet;
    AddCheck({name, status, kRungeWhy, estimate.numbers, CheckStage::After});
    if (!digitsFromRunge) return;
    if (!std::isfinite(estimate.error)) return AddCheck(checks::DigitsUnknown("оцінки за Рунге немає"));
    AddCheck(EstimatedDigits(grids.coarse, estimate.error, "оцінка за Рунге ≈ " + Num(estimate.error), estimate.sure));
}

Check TooLong(const std::string& name, double steps) {
    return {name, CheckStatus::Unknown, kRungeWhy,
            "з кроком h/2 вийшло б " + StepsText(steps) + ", понад допустимі " + std::to_string(kMaxRunSteps),
            CheckStage::After};
}

std::string FinestTooLong(double steps) {
    return "з кроком h/4 вийшло б " + StepsText(steps) + ", понад допустимі " + std::to_string(kMaxRunSteps);
}

}  // namespace

namespace {

// The interval [lo; hi] of h·λ on the real axis where a method's answers to y′ = λy do not grow, as the page's
// formulas compute them (rounded inwards). Euler: |1 + z| ≤ 1. Runge-Kutta: |1 + z + z²/2 + z³/6 + z⁴/24| ≤ 1.
// Milne and Adams take a predictor, one corrector and the slope at the corrected value: every root of
// their four-step characteristic polynomial must lie in the unit circle. For Milne's the root −1 of
// y_{k+1} = y_{k−1} leaves it for every −0,3 < z < 0 (it passes −1 exactly at z = −3/10) and another root
// leaves it below −0,8443; Adams' stays inside down to −1,2848.
struct StabilityInterval {
    double lo, hi;
};
constexpr StabilityInterval kStability[] = {{-2.0, 0}, {-2.785, 0}, {-0.844, -0.3}, {-1.284, 0}};

// h·∂f/∂y this close to 0 is a rounding of 0: no slope at all, which every method survives.
constexpr double kZeroSlope = 1e-12;

bool Stable(int method, double z) {
    const StabilityInterval s = kStability[method];
    return z >= -kZeroSlope || (z >= s.lo && z <= s.hi);
}

// h·∂f/∂y comes from a difference quotient: four significant digits are all it has.
std::string SlopeText(double z) {
    if (z == 0 || !std::isfinite(z)) return Num(z);
    const double scale = std::pow(10.0, 3 - std::floor(std::log10(std::fabs(z))));
    return Num(std::round(z * scale) / scale);
}

std::string IntervalText(int method) {
    const StabilityInterval s = kStability[method];
    return "[" + Num(s.lo) + "; " + Num(s.hi) + "]";
}

}  // namespace

void DiffequaChecksBefore(double a, double b, double y0, int method, double step) {
    if (!CollectingChecks()) return;
    // Along a path by Runge-Kutta with at most kPathSteps steps (the method's own step where it is larger):
    // h·∂f/∂y, which must stay within the method's interval of stability wherever it is negative.
    constexpr std::int64_t kPathSteps = 2000;
    const std::int64_t n = OdeSteps(a, b, step);
    const double h = n ? (static_cast<Extended>(b) - a) / n : 0;
    Check check{"Стійкість: h·∂f/∂y у межах стійкості", CheckStatus::Met,
                method == kMilne
                    ? "Метод Мілна (прогноз і одна корекція) не дає похибкам рости на y′ = λy лише коли h·λ між "
                      "−0,844 і −0,3 (або h·λ ≥ 0): за меншого |h·λ| паразитний корінь біля −1 виходить за "
                      "одиничне коло, і похибка розгойдується з кроку на крок."
                    : "Коли від'ємне h·∂f/∂y виходить за межу стійкості методу, похибки зростають від кроку до "
                      "кроку, хоч би якою точною була кожна формула.",
                "", CheckStage::Before};
    if (n == 0) {
        check.numbers = "A = B: кроків немає";
        AddCheck(check);
        return;
    }
    const std::int64_t pathSteps = std::min(n, kPathSteps);
    double least = INFINITY, greatest = -INFINITY, at = a, outside = NAN, outsideAt = a;
    const std::string fault = checks::Quietly([&] {
        double y = y0;
        const double pathStep = (static_cast<Extended>(b) - a) / pathSteps;
        for (std::int64_t k = 0; k <= pathSteps; ++k) {
            const double x = k == pathSteps ? b : static_cast<double>(a + k * static_cast<Extended>(pathStep));
            const double dy = 1e-6 * std::max(1.0, std::fabs(y));
            const double slope = (static_cast<Extended>(FormulaValueXY(x, y + dy)) - FormulaValueXY(x, y)) / dy;
            const double z = h * slope;
            if (z < least) least = z, at = x;
            greatest = std::max(greatest, z);
            if (std::isnan(outside) && !Stable(method, z)) outside = z, outsideAt = x;
            if (k < pathSteps) y = RungeKuttaMethodWith(x, x + pathStep, y, {std::fabs(pathStep)});
        }
    });
    const std::string steps = "h=" + Num(h) + ", " + CountText(n, "крок", "кроки", "кроків");
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = steps + "; " + fault;
    } else {
        const std::string range = SlopeText(least) == SlopeText(greatest)
                                      ? "h·∂f/∂y≈" + SlopeText(least)
                                      : "h·∂f/∂y від " + SlopeText(least) + " (при x≈" + Num(at) + ") до " +
                                            SlopeText(greatest);
        check.numbers = steps + "; " + range + ", інтервал стійкості методу " + IntervalText(method);
        if (!std::isnan(outside)) {
            check.status = CheckStatus::NotMet;
            if (SlopeText(outside) != SlopeText(least) || SlopeText(least) != SlopeText(greatest))
                check.numbers += "; поза ним h·∂f/∂y≈" + SlopeText(outside) + " при x≈" + Num(outsideAt);
        }
    }
    AddCheck(check);
}

void DiffequaChecksAfter(double a, double b, double y0, int method, double step, double yB,
                         std::optional<double> exactAtB) {
    if (!CollectingChecks()) return;
    static constexpr OdeMethodWith kMethods[] = {EulerMethodWith, RungeKuttaMethodWith, MilneMethodWith,
                                                 AdamsMethodWith};
    const bool exact = exactAtB && std::isfinite(*exactAtB);
    const std::string name = "Оцінка похибки в B за Рунге";
    const std::int64_t n = OdeSteps(a, b, step);
    if (n == 0) {
        AddCheck(checks::DigitsCheck(yB, 0, "A = B: відповідь — саме y(A)"));
        return;
    }
    // The run's own step, halved and quartered, so that the finer marches have exactly 2n and 4n steps.
    const double h = std::fabs(static_cast<double>((static_cast<Extended>(b) - a) / n));
    const auto addExact = [&] {
        if (!exact) return false;
        const double error = static_cast<double>(static_cast<Extended>(yB) - *exactAtB);
        AddCheck({"Похибка в B за точним розв'язком", CheckStatus::Met,
                  "Точний розв'язок дає справжню похибку, а не оцінку.",
                  "y(B) − y точне(B) = " + Num(error), CheckStage::After});
        AddCheck(checks::DigitsCheck(yB, std::fabs(error), "за точним розв'язком"));
        return true;
    };
    const double halfSteps = 2.0 * static_cast<double>(n);
    if (halfSteps > kMaxRunSteps) {
        AddCheck(TooLong(name, halfSteps));
        if (!addExact()) AddCheck(checks::DigitsUnknown("оцінку Рунге не обчислено"));
        return;
    }
    RungeGrids grids;
    grids.coarse = yB;
    grids.finestSteps = 2 * halfSteps;
    std::string fault = checks::Quietly([&] { grids.fine = kMethods[method](a, b, y0, {h / 2}); });
    if (fault.empty()) {
        if (grids.finestSteps > kMaxRunSteps) {
            grids.finestMissing = FinestTooLong(grids.finestSteps);
        } else {
            double finest = 0;
            fault = checks::Quietly([&] { finest = kMethods[method](a, b, y0, {h / 4}); });
            if (fault.empty()) grids.finest = finest;
            else grids.finestMissing = "з кроком h/4: " + fault, fault.clear();
        }
    }
    if (!fault.empty()) {
        AddCheck({name, CheckStatus::Unknown, kRungeWhy, fault, CheckStage::After});
        if (!addExact()) AddCheck(checks::DigitsUnknown(fault));
        return;
    }
    AddRungeChecks(name, grids, OdeOrder(method), INFINITY, !exact);
    addExact();
}
