#include "methods/quadrature.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "formula/evalcomp.h"
#include "methods/StepCount.h"
#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"

namespace {

// Equal cells of the signed width (b - a) / n. A node is formed from its index, so the last one lands on
// b within one rounding however many cells there are.
struct Cells {
    double a;
    double width;

    Cells(double from, double to, std::int64_t n) : a(from), width(StoreDouble((Extended(to) - from) / n)) {}
    // The point a + (k + shift) * width; shift is 0 for a node, 1/2 for a cell's middle.
    double At(std::int64_t k, Extended shift) const { return StoreDouble(a + (Extended(k) + shift) * width); }
};

// The terms a fixed-step rule shows at each end of its sum; the ones between are counted, not shown.
constexpr std::int64_t kShownTerms = 5;

// A row of numbers built out of line: in a hot loop the report is a call, with no cells to build or
// destroy at the call site.
[[gnu::cold, gnu::noinline]] void TermRow(const MethodContext& context, std::int64_t k, double x, double fx) {
    context.Row({Extended(k), x, fx});
}

// `start` + f at the points `first` .. `last` of the cells, one rounding per term in the order of k.
// `traced`: the first and last few terms go to the listener.
double SumOver(const CompiledFormula& f, const Cells& cells, std::int64_t first, std::int64_t last, Extended shift,
               const MethodContext& context, double start = 0, bool traced = false) {
    MarchProgress progress(context, static_cast<double>(first), static_cast<double>(last));
    double s = start;
    for (std::int64_t k = first; k <= last; ++k) {
        progress.At(static_cast<double>(k));
        const double x = cells.At(k, shift);
        const double fx = f(x);
        s = StoreDouble(s + Extended(fx));
        if (traced) [[unlikely]] {
            if (k - first < kShownTerms || last - k < kShownTerms) TermRow(context, k, x, fx);
            else if (k - first == kShownTerms) context.Skip(last - first + 1 - 2 * kShownTerms);
        }
    }
    return s;
}

// The closing rows of a fixed-step rule's table: what its sum adds up and the answer h·Σ.
void TraceSum(const MethodContext& context, const step_texts::FixedStepRule& rule, double sum, double answer) {
    context.Row({rule.sum, trace::Cell(), sum});
    context.Row({step_texts::kSumTimesStep, trace::Cell(), answer});
}

// A sum over n equal cells and what it gives: the width times the sum.
struct CellSumResult {
    double sum;
    double value;
};

// The sum of f at the points from .. from + n - 1 of n equal cells, each shifted by `shift` cells, and
// that sum times the cells' width. `rule` names the rule when its terms go to the listener (nullptr: they
// do not).
CellSumResult SumOfCells(const CompiledFormula& f, double a, double b, std::int64_t n, std::int64_t from,
                         Extended shift, const MethodContext& context,
                         const step_texts::FixedStepRule* rule = nullptr) {
    const Cells cells(a, b, n);
    const bool traced = rule && context.Tracing();
    if (traced)
        context.BeginTable(step_texts::FixedStepTitle(rule->title, n, cells.width),
                           shift == 0 ? step_texts::kNodeHeadings : step_texts::kMidpointHeadings);
    const double sum = SumOver(f, cells, from, from + n - 1, shift, context, 0, traced);
    const double value = StoreDouble(Extended(sum) * cells.width);
    if (traced) TraceSum(context, *rule, sum, value);
    return {sum, value};
}

// A fixed-step rule summing f at the points from .. from + n - 1 of its n cells, shifted by `shift` cells.
QuadratureResult CellRule(const CompiledFormula& f, const QuadratureProblem& problem, std::int64_t from,
                          Extended shift, const step_texts::FixedStepRule& rule, const MethodContext& context) {
    QuadratureResult result;
    if (problem.a == problem.b) return result;  // an empty interval: 0, no steps taken
    const std::int64_t n = FixedStepCells(problem.a, problem.b, problem.parameters.step);
    result.value = SumOfCells(f, problem.a, problem.b, n, from, shift, context, &rule).value;
    result.work = result.cells = n;
    return result;
}

void OrderBounds(double& lo, double& hi) {
    if (hi < lo) std::swap(lo, hi);
}

// One refining pass: its cells, its value and, after the first, the change from the pass before divided
// by `divisor` (the quantity the stopping test compares with ε).
void TracePass(const MethodContext& context, int pass, std::int64_t n, double current, double previous, int divisor) {
    if (pass == 1) context.Row({n, current});
    else context.Row({n, current, std::fabs(Extended(previous) - current) / divisor});
}

// The closing rows of a refining rule's table: the last pass's step, its sum and its answer.
void TraceLastPass(const MethodContext& context, double h, Extended sum, const std::string& sumRow,
                   const std::string& answerRow, double answer) {
    context.Row({step_texts::kStepRow, h});
    context.Row({sumRow, sum});
    context.Row({answerRow, answer});
}

// Room for a refining rule's passes in one allocation: at most the bound, which a run keeps to at most
// DoubleRecountMaxPasses (any more would pass the limit of evaluations).
void ReservePasses(QuadratureResult& result, int maxPasses) {
    result.passes.reserve(static_cast<std::size_t>(std::clamp(maxPasses, 1, DoubleRecountMaxPasses)));
}

// The answer of a refining rule after `passes` passes, the last of `cells` cells.
QuadratureResult Refined(QuadratureResult& result, double value, int passes, std::int64_t cells) {
    result.value = value;
    result.work = passes;
    result.cells = cells;
    return std::move(result);
}

}  // namespace

