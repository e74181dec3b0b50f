#include "methods/uRivnana.h"

#include <cmath>
#include <string>

#include "formula/Pohidna.h"
#include "formula/evalcomp.h"
#include "methods/StepTexts.h"
#include "methods/Trace.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

namespace {

[[noreturn]] void RaiseNoConvergence(const RootParameters& parameters) {
    Raise(ErrorKind::NoConvergence, std::to_string(parameters.maxIterations));
}

// a − f(a)·(b − a) / (f(b) − f(a)): the chord through both ends.
double ChordThroughEnds(double a, double b) {
    const Extended fa = FormulaValue(a);
    const Extended fb = FormulaValue(b);
    const Extended faAgain = FormulaValue(a);
    return StoreDouble(a - Divide(fa * (Extended(b) - a), fb - faAgain));
}

// One chord step from p towards the fixed end (b when fixedEndB, else a); f at the fixed end anew each time.
// At a root the step stays there, as its formula does wherever it can be evaluated: only when p is a root
// that lies on the fixed end itself would the formula divide 0 by 0.
double ChordStep(double p, double a, double b, bool fixedEndB) {
    if (fixedEndB) {
        const Extended fp = FormulaValue(p);
        const Extended fb = FormulaValue(b);
        const Extended fpAgain = FormulaValue(p);
        if (fp == 0) return p;
        return StoreDouble(p - Divide(fp * (Extended(b) - p), fb - fpAgain));
    }
    const Extended fp = FormulaValue(p);
    const Extended fpAgain = FormulaValue(p);
    const Extended fa = FormulaValue(a);
    if (fp == 0) return p;
    return StoreDouble(p - Divide(fp * (Extended(p) - a), fpAgain - fa));
}

// The interval the derivatives' differences stay on.
struct Interval {
    double lo, hi;
    Interval(double a, double b) : lo(std::fmin(a, b)), hi(std::fmax(a, b)) {}
};

// p − f(p) / f'(p).
double TangentStep(double p, const Interval& ends) {
    const Extended fp = FormulaValue(p);
    const Extended dp = FirstDerivativeWithin(p, ends.lo, ends.hi);
    return StoreDouble(p - Divide(fp, dp));
}

// The tangent's first iterate, from TangentStartEnd.
double TangentStart(double a, double b) { return TangentStep(TangentStartEnd(a, b), Interval(a, b)); }

Extended Distance(double u, double v) { return std::fabs(Extended(u) - v); }

// Chords, the combined method and bisection need a root between the ends: f(a) and f(b) of one sign, both
// non-zero, leave nothing bracketed, and the iterations would wander off to an end or past it. A zero at
// an end is a root already and is allowed.
void RequireRootBetween(double a, double b) {
    const double fa = FormulaValue(a);
    const double fb = FormulaValue(b);
    if (fa != 0 && fb != 0 && (fa > 0) == (fb > 0)) Raise(ErrorKind::RootNotIsolated);
}

// f at x for a step row only: the random sequence is put back where it stood, so the method's own
// evaluations draw as they would with nobody listening; a fault here is no fault of the method.
trace::Cell TracedValue(double x) {
    const std::uint32_t seed = RandomSeed;
    trace::Cell cell;
    try {
        cell = FormulaValue(x);
    } catch (const Error&) {
        cell = step_texts::kNoValue;
    }
    RandomSeed = seed;
    return cell;
}

// Row k of the one-point methods: the iterate, f there and the change from the iterate before.
void TraceIterate(int k, double x, double previous) {
    if (k == 0) trace::Row({k, x, TracedValue(x)});
    else trace::Row({k, x, TracedValue(x), Distance(x, previous)});
}

}  // namespace

double TangentStartEnd(double a, double b) {
    const Interval ends(a, b);
    if (Extended(FormulaValue(b)) * SecondDerivativeWithin(b, ends.lo, ends.hi) > 0) return b;
    if (Extended(FormulaValue(a)) * SecondDerivativeWithin(a, ends.lo, ends.hi) > 0) return a;
    return std::fabs(FirstDerivativeWithin(a, ends.lo, ends.hi)) >= std::fabs(FirstDerivativeWithin(b, ends.lo, ends.hi))
               ? a
               : b;
}

ChordFixedEnd ChooseChordFixedEnd(double a, double b) {
    const Interval ends(a, b);
    const double fa = FormulaValue(a);
    const double fb = FormulaValue(b);
    if (fb == 0) return {true, true};
    if (fa == 0) return {false, true};
    const bool atA = Extended(fa) * SecondDerivativeWithin(a, ends.lo, ends.hi) > 0;
    const bool atB = Extended(fb) * SecondDerivativeWithin(b, ends.lo, ends.hi) > 0;
    if (atA != atB) return {atB, true};
    return {std::fabs(fb) >= std::fabs(fa), false};
}

double SimpleIterationFactor(double a, double b) {
    const Interval ends(a, b);
    return StoreDouble(Divide(-1, FirstDerivativeWithin(a, ends.lo, ends.hi)));
}

