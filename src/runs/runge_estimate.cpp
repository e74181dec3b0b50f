/*
 * Judges a numerical answer by how it moves when the step is halved once and then again.
 * EstimateByRunge turns the differences between the grids into an error, a verdict on whether the
 * order was confirmed, and the text explaining both; AddChecks compares that error with the
 * tolerance and may pass it on to EstimatedDigits. An unconfirmed order travels as sure = false
 * and keeps both lines from claiming success. The two functions at the end word the cases where a
 * finer grid would be too long to run.
 */
#include "runs/runge_estimate.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/Extended.h"
#include "platform/Plural.h"
#include "runs/MethodParameters.h"

using checks::Num;

namespace runge {

namespace {

// An observed order further than this from the method's own leaves the estimate unproven.
constexpr double kOrderSlack = 0.5;
// Differences below this many units of the answer's last bit, times the square root of the finest grid's
// steps (roundings add up like a random walk), are roundings, not the method's error.
constexpr double kRoundingUnits = 16;

// The count is cut to a whole number so that the plural form agrees with the figure shown; it must
// fit in 64 bits.
std::string StepsText(double count) {
    const auto n = static_cast<std::int64_t>(count);
    return CountText(n, "крок", "кроки", "кроків");
}

}  // namespace

const char* const kWhy =
    "Правило Рунге: похибку результату з кроком h оцінює |I(h/2) − I(h)|·2^p / (2^p − 1), де p — порядок "
    "методу; третій розрахунок, з кроком h/4, показує, чи справді похибка спадає як h^p: "
    "p ≈ log₂(|I(h) − I(h/2)| / |I(h/2) − I(h/4)|). Це оцінка, не гарантія.";

// With answers 1.04, 1.01 and 1.0025 and p = 2, the differences are 0.03 and 0.0075, their ratio 4
// gives an observed order of 2, and the error of the coarse answer is 0.03·4/3 = 0.04.
Estimate EstimateByRunge(const Grids& grids, int nominal) {
    // Subtracted in Extended because the two answers usually share their leading digits.
    const Extended d1 = std::fabs(static_cast<Extended>(grids.fine) - grids.coarse);
    const auto estimateWith = [&](double order) {
        const double power = std::exp2(order);
        return static_cast<double>(d1 * power / (power - 1));
    };
    Estimate result;
    std::string values = "з кроком h: " + checks::Value(grids.coarse) + ", з h/2: " + checks::Value(grids.fine);
    std::string order;
    double used = nominal;
    // Two grids still give an estimate with the nominal order, but nothing confirms it.
    if (!grids.finest) {
        result.sure = false;
        order = "порядок p=" + std::to_string(nominal) + " не перевірено: " + grids.finestMissing;
    } else {
        values += ", з h/4: " + checks::Value(*grids.finest);
        const Extended d2 = std::fabs(static_cast<Extended>(*grids.finest) - grids.fine);
        const double scale = std::max({std::fabs(grids.coarse), std::fabs(grids.fine), std::fabs(*grids.finest)});
        // For answers near 1 and 10000 steps the threshold is about 3.6e-13. The floor of 1 keeps
        // it from vanishing when the step count was left at 0.
        const double rounding = kRoundingUnits * DBL_EPSILON * scale * std::sqrt(std::max(1.0, grids.finestSteps));
        // Tested first, so that the ratio d1 / d2 below never divides by zero.
        if (d2 <= rounding) {
            // The finer answers agree to their roundings: no order can be measured, and none is needed.
            order = "порядок p=" + std::to_string(nominal) + "; з h/2 і h/4 відповіді збігаються до округлень";
        } else if (d1 <= rounding) {
            // The formula would turn a tiny d1 into a tiny error although h/4 still moves the
            // answer: 1, 1 and 1.1 would give 0. Infinity prevents that.
            result.sure = false;
            result.error = INFINITY;
            order = "порядок p=" + std::to_string(nominal) + ", але з h і h/2 відповіді збігаються, а з h/4 — ні: "
                    "похибка не спадає як h^p";
        } else {
            const double observed = static_cast<double>(std::log2(d1 / d2));
            const std::string observedText = Num(std::round(observed * 100) / 100);
            // The unrounded order is compared, and within the slack the nominal one is still used:
            // 3.6 passes for p = 4. An observed 2.1 would replace it, raising the factor from 1.07
            // to about 1.30.
            if (std::fabs(observed - nominal) <= kOrderSlack) {
                order = "порядок p=" + std::to_string(nominal) + " (за трьома сітками p≈" + observedText + ")";
            } else {
                result.sure = false;
                used = observed;
                order = "порядок методу p=" + std::to_string(nominal) + ", а за трьома сітками p≈" + observedText;
                // At order zero or below 2^p − 1 is not positive, so the formula has no usable
                // value.
                if (observed <= 0) {
                    result.error = INFINITY;
                    order += ": різниці не спадають, оцінки немає";
                } else {
                    order += ": оцінку взято з p≈" + observedText;
                }
            }
        }
    }
    // Zero means not yet set, so an infinity chosen above survives.
    if (result.error == 0) result.error = estimateWith(used);
    result.numbers = order + "; " + values;
    if (std::isfinite(result.error)) result.numbers += "; оцінка за Рунге ≈ " + Num(result.error);
    return result;
}

// The status set by DigitsUnknown stays unless the order was confirmed. A zero answer has no
// significant digits to count, so it is then Met without an answer note.
Check EstimatedDigits(double value, double error, const std::string& estimate, bool sure) {
    Check digits = checks::DigitsUnknown("");
    const int count = checks::TrustedDigits(value, error);
    digits.numbers = value == 0 ? "відповідь 0, " + estimate
                                : estimate + ", тож вірних значущих цифр приблизно " + std::to_string(count) +
                                      " з 15 надрукованих";
    if (!sure) digits.numbers += " (порядок не підтверджено)";
    else digits.status = value == 0 || count > 0 ? CheckStatus::Met : CheckStatus::NotMet;
    if (digits.status == CheckStatus::Met && value != 0)
        digits.answerNote = "приблизно " + CountText(count, "вірна цифра", "вірні цифри", "вірних цифр") + ", за оцінкою";
    return digits;
}

void AddChecks(const std::string& name, const Grids& grids, int order, double allowed, bool digitsFromRunge) {
    const Estimate estimate = EstimateByRunge(grids, order);
    // Doubt about the order outranks the tolerance; with an infinite tolerance a confirmed
    // estimate is Met.
    const CheckStatus status = !estimate.sure                ? CheckStatus::Unknown
                               : estimate.error <= allowed ? CheckStatus::Met
                                                             : CheckStatus::NotMet;
    AddCheck({name, status, kWhy, estimate.numbers, CheckStage::After});
    if (!digitsFromRunge) return;
    if (!std::isfinite(estimate.error)) return AddCheck(checks::DigitsUnknown("оцінки за Рунге немає"));
    // The coarse answer is the one judged, since the estimate measures its error.
    AddCheck(EstimatedDigits(grids.coarse, estimate.error, "оцінка за Рунге ≈ " + Num(estimate.error), estimate.sure));
}

// Without the h/2 answer there is no difference to measure, so this replaces the whole estimate
// with an Unknown line.
Check TooLong(const std::string& name, double steps) {
    return {name, CheckStatus::Unknown, kWhy,
            "з кроком h/2 вийшло б " + StepsText(steps) + ", понад допустимі " + std::to_string(kMaxRunSteps),
            CheckStage::After};
}

// Only a reason, not a check: EstimateByRunge appends such text after saying the order was not
// verified.
std::string FinestTooLong(double steps) {
    return "з кроком h/4 вийшло б " + StepsText(steps) + ", понад допустимі " + std::to_string(kMaxRunSteps);
}

}  // namespace runge
