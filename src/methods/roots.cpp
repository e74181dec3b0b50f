#include "methods/roots.h"

#include <cmath>
#include <string>

#include "methods/StepTexts.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/Plural.h"

namespace {

[[noreturn]] void RaiseNoConvergence(const RootParameters& parameters) {
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.maxIterations));
}

// a − f(a)·(b − a) / (f(b) − f(a)): the chord through both ends.
double ChordThroughEnds(const CompiledFormula& f, double a, double b) {
    const Extended fa = f(a);
    const Extended fb = f(b);
    const Extended faAgain = f(a);
    return StoreDouble(a - Divide(fa * (Extended(b) - a), fb - faAgain));
}

// One chord step from p towards the fixed end (b when fixedEndB, else a); f at the fixed end anew each time.
// At a root the step stays there, as its formula does wherever it can be evaluated: only when p is a root
// that lies on the fixed end itself would the formula divide 0 by 0.
double ChordStep(const CompiledFormula& f, double p, double a, double b, bool fixedEndB) {
    if (fixedEndB) {
        const Extended fp = f(p);
        const Extended fb = f(b);
        const Extended fpAgain = f(p);
        if (fp == 0) return p;
        return StoreDouble(p - Divide(fp * (Extended(b) - p), fb - fpAgain));
    }
    const Extended fp = f(p);
    const Extended fpAgain = f(p);
    const Extended fa = f(a);
    if (fp == 0) return p;
    return StoreDouble(p - Divide(fp * (Extended(p) - a), fpAgain - fa));
}

// The interval the derivatives' differences stay on.
struct Interval {
    double lo, hi;
    Interval(double a, double b) : lo(std::fmin(a, b)), hi(std::fmax(a, b)) {}
};

// p − f(p) / f'(p).
double TangentStep(const CompiledFormula& f, double p, const Interval& ends) {
    const Extended fp = f(p);
    const Extended dp = f.FirstWithin(p, ends.lo, ends.hi);
    return StoreDouble(p - Divide(fp, dp));
}

Extended Distance(double u, double v) { return std::fabs(Extended(u) - v); }

// Chords, the combined method and bisection need a root between the ends: f(a) and f(b) of one sign, both
// non-zero, leave nothing bracketed, and the iterations would wander off to an end or past it. A zero at
// an end is a root already and is allowed.
void RequireRootBetween(const CompiledFormula& f, double a, double b) {
    const double fa = f(a);
    const double fb = f(b);
    if (fa != 0 && fb != 0 && (fa > 0) == (fb > 0)) Raise(ErrorKind::RootNotIsolated);
}

// f at x for a step row only; a fault here is no fault of the method.
trace::Cell TracedValue(const CompiledFormula& f, double x) {
    try {
        return f.Peek(x);
    } catch (const Error&) {
        return step_texts::kNoValue;
    }
}

// Row k of the one-point methods: the iterate, f there and the change from the iterate before.
void TraceIterate(const CompiledFormula& f, const MethodContext& context, int k, double x, double previous) {
    if (k == 0) context.Row({k, x, TracedValue(f, x)});
    else context.Row({k, x, TracedValue(f, x), Distance(x, previous)});
}

void Keep(RootResult& result, const RootIterate& iterate) {
    if (result.iterates.size() < kKeptIterates) result.iterates.push_back(iterate);
    if (result.last.size() == kLastIterates) result.last.erase(result.last.begin());
    result.last.push_back(iterate);
    ++result.iterateCount;
}

RootResult Found(RootResult& result, double x, std::int64_t iterations) {
    result.x = x;
    result.iterations = iterations;
    return std::move(result);
}

}  // namespace

double TangentStartEnd(const CompiledFormula& f, double a, double b) {
    const Interval ends(a, b);
    if (Extended(f(b)) * f.SecondWithin(b, ends.lo, ends.hi) > 0) return b;
    if (Extended(f(a)) * f.SecondWithin(a, ends.lo, ends.hi) > 0) return a;
    return std::fabs(f.FirstWithin(a, ends.lo, ends.hi)) >= std::fabs(f.FirstWithin(b, ends.lo, ends.hi)) ? a : b;
}