double ChordMethodWith(double a, double b, const RootParameters& parameters) {
    RequireRootBetween(a, b);
    const bool s = ChooseChordFixedEnd(a, b).atB;
    double x = ChordThroughEnds(a, b);
    if (trace::Tracing()) {
        // The chord through both ends is the first step from the moving end.
        const double start = s ? a : b;
        trace::BeginTable(step_texts::ChordTitle(s, s ? b : a), step_texts::kRootHeadings);
        TraceIterate(0, start, start);
        TraceIterate(1, x, start);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = ChordStep(p, a, b, s);
        if (trace::Tracing()) TraceIterate(pass + 1, x, p);
        if (Distance(x, p) <= parameters.eps) {
            trace::ReportWork(pass + 1);
            return x;
        }
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        run_control::CountIteration();
    }
}

double TangentMethodWith(double a, double b, const RootParameters& parameters) {
    const Interval ends(a, b);
    const double start = TangentStartEnd(a, b);
    double x = TangentStep(start, ends);
    if (trace::Tracing()) {
        trace::BeginTable(step_texts::kTangentTitle, step_texts::kRootHeadings);
        TraceIterate(0, start, start);
        TraceIterate(1, x, start);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = TangentStep(p, ends);
        if (trace::Tracing()) TraceIterate(pass + 1, x, p);
        if (Distance(p, x) < parameters.eps) {  // strictly less, unlike the others
            trace::ReportWork(pass + 1);
            return x;
        }
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        run_control::CountIteration();
    }
}

double CombinedMethodWith(double a, double b, const RootParameters& parameters) {
    RequireRootBetween(a, b);
    const Interval ends(a, b);
    const bool s = ChooseChordFixedEnd(a, b).atB;
    double t = TangentStart(a, b);
    double c = ChordThroughEnds(a, b);
    const auto traceRow = [](int k, double c, double t) {
        trace::Row({k, c, TracedValue(c), t, TracedValue(t), Distance(c, t)});
    };
    if (trace::Tracing()) {
        trace::BeginTable(step_texts::kCombinedTitle, step_texts::kCombinedHeadings);
        traceRow(1, c, t);
    }
    for (int pass = 1;; ++pass) {
        c = ChordStep(c, a, b, s);
        t = TangentStep(t, ends);
        if (trace::Tracing()) traceRow(pass + 1, c, t);
        // The root lies between the two newest values, which now differ by at most ε: their mean is
        // within ε / 2 of it.
        if (Distance(c, t) <= parameters.eps) {
            trace::ReportWork(pass + 1);
            return StoreDouble((Extended(c) + t) / 2);
        }
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        run_control::CountIteration();
    }
}

double BisectionMethodWith(double a, double b, const RootParameters& parameters) {
    RequireRootBetween(a, b);
    // Halving ends in under 50 passes from whole-number ends; the bound only guards ends so large that
    // the midpoint can no longer move.
    if (trace::Tracing()) trace::BeginTable(step_texts::kBisectionTitle, step_texts::kBisectionHeadings);
    for (int pass = 1;; ++pass) {
        const double m = StoreDouble((Extended(a) + b) / 2);
        const Extended fa = FormulaValue(a);
        const bool leftPositive = fa > 0;
        const double fm = FormulaValue(m);
        const bool middlePositive = fm > 0;
        if (trace::Tracing()) trace::Row({pass - 1, a, b, m, fm, Distance(b, a)});
        // A zero at a is the root: the half [a, m] keeps it (the sign test alone counts 0 as negative and
        // would walk away from it whenever f(m) is negative too).
        if (leftPositive != middlePositive || fa == 0) b = m;
        else a = m;
        if (Distance(b, a) <= parameters.eps) {
            const double answer = StoreDouble((Extended(a) + b) / 2);
            // The last halving's interval and its midpoint, the answer.
            if (trace::Tracing()) trace::Row({pass, a, b, answer, TracedValue(answer), Distance(b, a)});
            trace::ReportWork(pass);
            return answer;
        }
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        run_control::CountIteration();
    }
}

double SimpleIterationMethodWith(double a, double b, const RootParameters& parameters) {
    // x = φ(x) with φ(x) = x − f(x) / f'(a): the slope at the left end, fixed.
    const double lambda = SimpleIterationFactor(a, b);
    const double x0 = StoreDouble((Extended(a) + b) / 2);
    double x = StoreDouble(Extended(FormulaValue(x0)) * lambda + x0);
    if (trace::Tracing()) {
        trace::BeginTable(step_texts::SimpleIterationTitle(lambda), step_texts::kRootHeadings);
        TraceIterate(0, x0, x0);
        TraceIterate(1, x, x0);
    }
    for (int pass = 1;; ++pass) {
        const double p = x;
        x = StoreDouble(Extended(FormulaValue(p)) * lambda + p);
        if (trace::Tracing()) TraceIterate(pass + 1, x, p);
        if (Distance(p, x) <= parameters.eps) {
            trace::ReportWork(pass + 1);
            return x;
        }
        if (pass == parameters.maxIterations) RaiseNoConvergence(parameters);
        run_control::CountIteration();
    }
}

double ChordMethod(double a, double b) { return ChordMethodWith(a, b, {}); }
double TangentMethod(double a, double b) { return TangentMethodWith(a, b, {}); }
double CombinedMethod(double a, double b) { return CombinedMethodWith(a, b, {}); }
double BisectionMethod(double a, double b) { return BisectionMethodWith(a, b, {}); }
double SimpleIterationMethod(double a, double b) { return SimpleIterationMethodWith(a, b, {}); }
