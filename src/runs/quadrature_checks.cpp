// The integrals' checks: the integrand finite on [A; B], and Runge's estimate of the error from the same rule
// with half and a quarter of the step, the quarter telling whether the error really falls as h^p; Monte
// Carlo's spread instead, which has no order.
#include "runs/quadrature_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Extended.h"
#include "platform/Plural.h"
#include "runs/Checks.h"
#include "runs/MethodParameters.h"
#include "runs/runge_estimate.h"

using checks::Num;

namespace {

// Monte Carlo's answer is a share q of its box's area w: its spread is |w|·√(q(1 − q)/N). The box is measured
// again here, as the method measured it.
void MonteCarloChecks(const CompiledFormula& f, const QuadratureProblem& problem, const QuadratureResult& result,
                      const MethodContext& context) {
    const double a = problem.a, b = problem.b, area = result.value;
    Check check{"Статистична похибка Монте-Карло", CheckStatus::Met,
                "Метод Монте-Карло не має порядку: його похибка спадає як 1/√N; з імовірністю 99,7 % вона "
                "не більша за три стандартні відхилення.",
                "", CheckStage::After};
    GridRange range{0, 0};
    const std::string fault = checks::Quietly([&] { range = RangeOnGrid(f, a, b, problem.parameters.step, context); });
    const double box = std::fabs((static_cast<Extended>(b) - a) * (static_cast<Extended>(range.max) - range.min));
    if (!fault.empty() || box == 0) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault.empty() ? "площа прямокутника дорівнює 0" : fault;
        AddCheck(check);
        AddCheck(checks::DigitsUnknown(check.numbers));
        return;
    }
    const double points = static_cast<double>(result.work);
    const double q = std::min(1.0, std::fabs(area) / box);
    const double spread = 3 * box * std::sqrt(q * (1 - q) / points);
    check.numbers = "N=" + std::to_string(result.work) + ", прямокутник площею " + Num(box) + ", 3σ≈" + Num(spread);
    AddCheck(check);
    AddCheck(runge::EstimatedDigits(area, spread, "з імовірністю 99,7 % похибка менша за 3σ≈" + Num(spread), true));
}

// The rule on `cells` cells of [a; b] (Simpson's cells in pairs): the fine and finest grids of Runge's check.
double RuleOnCells(const CompiledFormula& f, const QuadratureProblem& problem, const QuadratureCheckRule& rule,
                   std::int64_t cells, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    if (rule.estimate == QuadratureEstimate::RungeMidpoints) return MidpointRule(f, a, b, cells, context);
    QuadratureProblem onCells = problem;
    if (rule.estimate == QuadratureEstimate::RungeSimpson) {
        // Simpson on 2m cells is (trapezoids + 2·midpoints) / 3 on m cells.
        const std::int64_t m = cells / 2;
        onCells.parameters.step = std::fabs(static_cast<double>((static_cast<Extended>(b) - a) / m));
        const double trapezoids = Trapezoids(f, onCells, context).value;
        return static_cast<double>((trapezoids + 2 * static_cast<Extended>(MidpointRule(f, a, b, m, context))) / 3);
    }
    onCells.parameters.step = std::fabs(static_cast<double>((static_cast<Extended>(b) - a) / cells));
    return rule.method(f, onCells, context).value;
}

}  // namespace

void QuadratureChecksBefore(const CompiledFormula& f, double a, double b) {
    if (!CollectingChecks()) return;
    Check check{"Підінтегральна функція скінченна на [A; B]", CheckStatus::Met,
                "Квадратурні формули мають сенс лише для функції, обмеженої на відрізку; особлива точка "
                "всередині дає хибне число або помилку.",
                "", CheckStage::Before};
    double lo = 0, hi = 0;
    const std::string fault = checks::Quietly([&] {
        for (int k = 0; k <= checks::kSamples; ++k) {
            const double v = f(checks::SamplePoint(a, b, k));
            lo = k ? std::min(lo, v) : v;
            hi = k ? std::max(hi, v) : v;
        }
    });
    if (fault.empty())
        check.numbers = "f від " + Num(lo) + " до " + Num(hi) + " у " +
                        CountText(checks::kSamples + 1, "точці", "точках", "точках");
    else check.status = CheckStatus::NotMet, check.numbers = fault;
    AddCheck(check);
}

void QuadratureChecksAfter(const CompiledFormula& f, const QuadratureProblem& problem, const QuadratureCheckRule& rule,
                           const QuadratureResult& result, const MethodContext& context) {
    if (!CollectingChecks()) return;
    const MethodContext unheard = context.Unheard();
    if (rule.estimate == QuadratureEstimate::MonteCarloSpread) return MonteCarloChecks(f, problem, result, unheard);
    const double a = problem.a, b = problem.b;
    const std::string name = "Оцінка похибки за Рунге";
    const bool refining = rule.estimate != QuadratureEstimate::RungeSameRule;
    double cells = 0;
    if (refining) {
        // A refining rule's last pass; none for A = B, where the answer 0 is exact.
        if (result.work == 0 || a == b) {
            AddCheck(checks::DigitsCheck(result.value, 0, "точне значення для A = B"));
            return;
        }
        cells = static_cast<double>(result.cells);
    } else {
        cells = static_cast<double>(FixedStepCells(a, b, problem.parameters.step));
    }
    if (2 * cells > kMaxRunSteps) {
        AddCheck(runge::TooLong(name, 2 * cells));
        AddCheck(checks::DigitsUnknown("оцінку Рунге не обчислено"));
        return;
    }
    runge::Grids grids;
    grids.coarse = result.value;
    grids.finestSteps = 4 * cells;
    const auto n = static_cast<std::int64_t>(cells);
    std::string fault = checks::Quietly([&] { grids.fine = RuleOnCells(f, problem, rule, 2 * n, unheard); });
    if (fault.empty()) {
        if (4 * cells > kMaxRunSteps) {
            grids.finestMissing = runge::FinestTooLong(4 * cells);
        } else {
            double finest = 0;
            fault = checks::Quietly([&] { finest = RuleOnCells(f, problem, rule, 4 * n, unheard); });
            if (fault.empty()) grids.finest = finest;
            else grids.finestMissing = "з кроком h/4: " + fault, fault.clear();
        }
    }
    if (!fault.empty()) {
        AddCheck({name, CheckStatus::Unknown, runge::kWhy, fault, CheckStage::After});
        AddCheck(checks::DigitsUnknown(fault));
        return;
    }
    runge::AddChecks(name, grids, rule.order, rule.promisesEps ? problem.parameters.eps : INFINITY);
}
