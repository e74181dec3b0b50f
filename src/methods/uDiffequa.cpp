#include "methods/uDiffequa.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formula/current_formula.h"
#include "methods/StepCount.h"
#include "methods/StepTexts.h"
#include "methods/Trace.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

namespace {

// The steps of one march: node k is a + k * step, formed from k, so the last node is b within one rounding.
struct March {
    double a;
    std::int64_t n;
    double step;

    March(double a, double b, const OdeParameters& parameters)
        : a(a), n(OdeSteps(a, b, parameters.step)), step(n ? StoreDouble((Extended(b) - a) / n) : 0) {}
    double X(Extended k) const { return StoreDouble(a + k * step); }
};

// The four slopes of one classical fourth-order step.
struct Slopes {
    double k1, k2, k3, k4;
};

// One classical fourth-order step from node k, where the solution is y; its slopes into `slopes` if given.
double RungeKuttaStep(const March& m, std::int64_t k, double y, Slopes* slopes = nullptr) {
    const double x = m.X(k);
    const double xHalf = m.X(k + 0.5L);
    const double k1 = FormulaValueXY(x, y);
    const double k2 = FormulaValueXY(xHalf, StoreDouble(y + Extended(k1) * m.step / 2));
    const double k3 = FormulaValueXY(xHalf, StoreDouble(y + Extended(k2) * m.step / 2));
    const double k4 = FormulaValueXY(m.X(k + 1), StoreDouble(y + Extended(k3) * m.step));
    if (slopes) *slopes = {k1, k2, k3, k4};
    return StoreDouble(((Extended(k2) + k3) * 2 + k1 + k4) / 6 * m.step + y);
}

// The four-step methods need the values and slopes at nodes 0 .. 3 before their first step.
constexpr std::int64_t kStartSteps = 3;

// The values y[0 .. s] of the first s = min(3, n) steps, by Runge-Kutta from (a, y0), and, when four-step
// steps follow, the slopes f[0 .. 3] at nodes 0 .. 3. Returns s. The traced rows of nodes 0 .. s have no
// predictor.
std::int64_t RungeKuttaStart(const March& m, double y0, double y[4], double f[4]) {
    const std::int64_t steps = std::min(m.n, kStartSteps);
    y[0] = y0;
    for (std::int64_t k = 0; k < steps; ++k) y[k + 1] = RungeKuttaStep(m, k, y[k]);
    if (trace::Tracing())
        for (std::int64_t k = 0; k <= steps; ++k) trace::Row({k, m.X(k), trace::Cell(), y[k]});
    if (m.n > kStartSteps)
        for (int k = 0; k <= kStartSteps; ++k) f[k] = FormulaValueXY(m.X(k), y[k]);
    return steps;
}

// A march's table: its title with the step, and its headings.
void BeginMarch(const std::string& method, const March& m, const std::vector<std::string>& headings) {
    if (trace::Tracing()) trace::BeginTable(step_texts::OdeTitle(method, m.step), headings);
}

// The march's answer at its last node, after n steps.
double Finished(const March& m, double y) {
    trace::ReportWork(m.n);
    return y;
}

}  // namespace

std::int64_t OdeSteps(double a, double b) { return OdeSteps(a, b, OdeStep); }

std::int64_t OdeSteps(double a, double b, double step) {
    if (a == b) return 0;
    const Extended steps = RoundedStepCount(a, b, step);
    if (!(steps < kMostOdeSteps)) return kMostOdeSteps;  // also a step of 0 or NaN
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(steps));
}

double EulerMethodWith(double a, double b, double y0, const OdeParameters& parameters) {
    const March m(a, b, parameters);
    double y = y0;
    BeginMarch(step_texts::kEulerTitle, m, step_texts::kEulerHeadings);
    const bool traced = trace::Tracing();
    run_control::MarchProgress progress(0, static_cast<double>(m.n));
    for (std::int64_t k = 0; k < m.n; ++k) {
        progress.At(static_cast<double>(k));
        const double x = m.X(k);
        const double slope = FormulaValueXY(x, y);
        if (traced) [[unlikely]] trace::NumberRow({Extended(k), x, y, slope});
        y = StoreDouble(Extended(slope) * m.step + y);
    }
    if (traced) trace::Row({m.n, m.X(m.n), y});
    return Finished(m, y);
}

