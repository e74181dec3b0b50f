#include "methods/uIntegral.h"

#include <cmath>
#include <string>
#include <utility>

#include "formula/Pohidna.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

namespace {

constexpr double h = IntegralStep;

// The running abscissa advances by repeated addition, rounded each time: it drifts, and the loops test
// the drifted value against the end.
double Advance(double x, double step) { return StoreDouble(Extended(x) + step); }

// The passes of Simpson and DoubleRecount: `pass(n)` for n = 2, 4, 6, ... until two successive
// results differ by less than the tolerance. The first pass has nothing to compare with.
template <typename Pass>
double RefineUntilStable(Pass pass) {
    int n = 0;
    double current = 0;
    for (int passes = 1; passes <= IntegralMaxPasses; ++passes) {
        n += 2;
        const double previous = current;
        current = pass(n);
        run_control::CountIteration();
        if (passes > 1 && std::fabs(Extended(previous) - current) < IntegralTolerance) return current;
    }
    Raise(ErrorKind::NoConvergence, std::to_string(IntegralMaxPasses));
}

}  // namespace

void OrderBounds(double& lo, double& hi) {
    if (hi < lo) std::swap(lo, hi);
}

double MaxOnGrid(double a, double b) {
    OrderBounds(a, b);
    run_control::MarchProgress progress(a, b);
    double x = a;
    double m = 0;  // the box of MonteCarlo is [0, M]
    while (x <= b) {
        progress.At(x);
        x = Advance(x, h);
        if (FormulaValue(x) > m) m = FormulaValue(x);
    }
    return m;
}

double LeftRectangles(double a, double b) {
    OrderBounds(a, b);
    run_control::MarchProgress progress(a, b);
    double x = a;
    double s = 0;
    while (x < b) {
        progress.At(x);
        x = Advance(x, h);
        s = StoreDouble(s + Extended(FormulaValue(x)) * h);
    }
    return s;
}

double RightRectangles(double a, double b) {
    OrderBounds(a, b);
    run_control::MarchProgress progress(a, b);
    double x = a;
    double s = 0;
    while (x <= b) {
        s = StoreDouble(s + Extended(FormulaValue(StoreDouble(x + Extended(h) / 2))) * h);
        progress.At(x);
        x = Advance(x, h);
    }
    return s;
}

double MiddleRectangles(double a, double b) {
    OrderBounds(a, b);
    run_control::MarchProgress progress(a, b);
    double x = a;
    double s = 0;
    while (x <= b) {
        progress.At(x);
        x = Advance(x, h);
        s = StoreDouble(s + Extended(FormulaValue(StoreDouble(x + Extended(h) / 2))) * h);
    }
    return s;
}

double Trapezoids(double a, double b) {
    OrderBounds(a, b);
    run_control::MarchProgress progress(a, b);
    double x = a;
    const Extended fa = FormulaValue(a);
    double t = StoreDouble((fa + FormulaValue(b)) / 2);
    while (x < b) {
        t = StoreDouble(t + Extended(FormulaValue(x)));
        progress.At(x);
        x = Advance(x, h);
    }
    return StoreDouble(Extended(t) * h);
}

double MonteCarlo(double a, double b) {
    const double m = MaxOnGrid(a, b);
    const double w = StoreDouble((Extended(b) - a) * m);
    int count = 0;
    for (int i = 0; i < MonteCarloPoints; ++i) {
        if ((i & 1023) == 0) run_control::ReportProgress(i, MonteCarloPoints);
        const double xr = StoreDouble(Extended(RandomReal()) * (Extended(b) - a) + a);
        const double yr = StoreDouble(Extended(RandomReal()) * m);
        if (FormulaValue(xr) > yr) ++count;
    }
    return StoreDouble(Extended(count) * w / MonteCarloPoints);
}

double Simpson(double a, double b) {
    return RefineUntilStable([a, b](int n) {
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
        return StoreDouble(((fb + fa) + 4 * Extended(s4) + 2 * Extended(s2)) * (Extended(hn) / 3));
    });
}

double DoubleRecount(double a, double b) {
    if (a == b) return 0;  // the step would be 0 and the running x would never pass b
    return RefineUntilStable([a, b](int n) {
        const double hn = StoreDouble((Extended(b) - a) / n);
        double x = a;
        double sum = 0;
        while (x <= b) {
            x = Advance(x, hn);
            sum = StoreDouble(sum + Extended(FormulaValue(StoreDouble(x + Extended(hn) / 2))) * hn);
        }
        return sum;
    });
}
