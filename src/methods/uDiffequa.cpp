#include "methods/uDiffequa.h"

#include "formula/Pohidna.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

namespace {

constexpr double h = OdeStep;
// The solution's value at a: the page has no field for it.
constexpr double kStartY = 0;

double Advance(double x, double step) { return StoreDouble(Extended(x) + step); }

// One classical fourth-order step of length `step` (negative to march backwards) from (x, y).
double RungeKuttaStep(double x, double y, double step) {
    const double k1 = FormulaValueXY(x, y);
    const double xHalf = StoreDouble(x + Extended(step) / 2);
    const double k2 = FormulaValueXY(xHalf, StoreDouble(y + Extended(k1) * step / 2));
    const double k3 = FormulaValueXY(xHalf, StoreDouble(y + Extended(k2) * step / 2));
    const double k4 = FormulaValueXY(Advance(x, step), StoreDouble(y + Extended(k3) * step));
    return StoreDouble(((Extended(k2) + k3) * 2 + k1 + k4) / 6 * step + y);
}

// The last four points of the solution, oldest first: slopes f[0..3] and values y[0..3] at a - 3h .. a.
struct History {
    double f[4];
    double y[4];
};

History StartingHistory(double a) {
    History history;
    double x = a;
    double y = kStartY;
    history.y[3] = y;
    history.f[3] = FormulaValueXY(x, y);
    for (int i = 2; i >= 0; --i) {
        y = RungeKuttaStep(x, y, -h);
        x = Advance(x, -h);
        history.y[i] = y;
        history.f[i] = FormulaValueXY(x, y);
    }
    return history;
}

}  // namespace

double EulerMethod(double a, double b) {
    double x = a;
    double y = kStartY;
    run_control::MarchProgress progress(a, b);
    while (x <= b) {
        progress.At(x);
        y = StoreDouble(Extended(FormulaValueXY(x, y)) * h + y);
        x = Advance(x, h);
    }
    return y;
}

double RungeKuttaMethod(double a, double b) {
    double x = a;
    double y = kStartY;
    run_control::MarchProgress progress(a, b);
    while (x <= b) {
        progress.At(x);
        y = RungeKuttaStep(x, y, h);
        x = Advance(x, h);
    }
    return y;
}

double AdamsMethod(double a, double b) {
    double x = a;
    double y = kStartY;
    if (!(x <= b)) return y;
    const History start = StartingHistory(a);
    double f1 = start.f[0], f2 = start.f[1], f3 = start.f[2], f4 = start.f[3];
    run_control::MarchProgress progress(a, b);
    while (x <= b) {
        progress.At(x);
        const double xNext = Advance(x, h);
        const double yp =
            StoreDouble((55 * Extended(f4) - 59 * Extended(f3) + 37 * Extended(f2) - 9 * Extended(f1)) * h / 24 + y);
        const double fp = FormulaValueXY(xNext, yp);
        const double yc = StoreDouble((9 * Extended(fp) + 19 * Extended(f4) - 5 * Extended(f3) + f2) * h / 24 + y);
        y = yc;
        f1 = f2;
        f2 = f3;
        f3 = f4;
        f4 = FormulaValueXY(xNext, yc);
        x = xNext;
    }
    return y;
}

double MilneMethod(double a, double b) {
    double x = a;
    if (!(x <= b)) return kStartY;
    const History start = StartingHistory(a);
    // Milne's formulas never read the oldest slope.
    double f2 = start.f[1], f3 = start.f[2], f4 = start.f[3];
    double y1 = start.y[0], y2 = start.y[1], y3 = start.y[2], y4 = start.y[3];
    run_control::MarchProgress progress(a, b);
    while (x <= b) {
        progress.At(x);
        const double xNext = Advance(x, h);
        const double yp = StoreDouble(((Extended(f4) + f2) * 2 - f3) * h * 4 / 3 + y1);
        const double fp = FormulaValueXY(xNext, yp);
        const double yc = StoreDouble((4 * Extended(f4) + f3 + fp) * h / 3 + y3);
        f2 = f3;
        f3 = f4;
        f4 = FormulaValueXY(xNext, yc);
        y1 = y2;
        y2 = y3;
        y3 = y4;
        y4 = yc;
        x = xNext;
    }
    return y4;
}
