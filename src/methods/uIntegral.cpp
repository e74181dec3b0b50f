#include "methods/uIntegral.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "methods/StepCount.h"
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

// The closing rows of a fixed-step rule's table: what its sum adds up and the answer h·Σ.
void TraceSum(const step_texts::FixedStepRule& rule, double sum, double answer) {
    trace::Row({rule.sum, trace::Cell(), sum});
    trace::Row({step_texts::kSumTimesStep, trace::Cell(), answer});
}

// A sum over n equal cells and what it gives: the width times the sum.
struct CellSumResult {
    double sum;
    double value;
};

// The sum of f at the points from .. from + n - 1 of n equal cells, each shifted by `shift` cells, and
// that sum times the cells' width. `rule` names the rule when its terms go to the trace (nullptr: they do not).
CellSumResult SumOfCells(double a, double b, std::int64_t n, std::int64_t from, Extended shift,
                         const step_texts::FixedStepRule* rule = nullptr) {
    const Cells cells(a, b, n);
    const bool traced = rule && trace::Tracing();
    if (traced)
        trace::BeginTable(step_texts::FixedStepTitle(rule->title, n, cells.width),
                          shift == 0 ? step_texts::kNodeHeadings : step_texts::kMidpointHeadings);
    const double sum = SumOver(cells, from, from + n - 1, shift, 0, traced);
    const double value = StoreDouble(Extended(sum) * cells.width);
    if (traced) TraceSum(*rule, sum, value);
    if (rule) trace::ReportWork(n);
    return {sum, value};
}

double CellSum(double a, double b, std::int64_t n, std::int64_t from, Extended shift,
               const step_texts::FixedStepRule* rule = nullptr) {
    return SumOfCells(a, b, n, from, shift, rule).value;
}

// A rule on an empty interval: 0, no steps taken.
double EmptyInterval() {
    trace::ReportWork(0);
    return 0;
}

void OrderBounds(double& lo, double& hi) {
    if (hi < lo) std::swap(lo, hi);
}

// One refining pass: its cells, its value and, after the first, the change from the pass before divided
// by `divisor` (the quantity the stopping test compares with ε).
void TracePass(int pass, std::int64_t n, double current, double previous, int divisor) {
    if (pass == 1) trace::Row({n, current});
    else trace::Row({n, current, std::fabs(Extended(previous) - current) / divisor});
}

// The closing rows of a refining rule's table: the last pass's step, its sum and its answer.
void TraceLastPass(double h, Extended sum, const std::string& sumRow, const std::string& answerRow, double answer) {
    trace::Row({step_texts::kStepRow, h});
    trace::Row({sumRow, sum});
    trace::Row({answerRow, answer});
}

}  // namespace

std::int64_t FixedStepCells(double a, double b) { return FixedStepCells(a, b, IntegralStep); }

std::int64_t FixedStepCells(double a, double b, double step) {
    // A count beyond the 64-bit range saturates.
    const Extended cells = RoundedStepCount(a, b, step);
    if (!(cells < 0x1p63L)) return INT64_MAX;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(cells));
}

double LeftRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? EmptyInterval() : CellSum(a, b, FixedStepCells(a, b, parameters.step), 0, 0, &step_texts::kLeftRule);
}
double RightRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? EmptyInterval()
                  : CellSum(a, b, FixedStepCells(a, b, parameters.step), 1, 0, &step_texts::kRightRule);
}
double MiddleRectanglesWith(double a, double b, const IntegralParameters& parameters) {
    return a == b ? EmptyInterval()
                  : CellSum(a, b, FixedStepCells(a, b, parameters.step), 0, 0.5L, &step_texts::kMiddleRule);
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
        trace::BeginTable(step_texts::FixedStepTitle(step_texts::kTrapezoidRule.title, n, cells.width),
                          step_texts::kNodeHeadings);
        trace::Row({0, a, fa});
    }
    const double total = SumOver(cells, 1, n - 1, 0, ends, traced);
    const double sum = StoreDouble(Extended(total) * cells.width);
    if (traced) {
        trace::Row({n, b, fb});
        TraceSum(step_texts::kTrapezoidRule, total, sum);
    }
    trace::ReportWork(n);
    return sum;
}

GridRange RangeOnGrid(double a, double b) { return RangeOnGrid(a, b, IntegralStep); }