ChordFixedEnd ChooseChordFixedEnd(const CompiledFormula& f, double a, double b) {
    const Interval ends(a, b);
    const double fa = f(a);
    const double fb = f(b);
    if (fb == 0) return {true, true};
    if (fa == 0) return {false, true};
    const bool atA = Extended(fa) * f.SecondWithin(a, ends.lo, ends.hi) > 0;
    const bool atB = Extended(fb) * f.SecondWithin(b, ends.lo, ends.hi) > 0;
    if (atA != atB) return {atB, true};
    return {std::fabs(fb) >= std::fabs(fa), false};
}

double SimpleIterationFactor(const CompiledFormula& f, double a, double b) {
    const Interval ends(a, b);
    return StoreDouble(Divide(-1, f.FirstWithin(a, ends.lo, ends.hi)));
}

RootResult ChordMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    const RootParameters& parameters = problem.parameters;
    RequireRootBetween(f, a, b);
    const bool s = ChooseChordFixedEnd(f, a, b).atB;
    RootResult result;
    double x = ChordThroughEnds(f, a, b);
    // The chord through both ends is the first step from the moving end.
    const double start = s ? a : b;
    Keep(result, {start});
    Keep(result, {x});
    if (context.Tracing()) {
        context.BeginTable(step_texts::ChordTitle(s, s ? b : a), step_texts::kRootHeadings);
        TraceIterate(f, context, 0, start, start);
        TraceIterate(f, context, 1, x, start);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = ChordStep(f, p, a, b, s);
        Keep(result, {x});
        if (context.Tracing()) TraceIterate(f, context, pass + 1, x, p);
        if (Distance(x, p) <= parameters.eps) return Found(result, x, pass + 1);
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

RootResult TangentMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    const RootParameters& parameters = problem.parameters;
    const Interval ends(a, b);
    const double start = TangentStartEnd(f, a, b);
    RootResult result;
    double x = TangentStep(f, start, ends);
    Keep(result, {start});
    Keep(result, {x});
    if (context.Tracing()) {
        context.BeginTable(step_texts::kTangentTitle, step_texts::kRootHeadings);
        TraceIterate(f, context, 0, start, start);
        TraceIterate(f, context, 1, x, start);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = TangentStep(f, p, ends);
        Keep(result, {x});
        if (context.Tracing()) TraceIterate(f, context, pass + 1, x, p);
        if (Distance(p, x) < parameters.eps) return Found(result, x, pass + 1);  // strictly less, unlike the others
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

RootResult CombinedMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    const double a = problem.a, b = problem.b;
    const RootParameters& parameters = problem.parameters;
    RequireRootBetween(f, a, b);
    const Interval ends(a, b);
    const bool s = ChooseChordFixedEnd(f, a, b).atB;
    const double tangentStart = TangentStartEnd(f, a, b);
    double t = TangentStep(f, tangentStart, ends);
    double c = ChordThroughEnds(f, a, b);
    RootResult result;
    // The chords move from the end opposite their fixed end, the tangents from where f·f″ > 0.
    Keep(result, {s ? a : b, tangentStart});
    Keep(result, {c, t});
    const auto traceRow = [&](int k, double cv, double tv) {
        context.Row({k, cv, TracedValue(f, cv), tv, TracedValue(f, tv), Distance(cv, tv)});
    };
    if (context.Tracing()) {
        context.BeginTable(step_texts::kCombinedTitle, step_texts::kCombinedHeadings);
        traceRow(1, c, t);
    }
    for (int pass = 1;; ++pass) {
        c = ChordStep(f, c, a, b, s);
        t = TangentStep(f, t, ends);
        Keep(result, {c, t});
        if (context.Tracing()) traceRow(pass + 1, c, t);
        // The root lies between the two newest values, which now differ by at most ε: their mean is
        // within ε / 2 of it.
        if (Distance(c, t) <= parameters.eps) return Found(result, StoreDouble((Extended(c) + t) / 2), pass + 1);
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

RootResult BisectionMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    double a = problem.a, b = problem.b;
    const RootParameters& parameters = problem.parameters;
    RequireRootBetween(f, a, b);
    // Halving ends in under 50 passes from whole-number ends; the bound only guards ends so large that
    // the midpoint can no longer move.
    if (context.Tracing()) context.BeginTable(step_texts::kBisectionTitle, step_texts::kBisectionHeadings);
    RootResult result;
    for (int pass = 1;; ++pass) {
        const double m = StoreDouble((Extended(a) + b) / 2);
        const Extended fa = f(a);
        const bool leftPositive = fa > 0;
        const double fm = f(m);
        const bool middlePositive = fm > 0;
        Keep(result, {m, std::numeric_limits<double>::quiet_NaN(), a, b});
        if (context.Tracing()) context.Row({pass - 1, a, b, m, fm, Distance(b, a)});
        // A zero at a is the root: the half [a, m] keeps it (the sign test alone counts 0 as negative and
        // would walk away from it whenever f(m) is negative too).
        if (leftPositive != middlePositive || fa == 0) b = m;
        else a = m;
        if (Distance(b, a) <= parameters.eps) {
            const double answer = StoreDouble((Extended(a) + b) / 2);
            // The last halving's interval and its midpoint, the answer.
            Keep(result, {answer, std::numeric_limits<double>::quiet_NaN(), a, b});
            if (context.Tracing()) context.Row({pass, a, b, answer, TracedValue(f, answer), Distance(b, a)});
            return Found(result, answer, pass);
        }
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

// x = φ(x) with the student's φ from x₀ = a, every iterate kept on [a; b].
RootResult OwnPhiIteration(const CompiledFormula& f, const CompiledFormula& phi, const RootProblem& problem,
                           const MethodContext& context) {
    const RootParameters& parameters = problem.parameters;
    const Interval ends(problem.a, problem.b);
    double x = problem.a;
    RootResult result;
    Keep(result, {x});
    if (context.Tracing()) {
        context.BeginTable(step_texts::kOwnPhiTitle, step_texts::kRootHeadings);
        TraceIterate(f, context, 0, x, x);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = phi(p);
        if (x < ends.lo || x > ends.hi)
            Raise(ErrorKind::IterationLeftInterval, CountText(pass, "ітерації", "ітерацій", "ітерацій") + "\n" +
                                                        FloatToStr(x) + "\n" + FloatToStr(ends.lo) + "\n" +
                                                        FloatToStr(ends.hi));
        Keep(result, {x});
        if (context.Tracing()) TraceIterate(f, context, pass, x, p);
        if (Distance(p, x) <= parameters.eps) return Found(result, x, pass);
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

RootResult SimpleIterationMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    if (problem.phi) return OwnPhiIteration(f, *problem.phi, problem, context);
    const double a = problem.a, b = problem.b;
    const RootParameters& parameters = problem.parameters;
    // x = φ(x) with φ(x) = x − f(x) / f'(a): the slope at the left end, fixed.
    const double lambda = SimpleIterationFactor(f, a, b);
    const double x0 = StoreDouble((Extended(a) + b) / 2);
    double x = StoreDouble(Extended(f(x0)) * lambda + x0);
    RootResult result;
    Keep(result, {x0});
    Keep(result, {x});
    if (context.Tracing()) {
        context.BeginTable(step_texts::SimpleIterationTitle(lambda), step_texts::kRootHeadings);
        TraceIterate(f, context, 0, x0, x0);
        TraceIterate(f, context, 1, x, x0);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = StoreDouble(Extended(f(p)) * lambda + p);
        Keep(result, {x});
        if (context.Tracing()) TraceIterate(f, context, pass + 1, x, p);
        if (Distance(p, x) <= parameters.eps) return Found(result, x, pass + 1);
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

RootResult SecantMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    const RootParameters& parameters = problem.parameters;
    double previous = problem.a, x = problem.b;
    Extended fPrevious = f(previous);
    RootResult result;
    Keep(result, {previous});
    Keep(result, {x});
    if (context.Tracing()) {
        context.BeginTable(step_texts::kSecantTitle, step_texts::kRootHeadings);
        TraceIterate(f, context, 0, previous, previous);
        TraceIterate(f, context, 1, x, previous);
    }
    for (int pass = 1;; ++pass) {
        const Extended fx = f(x);
        if (fx == 0) return Found(result, x, pass - 1);  // an iterate on the root: the next secant would divide 0 by 0
        if (fx == fPrevious) Raise(ErrorKind::SecantFlat, ValueText(previous) + "\n" + ValueText(x));
        const double next = StoreDouble(x - fx * (Extended(x) - previous) / (fx - fPrevious));
        previous = x;
        fPrevious = fx;
        x = next;
        Keep(result, {x});
        if (context.Tracing()) TraceIterate(f, context, pass + 1, x, previous);
        if (Distance(x, previous) < parameters.eps) return Found(result, x, pass);
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}

RootResult NewtonMultipleMethod(const CompiledFormula& f, const RootProblem& problem, const MethodContext& context) {
    const RootParameters& parameters = problem.parameters;
    const Interval ends(problem.a, problem.b);
    const bool estimated = problem.multiplicity <= 0;
    int m = estimated ? 1 : problem.multiplicity;
    double x = TangentStartEnd(f, problem.a, problem.b);
    RootResult result;
    result.multiplicity = m;
    Keep(result, {x});
    if (context.Tracing()) {
        if (estimated) context.BeginTable(step_texts::kMultipleEstimatedTitle, step_texts::kMultipleEstimatedHeadings);
        else context.BeginTable(step_texts::MultipleTitle(m), step_texts::kRootHeadings);
        context.Row({0, x, TracedValue(f, x)});
    }
    // The iterate before x and u = f/f′ there, for the estimate of m.
    double previous = x;
    Extended uPrevious = 0;
    int lastRounded = 0;  // the estimate before, rounded; 0 where there was none
    for (int pass = 1;; ++pass) {
        const Extended fx = f(x);
        if (fx == 0) return Found(result, x, pass - 1);  // on the root: the next step would divide 0 by 0
        const Extended dx = f.FirstWithin(x, ends.lo, ends.hi);
        if (dx == 0) Raise(ErrorKind::TangentFlat, FloatToStr(x));
        const Extended u = fx / dx;
        trace::Cell estimateCell;
        if (estimated && result.multiplicitySettledAt == 0 && pass > 1) {
            // u ≈ (x − ξ)/m near the root, so the change of x over the change of u estimates m.
            const double estimate = static_cast<double>((Extended(x) - previous) / (u - uPrevious));
            const bool usable = std::isfinite(estimate) && estimate >= 0.5 && estimate < kMaxMultiplicity + 0.5;
            const int rounded = usable ? static_cast<int>(std::lround(estimate)) : 0;
            if (rounded > 0 && rounded == lastRounded) {
                m = rounded;
                result.multiplicityEstimate = estimate;
                result.multiplicitySettledAt = pass;
            }
            lastRounded = rounded;
            estimateCell = std::isfinite(estimate) ? trace::Cell(estimate) : trace::Cell(step_texts::kNoValue);
        }
        previous = x;
        uPrevious = u;
        x = StoreDouble(x - m * u);
        result.multiplicity = m;
        Keep(result, {x});
        if (context.Tracing()) {
            if (estimated) context.Row({pass, x, TracedValue(f, x), Distance(x, previous), estimateCell, m});
            else context.Row({pass, x, TracedValue(f, x), Distance(x, previous)});
        }
        if (Distance(x, previous) < parameters.eps) return Found(result, x, pass);
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        context.CountIteration();
    }
}