std::int64_t FixedStepCells(double a, double b, double step) {
    // A count beyond the 64-bit range saturates.
    const Extended cells = RoundedStepCount(a, b, step);
    if (!(cells < 0x1p63L)) return INT64_MAX;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(cells));
}

QuadratureResult LeftRectangles(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    return CellRule(f, problem, 0, 0, step_texts::kLeftRule, context);
}
QuadratureResult RightRectangles(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    return CellRule(f, problem, 1, 0, step_texts::kRightRule, context);
}
QuadratureResult MiddleRectangles(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    return CellRule(f, problem, 0, 0.5L, step_texts::kMiddleRule, context);
}

double MidpointRule(const CompiledFormula& f, double a, double b, std::int64_t n, const MethodContext& context) {
    return SumOfCells(f, a, b, n, 0, 0.5L, context).value;
}

QuadratureResult Trapezoids(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    QuadratureResult result;
    if (a == b) return result;
    const std::int64_t n = FixedStepCells(a, b, problem.parameters.step);
    const Cells cells(a, b, n);
    const Extended fa = f(a);
    const Extended fb = f(b);
    const double ends = StoreDouble((fa + fb) / 2);
    const bool traced = context.Tracing();
    if (traced) {
        context.BeginTable(step_texts::FixedStepTitle(step_texts::kTrapezoidRule.title, n, cells.width),
                           step_texts::kNodeHeadings);
        context.Row({0, a, fa});
    }
    const double total = SumOver(f, cells, 1, n - 1, 0, context, ends, traced);
    const double sum = StoreDouble(Extended(total) * cells.width);
    if (traced) {
        context.Row({n, b, fb});
        TraceSum(context, step_texts::kTrapezoidRule, total, sum);
    }
    result.value = sum;
    result.work = result.cells = n;
    return result;
}

GridRange RangeOnGrid(const CompiledFormula& f, double a, double b, double step, const MethodContext& context) {
    OrderBounds(a, b);
    if (a != b) {
        // Where x + h = x the grid cannot advance by h: the step is below the spacing of the numbers there.
        const double widest = std::max(std::fabs(a), std::fabs(b));
        if (static_cast<double>(Extended(widest) + step) == widest)
            Raise(ErrorKind::StepBelowResolution,
                  "Крок h=" + ValueText(step) + "\n" + ValueText(widest) + "\n" +
                      ValueText(std::nextafter(widest, INFINITY) - widest));
    }
    const std::int64_t n = a == b ? 0 : FixedStepCells(a, b, step);
    const Cells cells(a, b, std::max<std::int64_t>(n, 1));
    MarchProgress progress(context, 0, static_cast<double>(n));
    GridRange range{0, 0};
    for (std::int64_t k = 0; k <= n; ++k) {
        progress.At(static_cast<double>(k));
        const double x = k == n ? b : cells.At(k, 0);
        const double fx = f(x);
        // A new maximum is read by evaluating f again, as the box has always been measured: a formula
        // that draws random numbers keeps the draws it made before the box had a floor.
        if (fx > range.max) range.max = f(x);
        if (fx < range.min) range.min = fx;
    }
    return range;
}

QuadratureResult MonteCarlo(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    const int points = problem.parameters.maxIterations.value_or(MonteCarloPoints);
    QuadratureResult result;
    const GridRange range = RangeOnGrid(f, a, b, problem.parameters.step, context);
    const double height = StoreDouble(Extended(range.max) - range.min);
    const double w = StoreDouble((Extended(b) - a) * height);
    result.points.reserve(std::min(static_cast<std::size_t>(std::max(points, 0)), kKeptPoints));
    int above = 0, below = 0;  // points between the axis and the curve, above it and below it
    for (int i = 0; i < points; ++i) {
        if ((i & 1023) == 0) context.ReportProgress(i, points);
        // The formula language's random sequence, as it stands on this thread: the run hands it on from run
        // to run (RandomSequenceScope), and a check or a picture puts it back where it found it.
        const double xr = StoreDouble(Extended(RandomReal()) * (Extended(b) - a) + a);
        const double yr = StoreDouble(Extended(RandomReal()) * height + range.min);
        const double fx = f(xr);
        const bool counted = yr >= 0 ? fx > yr : fx < yr;
        if (counted) ++(yr >= 0 ? above : below);
        if (static_cast<std::size_t>(i) < kKeptPoints) [[unlikely]]
            result.points.push_back({xr, yr, counted});
    }
    const int count = above - below;
    const double area = StoreDouble(Extended(count) * w / points);
    if (context.Tracing()) {
        using namespace step_texts;
        context.BeginTable(kMonteCarloTitle, kQuantityHeadings);
        const std::pair<const std::string&, trace::Cell> rows[] = {
            {kBoxLeft, a},           {kBoxRight, b},          {kBoxFloor, range.min},
            {kBoxCeiling, range.max}, {kBoxArea, w},           {kPointsThrown, points},
            {kPointsUnderCurve, above}, {kPointsOverCurve, below}, {kPointsBalance, count},
            {kMonteCarloAnswer, area}};
        for (const auto& [name, value] : rows) context.Row({name, value});
    }
    result.value = area;
    result.work = points;
    result.box = range;
    return result;
}

