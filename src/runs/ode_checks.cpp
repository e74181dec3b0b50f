// The differential equations' checks: the stability of the march along its path, and Runge's estimate of
// the error at B from the same method with half and a quarter of the step (runge_estimate.h).
#include "runs/ode_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Extended.h"
#include "platform/Plural.h"
#include "runs/Checks.h"
#include "runs/MethodParameters.h"
#include "runs/runge_estimate.h"

using checks::Num;
using namespace runge;

namespace {

// h·∂f/∂y this close to 0 is a rounding of 0: no slope at all, which every method survives.
constexpr double kZeroSlope = 1e-12;

bool Stable(const OdeCheckPlan& plan, double z) {
    return z >= -kZeroSlope || (z >= plan.stableFrom && z <= plan.stableTo);
}

// h·∂f/∂y comes from a difference quotient: four significant digits are all it has.
std::string SlopeText(double z) {
    if (z == 0 || !std::isfinite(z)) return Num(z);
    const double scale = std::pow(10.0, 3 - std::floor(std::log10(std::fabs(z))));
    return checks::Value(std::round(z * scale) / scale);
}

std::string IntervalText(const OdeCheckPlan& plan) {
    return "[" + checks::Value(plan.stableFrom) + "; " + checks::Value(plan.stableTo) + "]";
}

}  // namespace

void OdeChecksBefore(const CompiledFormula& f, const OdeProblem& problem, const OdeCheckPlan& plan,
                     const MethodContext& context) {
    if (!CollectingChecks()) return;
    const double a = problem.a, b = problem.b, y0 = problem.y0, step = problem.parameters.step;
    // Along a path by Runge-Kutta with at most kPathSteps steps (the method's own step where it is larger):
    // h·∂f/∂y, which must stay within the method's interval of stability wherever it is negative.
    constexpr std::int64_t kPathSteps = 2000;
    const std::int64_t n = OdeSteps(a, b, step);
    const double h = n ? (static_cast<Extended>(b) - a) / n : 0;
    Check check{"Стійкість: h·∂f/∂y у межах стійкості", CheckStatus::Met,
                plan.parasiticRoot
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
            const double slope = (static_cast<Extended>(f.At(x, y + dy)) - f.At(x, y)) / dy;
            const double z = h * slope;
            if (z < least) least = z, at = x;
            greatest = std::max(greatest, z);
            if (std::isnan(outside) && !Stable(plan, z)) outside = z, outsideAt = x;
            if (k < pathSteps)
                y = RungeKuttaMethod(f, {x, x + pathStep, y, {std::fabs(pathStep)}}, context.Unheard()).y;
        }
    });
    const std::string steps = "h=" + checks::Value(h) + ", " + CountText(n, "крок", "кроки", "кроків");
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = steps + "; " + fault;
    } else {
        const std::string range = SlopeText(least) == SlopeText(greatest)
                                      ? "h·∂f/∂y≈" + SlopeText(least)
                                      : "h·∂f/∂y від " + SlopeText(least) + " (при x≈" + checks::Value(at) + ") до " +
                                            SlopeText(greatest);
        check.numbers = steps + "; " + range + ", інтервал стійкості методу " + IntervalText(plan);
        if (!std::isnan(outside)) {
            check.status = CheckStatus::NotMet;
            if (SlopeText(outside) != SlopeText(least) || SlopeText(least) != SlopeText(greatest))
                check.numbers += "; поза ним h·∂f/∂y≈" + SlopeText(outside) + " при x≈" + checks::Value(outsideAt);
        }
    }
    AddCheck(check);
}

void OdeChecksAfter(const CompiledFormula& f, const OdeProblem& problem, OdeMethod method, const OdeCheckPlan& plan,
                    double yB, std::optional<double> exactAtB, const MethodContext& context) {
    if (!CollectingChecks()) return;
    const double a = problem.a, b = problem.b, y0 = problem.y0, step = problem.parameters.step;
    const bool exact = exactAtB && std::isfinite(*exactAtB);
    const std::string name = "Оцінка похибки в B за Рунге";
    const std::int64_t n = OdeSteps(a, b, step);
    if (n == 0) {
        AddCheck(checks::DigitsCheck(yB, 0, "A = B: відповідь — саме y(A)"));
        return;
    }
    // The run's own step, halved and quartered, so that the finer marches have exactly 2n and 4n steps.
    const double h = std::fabs(static_cast<double>((static_cast<Extended>(b) - a) / n));
    // The method again on the same problem with the step h·`share`, nobody hearing its steps.
    const auto again = [&](double share) {
        return method(f, {a, b, y0, {h * share}}, context.Unheard()).y;
    };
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
    Grids grids;
    grids.coarse = yB;
    grids.finestSteps = 2 * halfSteps;
    std::string fault = checks::Quietly([&] { grids.fine = again(0.5); });
    if (fault.empty()) {
        if (grids.finestSteps > kMaxRunSteps) {
            grids.finestMissing = FinestTooLong(grids.finestSteps);
        } else {
            double finest = 0;
            fault = checks::Quietly([&] { finest = again(0.25); });
            if (fault.empty()) grids.finest = finest;
            else grids.finestMissing = "з кроком h/4: " + fault, fault.clear();
        }
    }
    if (!fault.empty()) {
        AddCheck({name, CheckStatus::Unknown, kWhy, fault, CheckStage::After});
        if (!addExact()) AddCheck(checks::DigitsUnknown(fault));
        return;
    }
    AddChecks(name, grids, plan.order, INFINITY, !exact);
    addExact();
}