GridRange RangeOnGrid(double a, double b, double step) {
    OrderBounds(a, b);
    if (a != b) {
        // Where x + h = x the grid cannot advance by h: the step is below the spacing of the numbers there.
        const double widest = std::max(std::fabs(a), std::fabs(b));
        if (static_cast<double>(Extended(widest) + step) == widest)
            Raise(ErrorKind::StepBelowResolution,
                  "Крок h=" + FloatToStr(step) + "\n" + FloatToStr(widest) + "\n" +
                      FloatToStr(std::nextafter(widest, INFINITY) - widest));
    }
    const std::int64_t n = a == b ? 0 : FixedStepCells(a, b, step);
    const Cells cells(a, b, std::max<std::int64_t>(n, 1));
    run_control::MarchProgress progress(0, static_cast<double>(n));
    GridRange range{0, 0};
    for (std::int64_t k = 0; k <= n; ++k) {
        progress.At(static_cast<double>(k));
        const double x = k == n ? b : cells.At(k, 0);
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
    const double area = StoreDouble(Extended(count) * w / points);
    if (trace::Tracing()) {
        using namespace step_texts;
        trace::BeginTable(kMonteCarloTitle, kQuantityHeadings);
        const std::pair<const std::string&, trace::Cell> rows[] = {
            {kBoxLeft, a},           {kBoxRight, b},          {kBoxFloor, range.min},
            {kBoxCeiling, range.max}, {kBoxArea, w},           {kPointsThrown, points},
            {kPointsUnderCurve, above}, {kPointsOverCurve, below}, {kPointsBalance, count},
            {kMonteCarloAnswer, area}};
        for (const auto& [name, value] : rows) trace::Row({name, value});
    }
    trace::ReportWork(points);
    return area;
}

namespace {

// f summed at the nodes a + k*h, k = 1, 3, ..., n - 1, of n equal cells: the nodes the grid of n cells adds
// to the grid of n / 2. The step is stored as a double, so that halving it is exact and every node of a
// coarser grid lands on the same double in the finer one.
double NewNodes(double a, double b, std::int64_t n) {
    const double h = StoreDouble((Extended(b) - a) / n);
    run_control::MarchProgress progress(0, static_cast<double>(n));
    double s = 0;
    for (std::int64_t k = 1; k < n; k += 2) {
        progress.At(static_cast<double>(k));
        s = StoreDouble(s + Extended(FormulaValue(StoreDouble(a + Extended(k) * h))));
    }
    return s;
}

}  // namespace

double SimpsonWith(double a, double b, const IntegralParameters& parameters) {
    if (a == b) return EmptyInterval();
    const bool traced = trace::Tracing();
    if (traced) trace::BeginTable(step_texts::kSimpsonTitle, step_texts::kSimpsonHeadings);
    // The nodes of the grids of 2 and 4 cells are the even nodes of the first pass's 8 cells.
    double inner = 0;  // f summed over the previous grid's nodes inside (a, b)
    for (std::int64_t n = 2; n < SimpsonFirstCells; n *= 2) inner = StoreDouble(inner + Extended(NewNodes(a, b, n)));
    const Extended ends = Extended(FormulaValue(a)) + FormulaValue(b);
    double previous = 0;
    std::int64_t n = SimpsonFirstCells;
    for (int pass = 1; pass <= parameters.simpsonMaxPasses; ++pass, n *= 2) {
        if (pass > 1) run_control::CountIteration();
        const double h = StoreDouble((Extended(b) - a) / n);
        const double odd = NewNodes(a, b, n);
        const Extended sum = ends + 4 * Extended(odd) + 2 * Extended(inner);
        const double current = StoreDouble(sum * (Extended(h) / 3));
        inner = StoreDouble(inner + Extended(odd));
        if (traced) TracePass(pass, n, current, previous, 15);
        // Runge's rule for a rule of order 4: the later pass errs by about |S(n) − S(n/2)| / 15.
        if (pass > 1 && std::fabs(Extended(previous) - current) / 15 < parameters.tolerance) {
            if (traced) TraceLastPass(h, sum, step_texts::kSimpsonSum, step_texts::kSimpsonSumTimesStep, current);
            trace::ReportWork(pass);
            return current;
        }
        previous = current;
    }
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.simpsonMaxPasses));
}

double DoubleRecountWith(double a, double b, const IntegralParameters& parameters) {
    if (a == b) return EmptyInterval();
    const bool traced = trace::Tracing();
    std::int64_t n = 2;
    CellSumResult current = SumOfCells(a, b, n, 0, 0.5L);
    if (traced) {
        trace::BeginTable(step_texts::kDoubleRecountTitle, step_texts::kDoubleRecountHeadings);
        TracePass(1, n, current.value, current.value, 1);
    }
    for (int passes = 2; passes <= parameters.doubleRecountMaxPasses; ++passes) {
        run_control::CountIteration();
        n *= 2;
        const double previous = current.value;
        current = SumOfCells(a, b, n, 0, 0.5L);
        if (traced) TracePass(passes, n, current.value, previous, 1);
        if (std::fabs(Extended(previous) - current.value) < parameters.tolerance) {
            if (traced)
                TraceLastPass(Cells(a, b, n).width, current.sum, step_texts::kMiddleRule.sum,
                              step_texts::kSumTimesStep, current.value);
            trace::ReportWork(passes);
            return current.value;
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