namespace {

// f summed at the nodes a + k*h, k = 1, 3, ..., n - 1, of n equal cells: the nodes the grid of n cells adds
// to the grid of n / 2. The step is stored as a double, so that halving it is exact and every node of a
// coarser grid lands on the same double in the finer one.
double NewNodes(const CompiledFormula& f, double a, double b, std::int64_t n, const MethodContext& context) {
    const double h = StoreDouble((Extended(b) - a) / n);
    MarchProgress progress(context, 0, static_cast<double>(n));
    double s = 0;
    for (std::int64_t k = 1; k < n; k += 2) {
        progress.At(static_cast<double>(k));
        s = StoreDouble(s + Extended(f(StoreDouble(a + Extended(k) * h))));
    }
    return s;
}

}  // namespace

QuadratureResult Simpson(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    const int maxPasses = problem.parameters.maxIterations.value_or(SimpsonMaxPasses);
    QuadratureResult result;
    if (a == b) return result;
    ReservePasses(result, maxPasses);
    const bool traced = context.Tracing();
    if (traced) context.BeginTable(step_texts::kSimpsonTitle, step_texts::kSimpsonHeadings);
    // The nodes of the grids of 2 and 4 cells are the even nodes of the first pass's 8 cells.
    double inner = 0;  // f summed over the previous grid's nodes inside (a, b)
    for (std::int64_t n = 2; n < SimpsonFirstCells; n *= 2)
        inner = StoreDouble(inner + Extended(NewNodes(f, a, b, n, context)));
    const Extended ends = Extended(f(a)) + f(b);
    double previous = 0;
    std::int64_t n = SimpsonFirstCells;
    for (int pass = 1; pass <= maxPasses; ++pass, n *= 2) {
        if (pass > 1) context.CountIteration();
        const double h = StoreDouble((Extended(b) - a) / n);
        const double odd = NewNodes(f, a, b, n, context);
        const Extended sum = ends + 4 * Extended(odd) + 2 * Extended(inner);
        const double current = StoreDouble(sum * (Extended(h) / 3));
        inner = StoreDouble(inner + Extended(odd));
        result.passes.push_back({n, current});
        if (traced) TracePass(context, pass, n, current, previous, 15);
        // Runge's rule for a rule of order 4: the later pass errs by about |S(n) − S(n/2)| / 15.
        if (pass > 1 && std::fabs(Extended(previous) - current) / 15 < problem.parameters.eps) {
            if (traced)
                TraceLastPass(context, h, sum, step_texts::kSimpsonSum, step_texts::kSimpsonSumTimesStep, current);
            return Refined(result, current, pass, n);
        }
        previous = current;
    }
    Raise(ErrorKind::NoConvergence, std::to_string(maxPasses));
}

QuadratureResult DoubleRecount(const CompiledFormula& f, const QuadratureProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    const int maxPasses = problem.parameters.maxIterations.value_or(DoubleRecountMaxPasses);
    QuadratureResult result;
    if (a == b) return result;
    ReservePasses(result, maxPasses);
    const bool traced = context.Tracing();
    std::int64_t n = 2;
    CellSumResult current = SumOfCells(f, a, b, n, 0, 0.5L, context);
    result.passes.push_back({n, current.value});
    if (traced) {
        context.BeginTable(step_texts::kDoubleRecountTitle, step_texts::kDoubleRecountHeadings);
        TracePass(context, 1, n, current.value, current.value, 1);
    }
    // The first pass is not counted as an iteration (nothing to compare it with yet), but it is one of the
    // passes the closing line counts.
    for (int passes = 2; passes <= maxPasses; ++passes) {
        context.CountIteration();
        n *= 2;
        const double previous = current.value;
        current = SumOfCells(f, a, b, n, 0, 0.5L, context);
        result.passes.push_back({n, current.value});
        if (traced) TracePass(context, passes, n, current.value, previous, 1);
        if (std::fabs(Extended(previous) - current.value) < problem.parameters.eps) {
            if (traced)
                TraceLastPass(context, Cells(a, b, n).width, current.sum, step_texts::kMiddleRule.sum,
                              step_texts::kSumTimesStep, current.value);
            return Refined(result, current.value, passes, n);
        }
    }
    Raise(ErrorKind::NoConvergence, std::to_string(maxPasses));
}
