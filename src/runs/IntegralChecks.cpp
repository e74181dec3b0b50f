// The integrals page's and the differential-equations page's checks: the integrand finite on [A; B], the
// stability of the march, and Runge's estimate of the error from the same method with half the step.
#include <algorithm>
#include <cmath>
#include <string>

#include "formula/Pohidna.h"
#include "methods/uDiffequa.h"
#include "methods/uIntegral.h"
#include "platform/Extended.h"
#include "platform/RunControl.h"
#include "runs/Checks.h"
#include "runs/MethodParameters.h"
#include "runs/TopicChecks.h"

using checks::Num;

namespace {

enum : int { kLeft, kRight, kMiddle, kTrapezoid, kMonteCarlo, kSimpson, kDoubleRecount };
enum : int { kEuler, kRungeKutta, kMilne, kAdams };

// The order p of each rule (the error falls as h^p), in the page's list order; Monte Carlo has none.
constexpr int kRuleOrder[] = {1, 1, 2, 2, 0, 4, 2};
// Euler's order 1; Runge-Kutta, Milne and Adams are of order 4.
int OdeOrder(int method) { return method == kEuler ? 1 : 4; }

const char* const kRungeWhy =
    "Правило Рунге: похибку результату з кроком h оцінює |I(h/2) − I(h)|·2^p / (2^p − 1), де p — порядок методу.";

Check RungeCheck(const std::string& name, double coarse, double fine, int order, double allowed, double& estimate) {
    // The error of the coarse answer, the one the run gives: the fine one's is 2^p times smaller.
    const double power = std::ldexp(1.0, order);
    estimate = static_cast<double>(std::fabs(static_cast<Extended>(fine) - coarse) * power / (power - 1));
    Check check{name, estimate <= allowed ? CheckStatus::Met : CheckStatus::NotMet, kRungeWhy,
                "порядок p=" + std::to_string(order) + "; з кроком h: " + Num(coarse) + ", з h/2: " + Num(fine) +
                    "; оцінка похибки " + Num(estimate),
                CheckStage::After};
    return check;
}

Check TooLong(const std::string& name, double cells) {
    return {name, CheckStatus::Unknown, kRungeWhy,
            "з кроком h/2 вийшло б " + Num(cells) + " кроків, понад допустимі " + Num(kMaxRunSteps), CheckStage::After};
}

// Monte Carlo's answer is a share q of its box's area w: its spread is |w|·√(q(1 − q)/N).
void MonteCarloChecks(double a, double b, const IntegralParameters& parameters, double area) {
    Check check{"Статистична похибка Монте-Карло", CheckStatus::Met,
                "Метод Монте-Карло не має порядку: його похибка спадає як 1/√N; з імовірністю 99.7% вона "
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
    AddCheck(checks::DigitsCheck(area, spread, "3σ"));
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
    if (fault.empty()) check.numbers = "f від " + Num(lo) + " до " + Num(hi) + " у " + std::to_string(checks::kSamples + 1) + " точках";
    else check.status = CheckStatus::NotMet, check.numbers = fault;
    AddCheck(check);
    return run_control::Iterations();
}

void IntegralChecksAfter(double a, double b, int method, const IntegralParameters& parameters, double area,
                         std::uint64_t passesBefore) {
    if (!CollectingChecks()) return;
    if (method == kMonteCarlo) return MonteCarloChecks(a, b, parameters, area);
    const std::string name = "Оцінка похибки за Рунге";
    const int order = kRuleOrder[method];
    double fine = 0;
    double cells = 0;
    std::string fault;
    if (method == kSimpson || method == kDoubleRecount) {
        // The refining rules stop at a cell count their passes tell: Simpson's pass k has 2k cells, the
        // double recount's last pass 2^(passes + 1). Simpson on 2n cells is (trapezoids + 2·midpoints) / 3
        // on n cells.
        const std::uint64_t passes = run_control::Iterations() - passesBefore;
        const double n = method == kSimpson ? 2.0 * passes : std::ldexp(1.0, static_cast<int>(passes) + 1);
        cells = 2 * n;
        if (passes == 0 || a == b) {
            AddCheck(checks::DigitsCheck(area, 0, "точне значення для A = B"));
            return;
        }
        if (cells <= kMaxRunSteps)
            fault = checks::Quietly([&] {
                const auto count = static_cast<std::int64_t>(n);
                const double midpoints = MidpointRule(a, b, count);
                if (method == kDoubleRecount) {
                    fine = MidpointRule(a, b, 2 * count);
                    return;
                }
                IntegralParameters cellsOfN = parameters;
                cellsOfN.step = std::fabs((static_cast<Extended>(b) - a) / count);
                const double trapezoids = TrapezoidsWith(a, b, cellsOfN);
                fine = static_cast<double>((trapezoids + 2 * static_cast<Extended>(midpoints)) / 3);
            });
    } else {
        static constexpr IntegralRuleWith kFixedStep[] = {LeftRectanglesWith, RightRectanglesWith,
                                                          MiddleRectanglesWith, TrapezoidsWith};
        IntegralParameters half = parameters;
        half.step = parameters.step / 2;
        cells = static_cast<double>(FixedStepCells(a, b, half.step));
        if (cells <= kMaxRunSteps) fault = checks::Quietly([&] { fine = kFixedStep[method](a, b, half); });
    }
    if (cells > kMaxRunSteps) {
        AddCheck(TooLong(name, cells));
        AddCheck(checks::DigitsUnknown("оцінку Рунге не обчислено"));
        return;
    }
    if (!fault.empty()) {
        AddCheck({name, CheckStatus::Unknown, kRungeWhy, fault, CheckStage::After});
        AddCheck(checks::DigitsUnknown(fault));
        return;
    }
    double estimate = 0;
    const bool refining = method == kSimpson || method == kDoubleRecount;
    // The refining rules promise their tolerance; a fixed step promises nothing, so any estimate is shown
    // as met and the digits say what it is worth.
    AddCheck(RungeCheck(name, area, fine, order, refining ? parameters.tolerance : INFINITY, estimate));
    AddCheck(checks::DigitsCheck(area, estimate, "за Рунге"));
}

void DiffequaChecksBefore(double a, double b, double y0, int method, double step) {
    if (!CollectingChecks()) return;
    // Along a path by Runge-Kutta with at most kPathSteps steps (the method's own step where it is larger):
    // the least h·∂f/∂y, which must stay within the method's interval of stability on the negative axis.
    constexpr std::int64_t kPathSteps = 2000;
    // The stability intervals [−bound; 0] of h·λ for y' = λy: Euler |1 + z| ≤ 1; classical Runge-Kutta;
    // Adams' predictor-corrector as the page applies it (corrector once); Milne's has none: a parasitic
    // solution grows for every λ < 0.
    constexpr double kStabilityBound[] = {2.0, 2.785, 0.0, 1.28};
    const std::int64_t n = OdeSteps(a, b, step);
    const double h = n ? (static_cast<Extended>(b) - a) / n : 0;
    Check check{"Стійкість: h·∂f/∂y у межах стійкості", CheckStatus::Met,
                method == kMilne
                    ? "Метод Мілна нестійкий, коли ∂f/∂y < 0: паразитний розв'язок зростає за будь-якого кроку, і "
                      "похибка перекриває відповідь."
                    : "Коли h·∂f/∂y виходить за межу стійкості методу, похибки зростають від кроку до кроку, хоч би "
                      "якою точною була кожна формула.",
                "", CheckStage::Before};
    if (n == 0) {
        check.numbers = "A = B: кроків немає";
        AddCheck(check);
        return;
    }
    const std::int64_t pathSteps = std::min(n, kPathSteps);
    double least = INFINITY, at = a;
    const std::string fault = checks::Quietly([&] {
        double y = y0;
        const double pathStep = (static_cast<Extended>(b) - a) / pathSteps;
        for (std::int64_t k = 0; k <= pathSteps; ++k) {
            const double x = k == pathSteps ? b : static_cast<double>(a + k * static_cast<Extended>(pathStep));
            const double dy = 1e-6 * std::max(1.0, std::fabs(y));
            const double slope = (static_cast<Extended>(FormulaValueXY(x, y + dy)) - FormulaValueXY(x, y)) / dy;
            if (h * slope < least) least = h * slope, at = x;
            if (k < pathSteps) y = RungeKuttaMethodWith(x, x + pathStep, y, {std::fabs(pathStep)});
        }
    });
    const std::string steps = "h=" + Num(h) + ", " + std::to_string(n) + " кроків";
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = steps + "; " + fault;
    } else {
        const double bound = kStabilityBound[method];
        check.numbers = steps + "; найменше h·∂f/∂y≈" + Num(least) + " при x≈" + Num(at) + ", межа методу " +
                        (bound == 0 ? std::string("0") : "−" + Num(bound));
        // Milne's growth comes from ∂f/∂y < 0 itself; a rounding-level slope is no slope.
        const double tolerance = method == kMilne ? 1e-12 : 0;
        if (least < -bound - tolerance) check.status = CheckStatus::NotMet;
    }
    AddCheck(check);
}

void DiffequaChecksAfter(double a, double b, double y0, int method, double step, double yB) {
    if (!CollectingChecks()) return;
    static constexpr OdeMethodWith kMethods[] = {EulerMethodWith, RungeKuttaMethodWith, MilneMethodWith,
                                                 AdamsMethodWith};
    const std::string name = "Оцінка похибки в B за Рунге";
    const double cells = static_cast<double>(OdeSteps(a, b, step / 2));
    if (cells > kMaxRunSteps) {
        AddCheck(TooLong(name, cells));
        AddCheck(checks::DigitsUnknown("оцінку Рунге не обчислено"));
        return;
    }
    double fine = 0;
    const std::string fault = checks::Quietly([&] { fine = kMethods[method](a, b, y0, {step / 2}); });
    if (!fault.empty()) {
        AddCheck({name, CheckStatus::Unknown, kRungeWhy, fault, CheckStage::After});
        AddCheck(checks::DigitsUnknown(fault));
        return;
    }
    double estimate = 0;
    AddCheck(RungeCheck(name, yB, fine, OdeOrder(method), INFINITY, estimate));
    AddCheck(checks::DigitsCheck(yB, estimate, "за Рунге"));
}
