/*
 * Integrates f between the typed ends by the chosen rule and logs the outcome. IntegralParameter
 * decides which parameters a method takes; it is handed to ReadParameters and asked again by
 * RunIntegral, so reading and use follow one table. RunIntegral reads and checks its input, then
 * computes, and logs only after the rule has returned. The checks before and after the rule run
 * under trace::Unheard, and the work is counted between them.
 */
#include "runs/IntegralRun.h"

#include <iterator>

#include "formula/evalcomp.h"
#include "methods/Trace.h"
#include "methods/uIntegral.h"
#include "platform/NumberText.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"
#include "runs/TopicChecks.h"
#include "runs/TopicPictures.h"

namespace {
// In the order of kIntegralMethods.
const IntegralRuleWith kRules[] = {LeftRectanglesWith, RightRectanglesWith, MiddleRectanglesWith, TrapezoidsWith,
                                   MonteCarloWith,     SimpsonWith,         DoubleRecountWith};
static_assert(std::size(kRules) == 7);
// Zero-based positions in both kRules and kIntegralMethods; reordering the lists means changing
// these too.
constexpr int kMonteCarlo = 4, kSimpson = 5, kDoubleRecount = 6;

// Simpson's pass P has SimpsonFirstCells * 2^(P-1) cells, and f has been computed once at each of their
// nodes (the passes reuse the nodes of the ones before).
constexpr std::int64_t SimpsonMostPasses() {
    // The condition tests the pass after the current one: with 8 first cells, passes = 1 asks
    // whether 16 cells, so 17 nodes, still fit, and only then moves on to 2.
    std::int64_t passes = 1;
    while ((SimpsonFirstCells << passes) + 1 <= kMaxRunSteps) ++passes;
    return passes;
}
// The double recount's passes 1..P have 2 + 4 + ... + 2^P = 2^(P+1) - 2 cells.
constexpr std::int64_t DoubleRecountMostPasses() {
    // This too looks one pass ahead: at passes = 1, (4 << 1) - 2 = 6 is the total of passes 1 and
    // 2, 2 + 4 cells.
    std::int64_t passes = 1;
    while ((std::int64_t{4} << passes) - 2 <= kMaxRunSteps) ++passes;
    return passes;
}
// Ties the default bounds to kMaxRunSteps: changing one side alone stops the build.
static_assert(SimpsonMostPasses() == SimpsonMaxPasses && DoubleRecountMostPasses() == DoubleRecountMaxPasses);
}  // namespace

std::optional<MethodParameter> IntegralParameter(ParameterKind kind, int method) {
    const bool refining = method == kSimpson || method == kDoubleRecount;
    switch (kind) {
    case ParameterKind::Step:
        if (refining) break;
        return Step(IntegralStep);
    case ParameterKind::Eps:
        if (!refining) break;
        return Tolerance(IntegralTolerance);
    case ParameterKind::MaxIterations:
        if (method == kMonteCarlo)
            return MethodParameter{"Кількість точок", "точок", MonteCarloPoints, kMaxRunSteps};
        if (method == kSimpson)
            return MethodParameter{"Найбільша кількість проходів", "найбільша кількість проходів", SimpsonMaxPasses, SimpsonMostPasses()};
        if (method == kDoubleRecount)
            return MethodParameter{"Найбільша кількість проходів", "найбільша кількість проходів", DoubleRecountMaxPasses,
                                   DoubleRecountMostPasses()};
        break;
    }
    return std::nullopt;
}

void RunIntegral(const IntegralInput& input) {
    const IntervalEnds ends = ReadEnds(input);
    const double a = ends.a, b = ends.b;
    CheckMethodChosen(input.method, kIntegralMethods.size());
    const ParameterValues used = ReadParameters(input.parameters, IntegralParameter, input.method);
    IntegralParameters parameters;
    if (const auto step = IntegralParameter(ParameterKind::Step, input.method)) {
        CheckStepCount(a, b, used.step, *step);
        parameters.step = used.step;
    }
    if (IntegralParameter(ParameterKind::Eps, input.method)) parameters.tolerance = used.eps;
    // One typed bound serves three fields; for the rectangle and trapezoid rules no condition
    // below holds and it goes unused.
    const int bound = static_cast<int>(used.maxIterations);
    if (input.method == kMonteCarlo) parameters.monteCarloPoints = bound;
    if (input.method == kSimpson) parameters.simpsonMaxPasses = bound;
    if (input.method == kDoubleRecount) parameters.doubleRecountMaxPasses = bound;
    const std::uint64_t passesBefore = trace::Unheard([&] { return IntegralChecksBefore(a, b); });
    PictureSteps drawn;
    // Copied before the rule runs, so that the picture gets the seed the rule started from even if
    // the rule moves RandomSeed on.
    const std::uint32_t seed = RandomSeed;
    trace::WorkScope work;
    const double s = kRules[input.method](a, b, parameters);
    LogLine("Метод " + kIntegralMethods[input.method]);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    LogLine("  видає таке значення інтеграла S=" + FloatToStr(s));
    LogLine("  для функції: f(x)=" + input.formula);
    const bool refining = input.method == kSimpson || input.method == kDoubleRecount;
    LogWork(input.method == kMonteCarlo ? kPointsWord : refining ? kPassesWord : kStepsWord, work.Count());
    LogLine(" ");
    trace::Unheard([&] { IntegralChecksAfter(a, b, input.method, parameters, s, passesBefore); });
    IntegralPicture(a, b, input.method, parameters, s, seed, drawn);
}
