#include "methods/uIntegral.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "formula/Pohidna.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

namespace {

// Equal cells of the signed width (b - a) / n. A node is formed from its index, so the last one lands on
// b within one rounding however many cells there are.
struct Cells {
    double a;
    double width;

    Cells(double a, double b, std::int64_t n) : a(a), width(StoreDouble((Extended(b) - a) / n)) {}
    // The point a + (k + shift) * width; shift is 0 for a node, 1/2 for a cell's middle.
    double At(std::int64_t k, Extended shift) const { return StoreDouble(a + (Extended(k) + shift) * width); }
};

// `start` + f at the points `first` .. `last` of the cells, one rounding per term in the order of k.
double SumOver(const Cells& cells, std::int64_t first, std::int64_t last, Extended shift, double start = 0) {
    run_control::MarchProgress progress(static_cast<double>(first), static_cast<double>(last));
    double s = start;
    for (std::int64_t k = first; k <= last; ++k) {
        progress.At(static_cast<double>(k));
        s = StoreDouble(s + Extended(FormulaValue(cells.At(k, shift))));
    }
    return s;
}

// The width of n equal cells times the sum of f at their points from .. from + n - 1, each shifted by
// `shift` cells.
double CellSum(double a, double b, std::int64_t n, std::int64_t from, Extended shift) {
    const Cells cells(a, b, n);
    return StoreDouble(Extended(SumOver(cells, from, from + n - 1, shift)) * cells.width);
}

void OrderBounds(double& lo, double& hi) {
    if (hi < lo) std::swap(lo, hi);
}

// Monte Carlo's grid advances by repeated addition, rounded each time, so its last point drifts past b.
double Advance(double x, double step) { return StoreDouble(Extended(x) + step); }

}  // namespace

std::int64_t FixedStepCells(double a, double b) { return FixedStepCells(a, b, IntegralStep); }

std::int64_t FixedStepCells(double a, double b, double step) {
    return std::max<std::int64_t>(1, std::llround(std::fabs(Extended(b) - a) / step));
}

double LeftRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? 0 : CellSum(a, b, FixedStepCells(a, b, parameters.step), 0, 0);
}
double RightRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? 0 : CellSum(a, b, FixedStepCells(a, b, parameters.step), 1, 0);
}
double MiddleRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? 0 : MidpointRule(a, b, FixedStepCells(a, b, parameters.step));
}
double MidpointRule(double a, double b, std::int64_t n) { return CellSum(a, b, n, 0, 0.5L); }

double TrapezoidsWith(double a, double b, const IntegralParameters& parameters) {
    if (a == b) return 0;
    const std::int64_t n = FixedStepCells(a, b, parameters.step);
    const Cells cells(a, b, n);
    const Extended fa = FormulaValue(a);
    const double ends = StoreDouble((fa + FormulaValue(b)) / 2);
    return StoreDouble(Extended(SumOver(cells, 1, n - 1, 0, ends)) * cells.width);
}

GridRange RangeOnGrid(double a, double b) { return RangeOnGrid(a, b, IntegralStep); }

GridRange RangeOnGrid(double a, double b, double step) {
    OrderBounds(a, b);
    run_control::MarchProgress progress(a, b);
    double x = a;
    GridRange range{0, 0};
    while (x <= b) {
        progress.At(x);
        x = Advance(x, step);
        const double fx = FormulaValue(x);
        // A new maximum is read by evaluating f again, as the box has always been measured: a formula
        // that draws random numbers keeps the draws it made before the box had a floor.
        if (fx > range.max) range.max = FormulaValue(x);
        if (fx < range.min) range.min = fx;
    }
    return range;
}

double MonteCarloWith(double a, double b, const IntegralParameters& parameters) {
    const int points = parameters.monteCarloPoints;
    const GridRange range = RangeOnGrid(a, b, parameters.step);
    const double height = StoreDouble(Extended(range.max) - range.min);
    const double w = StoreDouble((Extended(b) - a) * height);
    int count = 0;
    for (int i = 0; i < points; ++i) {
        if ((i & 1023) == 0) run_control::ReportProgress(i, points);
        const double xr = StoreDouble(Extended(RandomReal()) * (Extended(b) - a) + a);
        const double yr = StoreDouble(Extended(RandomReal()) * height + range.min);
        const double fx = FormulaValue(xr);
        if (yr >= 0) {
            if (fx > yr) ++count;
        } else if (fx < yr) {
            --count;
        }
    }
    return StoreDouble(Extended(count) * w / points);
}

double SimpsonWith(double a, double b, const IntegralParameters& parameters) {
    int n = 0;
    double current = 0;
    for (int passes = 1; passes <= parameters.simpsonMaxPasses; ++passes) {
        n += 2;
        const double previous = current;
        const double hn = StoreDouble((Extended(b) - a) / n);
        double s4 = 0;
        double s2 = 0;
        for (int k = 1; k <= n / 2 - 1; ++k) {
            s4 = StoreDouble(s4 + Extended(FormulaValue(StoreDouble(a + Extended(2 * k - 1) * hn))));
            s2 = StoreDouble(s2 + Extended(FormulaValue(StoreDouble(a + Extended(2 * k) * hn))));
        }
        s4 = StoreDouble(s4 + Extended(FormulaValue(StoreDouble(a + Extended(n - 1) * hn))));
        const Extended fa = FormulaValue(a);
        const Extended fb = FormulaValue(b);
        current = StoreDouble(((fb + fa) + 4 * Extended(s4) + 2 * Extended(s2)) * (Extended(hn) / 3));
        run_control::CountIteration();
        // The first pass has nothing to compare with.
        if (passes > 1 && std::fabs(Extended(previous) - current) < parameters.tolerance) return current;
    }
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.simpsonMaxPasses));
}

double DoubleRecountWith(double a, double b, const IntegralParameters& parameters) {
    if (a == b) return 0;
    std::int64_t n = 2;
    double current = MidpointRule(a, b, n);
    for (int passes = 2; passes <= parameters.doubleRecountMaxPasses; ++passes) {
        run_control::CountIteration();
        n *= 2;
        const double previous = current;
        current = MidpointRule(a, b, n);
        if (std::fabs(Extended(previous) - current) < parameters.tolerance) return current;
    }
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.doubleRecountMaxPasses));
}

double LeftRectangles(double a, double b) { return LeftRectanglesWith(a, b, {}); }
double RightRectangles(double a, double b) { return RightRectanglesWith(a, b, {}); }
double MiddleRectangles(double a, double b) { return MiddleRectanglesWith(a, b, {}); }
double Trapezoids(double a, double b) { return TrapezoidsWith(a, b, {}); }
double MonteCarlo(double a, double b) { return MonteCarloWith(a, b, {}); }
double Simpson(double a, double b) { return SimpsonWith(a, b, {}); }
double DoubleRecount(double a, double b) { return DoubleRecountWith(a, b, {}); }
