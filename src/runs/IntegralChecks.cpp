// The integrals page's checks: the integrand finite on [A; B], and Runge's estimate of the error from the same
// rule with half and a quarter of the step (runge_checks.h), or Monte Carlo's statistical spread.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "formula/current_formula.h"
#include "methods/uIntegral.h"
#include "platform/Extended.h"
#include "platform/Plural.h"
#include "platform/RunControl.h"
#include "runs/Checks.h"
#include "runs/MethodParameters.h"
#include "runs/TopicChecks.h"
#include "runs/runge_checks.h"

using checks::Num;
using namespace runge;

namespace {

enum : int { kLeft, kRight, kMiddle, kTrapezoid, kMonteCarlo, kSimpson, kDoubleRecount };

// The order p of each rule (the error falls as h^p), in the page's list order; Monte Carlo has none.
constexpr int kRuleOrder[] = {1, 1, 2, 2, 0, 4, 2};

// Monte Carlo's answer is a share q of its box's area w: its spread is |w|·√(q(1 − q)/N).
void MonteCarloChecks(double a, double b, const IntegralParameters& parameters, double area) {
    Check check{"Статистична похибка Монте-Карло", CheckStatus::Met,
                "Метод Монте-Карло не має порядку: його похибка спадає як 1/√N; з імовірністю 99,7 % вона "
                "не більша за три стандартні відхилення.",
                "", CheckStage::After};
    GridRange range{0, 0};
    const std::string fault = checks::Quietly([&] { range = RangeOnGrid(a, b, parameters.step); });
    const double box = std::fabs((static_cast<Extended>(b) - a) * (static_cast<Extended>(range.max) - range.min));
    if (!fault.empty() || box == 0) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault.empty() ? "площа прямокутника дорівнює 0" : fault;
        AddCheck(check);
        AddCheck(checks::DigitsUnknown(check.numbers));
        return;
    }
    const double q = std::min(1.0, std::fabs(area) / box);
    const double spread = 3 * box * std::sqrt(q * (1 - q) / parameters.monteCarloPoints);
    check.numbers = "N=" + std::to_string(parameters.monteCarloPoints) + ", прямокутник площею " + Num(box) +
                    ", 3σ≈" + Num(spread);
    AddCheck(check);
    AddCheck(EstimatedDigits(area, spread, "з імовірністю 99,7 % похибка менша за 3σ≈" + Num(spread), true));
}

// The cells of a refining rule's answer from the passes it counted: Simpson starts on SimpsonFirstCells cells
// and each counted pass doubles them (its first pass is not counted); the double recount's last pass has
// 2^(passes + 1).
double RefinedCells(int method, std::uint64_t passes) {
    const int doublings = static_cast<int>(std::min<std::uint64_t>(passes, 1000));
    return method == kSimpson ? std::ldexp(static_cast<double>(SimpsonFirstCells), doublings)
                              : std::ldexp(1.0, doublings + 1);
}

// The rule on `cells` cells of [a; b] (Simpson's cells in pairs): the fine and finest grids of Runge's check.
double RuleOnCells(int method, double a, double b, std::int64_t cells, const IntegralParameters& parameters) {
    static constexpr IntegralRuleWith kFixedStep[] = {LeftRectanglesWith, RightRectanglesWith, MiddleRectanglesWith,
                                                      TrapezoidsWith};
    if (method == kDoubleRecount) return MidpointRule(a, b, cells);
    IntegralParameters onCells = parameters;
    if (method == kSimpson) {
        // Simpson on 2m cells is (trapezoids + 2·midpoints) / 3 on m cells.
        const std::int64_t m = cells / 2;
        onCells.step = std::fabs(static_cast<double>((static_cast<Extended>(b) - a) / m));
        const double trapezoids = TrapezoidsWith(a, b, onCells);
        return static_cast<double>((trapezoids + 2 * static_cast<Extended>(MidpointRule(a, b, m))) / 3);
    }
    onCells.step = std::fabs(static_cast<double>((static_cast<Extended>(b) - a) / cells));
    return kFixedStep[method](a, b, onCells);
}

}  // namespace

std::uint64_t IntegralChecksBefore(double a, double b) {
    if (!CollectingChecks()) return run_control::Iterations();
    Check check{"Підінтегральна функція скінченна на [A; B]", CheckStatus::Met,
                "Квадратурні формули мають сенс лише для функції, обмеженої на відрізку; особлива точка "
                "всередині дає хибне число або помилку.",
                "", CheckStage::Before};
    double lo = 0, hi = 0;
    const std::string fault = checks::Quietly([&] {
        for (int k = 0; k <= checks::kSamples; ++k) {
            const double v = FormulaValue(checks::SamplePoint(a, b, k));
            lo = k ? std::min(lo, v) : v;
            hi = k ? std::max(hi, v) : v;
        }
    });
    if (fault.empty())
        check.numbers = "f від " + Num(lo) + " до " + Num(hi) + " у " +
                        CountText(checks::kSamples + 1, "точці", "точках", "точках");
    else check.status = CheckStatus::NotMet, check.numbers = fault;
    AddCheck(check);
    return run_control::Iterations();
}

void IntegralChecksAfter(double a, double b, int method, const IntegralParameters& parameters, double area,
                         std::uint64_t passesBefore) {
    if (!CollectingChecks()) return;
    if (method == kMonteCarlo) return MonteCarloChecks(a, b, parameters, area);
    const std::string name = "Оцінка похибки за Рунге";
    const bool refining = method == kSimpson || method == kDoubleRecount;
    double cells = 0;
    if (refining) {
        const std::uint64_t passes = run_control::Iterations() - passesBefore;
        if (passes == 0 || a == b) {
            AddCheck(checks::DigitsCheck(area, 0, "точне значення для A = B"));
            return;
        }
        cells = RefinedCells(method, passes);
    } else {
        cells = static_cast<double>(FixedStepCells(a, b, parameters.step));
    }
    if (2 * cells > kMaxRunSteps) {
        AddCheck(TooLong(name, 2 * cells));
        AddCheck(checks::DigitsUnknown("оцінку Рунге не обчислено"));
        return;
    }
    RungeGrids grids;
    grids.coarse = area;
    grids.finestSteps = 4 * cells;
    const auto n = static_cast<std::int64_t>(cells);
    std::string fault = checks::Quietly([&] { grids.fine = RuleOnCells(method, a, b, 2 * n, parameters); });
    if (fault.empty()) {
        if (4 * cells > kMaxRunSteps) {
            grids.finestMissing = FinestTooLong(4 * cells);
        } else {
            double finest = 0;
            fault = checks::Quietly([&] { finest = RuleOnCells(method, a, b, 4 * n, parameters); });
            if (fault.empty()) grids.finest = finest;
            else grids.finestMissing = "з кроком h/4: " + fault, fault.clear();
        }
    }
    if (!fault.empty()) {
        AddCheck({name, CheckStatus::Unknown, kRungeWhy, fault, CheckStage::After});
        AddCheck(checks::DigitsUnknown(fault));
        return;
    }
    AddRungeChecks(name, grids, kRuleOrder[method], refining ? parameters.tolerance : INFINITY);
}