double RungeKuttaMethodWith(double a, double b, double y0, const OdeParameters& parameters) {
    const March m(a, b, parameters);
    double y = y0;
    BeginMarch(step_texts::kRungeKuttaTitle, m, step_texts::kRungeKuttaHeadings);
    const bool traced = trace::Tracing();
    run_control::MarchProgress progress(0, static_cast<double>(m.n));
    for (std::int64_t k = 0; k < m.n; ++k) {
        progress.At(static_cast<double>(k));
        if (traced) [[unlikely]] {
            // Node k's row carries the slopes of the step that leaves it.
            Slopes s{};
            const double next = RungeKuttaStep(m, k, y, &s);
            trace::NumberRow({Extended(k), m.X(k), y, s.k1, s.k2, s.k3, s.k4});
            y = next;
        } else {
            y = RungeKuttaStep(m, k, y);
        }
    }
    if (traced) trace::Row({m.n, m.X(m.n), y});
    return Finished(m, y);
}

double AdamsMethodWith(double a, double b, double y0, const OdeParameters& parameters) {
    const March m(a, b, parameters);
    double ys[4], fs[4];
    BeginMarch(step_texts::kAdamsTitle, m, step_texts::kPredictorHeadings);
    const std::int64_t started = RungeKuttaStart(m, y0, ys, fs);
    if (started == m.n) return Finished(m, ys[started]);
    const bool traced = trace::Tracing();
    // The slopes at nodes k-3 .. k, f4 the newest, and the value at node k.
    double f1 = fs[0], f2 = fs[1], f3 = fs[2], f4 = fs[3];
    double y = ys[3];
    run_control::MarchProgress progress(0, static_cast<double>(m.n));
    for (std::int64_t k = kStartSteps; k < m.n; ++k) {
        progress.At(static_cast<double>(k));
        const double xNext = m.X(k + 1);
        const double yp = StoreDouble(
            (55 * Extended(f4) - 59 * Extended(f3) + 37 * Extended(f2) - 9 * Extended(f1)) * m.step / 24 + y);
        const double fp = FormulaValueXY(xNext, yp);
        y = StoreDouble((9 * Extended(fp) + 19 * Extended(f4) - 5 * Extended(f3) + f2) * m.step / 24 + y);
        if (traced) [[unlikely]] trace::NumberRow({Extended(k + 1), xNext, yp, y});
        if (k + 1 == m.n) break;  // the slope at b would go unused
        f1 = f2;
        f2 = f3;
        f3 = f4;
        f4 = FormulaValueXY(xNext, y);
    }
    return Finished(m, y);
}

double MilneMethodWith(double a, double b, double y0, const OdeParameters& parameters) {
    const March m(a, b, parameters);
    double ys[4], fs[4];
    BeginMarch(step_texts::kMilneTitle, m, step_texts::kPredictorHeadings);
    const std::int64_t started = RungeKuttaStart(m, y0, ys, fs);
    if (started == m.n) return Finished(m, ys[started]);
    const bool traced = trace::Tracing();
    // Milne's formulas never read the oldest slope: f2 .. f4 are at nodes k-2 .. k, y1 .. y4 at k-3 .. k.
    double f2 = fs[1], f3 = fs[2], f4 = fs[3];
    double y1 = ys[0], y2 = ys[1], y3 = ys[2], y4 = ys[3];
    run_control::MarchProgress progress(0, static_cast<double>(m.n));
    for (std::int64_t k = kStartSteps; k < m.n; ++k) {
        progress.At(static_cast<double>(k));
        const double xNext = m.X(k + 1);
        const double yp = StoreDouble(((Extended(f4) + f2) * 2 - f3) * m.step * 4 / 3 + y1);
        const double fp = FormulaValueXY(xNext, yp);
        const double yc = StoreDouble((4 * Extended(f4) + f3 + fp) * m.step / 3 + y3);
        if (traced) [[unlikely]] trace::NumberRow({Extended(k + 1), xNext, yp, yc});
        y1 = y2;
        y2 = y3;
        y3 = y4;
        y4 = yc;
        if (k + 1 == m.n) break;  // the slope at b would go unused
        f2 = f3;
        f3 = f4;
        f4 = FormulaValueXY(xNext, yc);
    }
    return Finished(m, y4);
}

double EulerMethod(double a, double b, double y0) { return EulerMethodWith(a, b, y0, {}); }
double RungeKuttaMethod(double a, double b, double y0) { return RungeKuttaMethodWith(a, b, y0, {}); }
double AdamsMethod(double a, double b, double y0) { return AdamsMethodWith(a, b, y0, {}); }
double MilneMethod(double a, double b, double y0) { return MilneMethodWith(a, b, y0, {}); }
