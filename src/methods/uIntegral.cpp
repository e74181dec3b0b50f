#include "methods/uIntegral.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "formula/Pohidna.h"
#include "formula/evalcomp.h"
#include "methods/StepTexts.h"
#include "methods/Trace.h"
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

// The terms a fixed-step rule shows at each end of its sum; the ones between are counted, not shown.
constexpr std::int64_t kShownTerms = 5;

// `start` + f at the points `first` .. `last` of the cells, one rounding per term in the order of k.
// `traced`: the first and last few terms go to the trace.
double SumOver(const Cells& cells, std::int64_t first, std::int64_t last, Extended shift, double start = 0,
               bool traced = false) {
    run_control::MarchProgress progress(static_cast<double>(first), static_cast<double>(last));
    double s = start;
    for (std::int64_t k = first; k <= last; ++k) {
        progress.At(static_cast<double>(k));
        const double x = cells.At(k, shift);
        const double fx = FormulaValue(x);
        s = StoreDouble(s + Extended(fx));
        if (traced) [[unlikely]] {
            if (k - first < kShownTerms || last - k < kShownTerms) trace::NumberRow({Extended(k), x, fx});
            else if (k - first == kShownTerms) trace::Skip(last - first + 1 - 2 * kShownTerms);
        }
    }
    return s;
}

// The width of n equal cells times the sum of f at their points from .. from + n - 1, each shifted by
// `shift` cells. `rule` names the rule when its terms go to the trace (nullptr: they do not).
double CellSum(double a, double b, std::int64_t n, std::int64_t from, Extended shift,
               const std::string* rule = nullptr) {
    const Cells cells(a, b, n);
    const bool traced = rule && trace::Tracing();
    if (traced)
        trace::BeginTable(step_texts::FixedStepTitle(*rule, n, cells.width),
                          shift == 0 ? step_texts::kNodeHeadings : step_texts::kMidpointHeadings);
    const double sum = StoreDouble(Extended(SumOver(cells, from, from + n - 1, shift, 0, traced)) * cells.width);
    if (rule) trace::ReportWork(n);
    return sum;
}

// A rule on an empty interval: 0, no steps taken.
double EmptyInterval() {
    trace::ReportWork(0);
    return 0;
}

void OrderBounds(double& lo, double& hi) {
    if (hi < lo) std::swap(lo, hi);
}

// Monte Carlo's grid advances by repeated addition, rounded each time, so its last point drifts past b.
double Advance(double x, double step) { return StoreDouble(Extended(x) + step); }

// One refining pass: its cells, its value and, after the first, the change from the pass before.
void TracePass(int pass, std::int64_t n, double current, double previous) {
    if (pass == 1) trace::Row({n, current});
    else trace::Row({n, current, std::fabs(Extended(previous) - current)});
}

}  // namespace

std::int64_t FixedStepCells(double a, double b) { return FixedStepCells(a, b, IntegralStep); }

std::int64_t FixedStepCells(double a, double b, double step) {
    return std::max<std::int64_t>(1, std::llround(std::fabs(Extended(b) - a) / step));
}

double LeftRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? EmptyInterval() : CellSum(a, b, FixedStepCells(a, b, parameters.step), 0, 0, &step_texts::kLeftTitle);
}
double RightRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? EmptyInterval()
                  : CellSum(a, b, FixedStepCells(a, b, parameters.step), 1, 0, &step_texts::kRightTitle);
}
double MiddleRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? EmptyInterval()
                  : CellSum(a, b, FixedStepCells(a, b, parameters.step), 0, 0.5L, &step_texts::kMiddleTitle);
}
double MidpointRule(double a, double b, std::int64_t n) { return CellSum(a, b, n, 0, 0.5L); }

double TrapezoidsWith(double a, double b, const IntegralParameters& parameters) {
    if (a == b) return EmptyInterval();
    const std::int64_t n = FixedStepCells(a, b, parameters.step);
    const Cells cells(a, b, n);
    const Extended fa = FormulaValue(a);
    const Extended fb = FormulaValue(b);
    const double ends = StoreDouble((fa + fb) / 2);
    const bool traced = trace::Tracing();
    if (traced) {
        trace::BeginTable(step_texts::FixedStepTitle(step_texts::kTrapezoidTitle, n, cells.width),
                          step_texts::kNodeHeadings);
        trace::Row({0, a, fa});
    }
    const double sum = StoreDouble(Extended(SumOver(cells, 1, n - 1, 0, ends, traced)) * cells.width);
    if (traced) trace::Row({n, b, fb});
    trace::ReportWork(n);
    return sum;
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
    int above = 0, below = 0;  // points between the axis and the curve, above it and below it
    for (int i = 0; i < points; ++i) {
        if ((i & 1023) == 0) run_control::ReportProgress(i, points);
        const double xr = StoreDouble(Extended(RandomReal()) * (Extended(b) - a) + a);
        const double yr = StoreDouble(Extended(RandomReal()) * height + range.min);
        const double fx = FormulaValue(xr);
        if (yr >= 0) {
            if (fx > yr) ++above;
        } else if (fx < yr) {
            ++below;
        }
    }
    const int count = above - below;
    if (trace::Tracing()) {
        using namespace step_texts;
        trace::BeginTable(kMonteCarloTitle, kQuantityHeadings);
        const std::pair<const std::string&, trace::Cell> rows[] = {
            {kBoxLeft, a}, {kBoxRight, b}, {kBoxFloor, range.min}, {kBoxCeiling, range.max}, {kBoxArea, w},
            {kPointsThrown, points}, {kPointsUnderCurve, above}, {kPointsOverCurve, below}};
        for (const auto& [name, value] : rows) trace::Row({name, value});
    }
    trace::ReportWork(points);
    return StoreDouble(Extended(count) * w / points);
}

double SimpsonWith(double a, double b, const IntegralParameters& parameters) {
    int n = 0;
    double current = 0;
    if (trace::Tracing()) trace::BeginTable(step_texts::kSimpsonTitle, step_texts::kSimpsonHeadings);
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
        if (trace::Tracing()) TracePass(passes, n, current, previous);
        // The first pass has nothing to compare with.
        if (passes > 1 && std::fabs(Extended(previous) - current) < parameters.tolerance) {
            trace::ReportWork(passes);
            return current;
        }
    }
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.simpsonMaxPasses));
}

double DoubleRecountWith(double a, double b, const IntegralParameters& parameters) {
    if (a == b) return EmptyInterval();
    std::int64_t n = 2;
    double current = MidpointRule(a, b, n);
    if (trace::Tracing()) {
        trace::BeginTable(step_texts::kDoubleRecountTitle, step_texts::kDoubleRecountHeadings);
        TracePass(1, n, current, current);
    }
    for (int passes = 2; passes <= parameters.doubleRecountMaxPasses; ++passes) {
        run_control::CountIteration();
        n *= 2;
        const double previous = current;
        current = MidpointRule(a, b, n);
        if (trace::Tracing()) TracePass(passes, n, current, previous);
        if (std::fabs(Extended(previous) - current) < parameters.tolerance) {
            trace::ReportWork(passes);
            return current;
        }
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
