// The formula topics' methods on their page defaults against the same loops written in plain double
// arithmetic over the same formula: the ratio is the cost of the methods' own code (80-bit evaluation,
// checked stores, the iteration bound) over the bare formula evaluations. Then every method of the course
// with a step listener bound (the tables the "Кроки" tab shows) against the same method with none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "methods/Trace.h"
#include "methods/ode.h"
#include "methods/differentiation.h"
#include "methods/interpolation.h"
#include "methods/linear_systems.h"
#include "methods/quadrature.h"
#include "methods/roots.h"
#include "runs/StepTables.h"

namespace {

// Both overloads evaluate the formula last given to SetFormula, so Measure sets it before any
// plain loop runs. The result comes back as a double, and the arithmetic around it stays in
// double.
double f(double x) { return FormulaValue(x); }
double f(double x, double y) { return FormulaValueXY(x, y); }

// ---- plain double versions of the loops ----

double PlainBisection(double a, double b) {
    do {
        // Each pass evaluates the formula twice, at a and at m, and those calls are part of the
        // time compared.
        const double m = (a + b) / 2;
        // Zero counts as not positive. For x*x on [0, 10], f(0) = 0 and f(5) = 25 differ, so b
        // becomes 5 and the bracket keeps halving towards the root at 0.
        if ((f(a) > 0) != (f(m) > 0)) b = m;
        else a = m;
    } while (std::fabs(b - a) > RootEps);
    return (a + b) / 2;
}

double FirstDiff(double x) { return (f(x + 1e-6) - f(x)) / 1e-6; }
// A forward difference of forward differences, so it takes four evaluations. For x*x at 0,
// FirstDiff(0) is about 1e-6 and FirstDiff(1e-6) about 3e-6, which gives 2.
double SecondDiff(double x) { return (FirstDiff(x + 1e-6) - FirstDiff(x)) / 1e-6; }
// True: the chords' fixed end is b and the tangent starts from a.
bool PlainEndpointTest(double a) { return FirstDiff(a) * SecondDiff(a) > 0; }

double PlainChordStep(double p, double a, double b, bool s) {
    // The chord runs from (p, f(p)) to the end that stays fixed, b when s is true and a otherwise.
    // Only p moves between passes.
    return s ? p - f(p) * (b - p) / (f(b) - f(p)) : p - f(p) * (p - a) / (f(p) - f(a));
}

double PlainChord(double a, double b) {
    const bool s = PlainEndpointTest(a);
    // The first point comes from the chord through both ends. For x*x on [0, 10], f(a) = 0 makes x
    // = 0, the first pass leaves it at 0, and the loop ends after that single pass.
    double x = a - f(a) * (b - a) / (f(b) - f(a)), p;
    do {
        p = x;
        x = PlainChordStep(p, a, b, s);
    } while (std::fabs(x - p) > RootEps);
    return x;
}

double PlainTangent(double a, double b) {
    const double start = PlainEndpointTest(a) ? a : b;
    // One Newton step is taken before the loop so that the first pass already has two points to
    // compare. The slope is a forward difference, so every step costs three evaluations.
    double x = start - f(start) / FirstDiff(start), p;
    do {
        p = x;
        x = p - f(p) / FirstDiff(p);
    } while (std::fabs(p - x) >= RootEps);
    return x;
}

double PlainCombined(double a, double b) {
    const bool s = PlainEndpointTest(a);
    const double start = s ? a : b;
    double t = start - f(start) / FirstDiff(start);
    double c = a - f(a) * (b - a) / (f(b) - f(a)), q;
    do {
        // The chord point c and the tangent point t advance once per pass, and the loop ends when
        // they are within RootEps of each other. The fixed end s is chosen once, before the loop.
        c = PlainChordStep(c, a, b, s);
        // q keeps the tangent point from before this step, because the returned midpoint is taken
        // between c and q.
        q = t;
        t = q - f(q) / FirstDiff(q);
    } while (std::fabs(c - t) > RootEps);
    return (c + q) / 2;
}

double PlainSimpleIteration(double a, double b) {
    // The iteration is x + lambda * f(x), with lambda fixed from the slope at a. For x*x-2 on [1,
    // 2] the slope is about 2 and lambda about -0.5, so 1.5 goes to 1.375. For x*x at a = 0 the
    // slope is about 1e-6 and lambda about -1e6, far too large to converge.
    const double lambda = -1 / FirstDiff(a);
    const double x0 = (a + b) / 2;
    double x = f(x0) * lambda + x0, p;
    do {
        p = x;
        x = f(p) * lambda + p;
    } while (std::fabs(p - x) > RootEps);
    return x;
}

constexpr double h = IntegralStep;

// Rounds to the nearest whole number of cells and gives at least one, so a == b yields one cell of
// zero width instead of a division by zero. Callers divide b - a by this count, so the cells fill
// the interval exactly even when h does not.
long long FixedCells(double a, double b) { return std::max(1LL, std::llround(std::fabs(b - a) / h)); }

// from and shift choose the sample in each cell: 0 and 0 the left edge, 1 and 0 the right edge, 0
// and 0.5 the middle. Each x is computed from its index, so rounding does not build up along the
// interval. When b < a, w is negative and so the integral changes sign.
double PlainCellSum(double a, double b, long long n, long long from, double shift) {
    const double w = (b - a) / n;
    double s = 0;
    for (long long k = from; k < from + n; ++k) s += f(a + (k + shift) * w);
    return s * w;
}

double PlainLeft(double a, double b) { return PlainCellSum(a, b, FixedCells(a, b), 0, 0); }
double PlainRight(double a, double b) { return PlainCellSum(a, b, FixedCells(a, b), 1, 0); }
double PlainMiddle(double a, double b) { return PlainCellSum(a, b, FixedCells(a, b), 0, 0.5); }

double PlainTrapezoids(double a, double b) {
    const long long n = FixedCells(a, b);
    const double w = (b - a) / n;
    // The two ends carry half weight, so the loop covers only the inner nodes 1 to n - 1.
    double t = (f(a) + f(b)) / 2;
    for (long long k = 1; k < n; ++k) t += f(a + k * w);
    return t * w;
}

double PlainMonteCarlo(double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const long long n = FixedCells(lo, hi);
    const double w0 = (hi - lo) / n;
    // Starting both bounds at 0 keeps the x axis inside the box, which the signed count below
    // relies on.
    double fmin = 0, fmax = 0;
    for (long long k = 0; k <= n; ++k) {
        // The last node uses hi itself, so rounding in lo + k * w0 cannot step outside the
        // interval.
        const double fx = f(k == n ? hi : lo + k * w0);
        fmin = std::min(fmin, fx);
        fmax = std::max(fmax, fx);
    }
    // The signed area of the box: b - a keeps its sign, so reversed limits negate the result. For
    // x*x on [0, 10] the box is 10 by 100, and about a third of the points count, giving roughly
    // 333.
    const double w = (b - a) * (fmax - fmin);
    int count = 0;
    for (int i = 0; i < MonteCarloPoints; ++i) {
        const double xr = RandomReal() * (b - a) + a;
        const double yr = RandomReal() * (fmax - fmin) + fmin;
        const double fx = f(xr);
        // A point between the axis and the curve counts +1 above the axis and -1 below it; other
        // points count 0. With fx = -3, yr = -1 adds -1 and yr = -4 adds nothing.
        count += yr >= 0 ? fx > yr : -(fx < yr);
    }
    return count * w / MonteCarloPoints;
}

double PlainSimpson(double a, double b) {
    // n = 8, 16, 32, ...: each pass adds the midpoints of the one before; Runge's rule stops it.
    const auto odd = [=](long long n) {
        // Sums the formula at the odd-numbered nodes of an n-cell grid, which are the nodes that
        // the grid of n / 2 cells lacks.
        const double hn = (b - a) / n;
        double s = 0;
        for (long long k = 1; k < n; k += 2) s += f(a + k * hn);
        return s;
    };
    // odd(2) gives the node at 1/2 and odd(4) those at 1/4 and 3/4: together the even inner nodes
    // of 8 cells. This seed therefore fits only a first count of 8.
    double inner = odd(2) + odd(4);
    const double ends = f(a) + f(b);
    double previous = 0, current = 0;
    for (long long n = SimpsonFirstCells;; n *= 2) {
        const double m = odd(n);
        previous = current;
        // Simpson's weights: 1 for the ends, 4 for the odd nodes, 2 for the even inner ones. inner
        // must not include m yet; adding it afterwards turns inner into the even nodes of the
        // next, doubled grid.
        current = (ends + 4 * m + 2 * inner) * ((b - a) / n / 3);
        inner += m;
        // The first pass has no earlier estimate to compare with, since previous is still the
        // initial 0, so it can never be the last.
        if (n > SimpsonFirstCells && std::fabs(previous - current) / 15 < IntegralTolerance) return current;
    }
}

double PlainDoubleRecount(double a, double b) {
    long long n = 2;
    double previous, current = PlainCellSum(a, b, n, 0, 0.5);
    do {
        n *= 2;
        previous = current;
        // The midpoints of n cells are not midpoints of 2n cells, so each pass samples afresh. For
        // x*x on [0, 10], 2 cells give 312.5 and 4 give 328.125, against an exact 333.33.
        current = PlainCellSum(a, b, n, 0, 0.5);
    } while (std::fabs(previous - current) >= IntegralTolerance);
    return current;
}

long long OdeCells(double a, double b) { return std::max(1LL, std::llround(std::fabs(b - a) / OdeStep)); }

double PlainEuler(double a, double b) {
    const long long n = OdeCells(a, b);
    const double dh = (b - a) / n;
    double y = 0;
    for (long long k = 0; k < n; ++k) y += f(a + k * dh, y) * dh;
    return y;
}

double PlainRungeKuttaStep(double x, double y, double step) {
    const double k1 = f(x, y);
    const double k2 = f(x + step / 2, y + k1 * step / 2);
    const double k3 = f(x + step / 2, y + k2 * step / 2);
    const double k4 = f(x + step, y + k3 * step);
    // The classical fourth-order weights 1, 2, 2, 1 over 6, applied to the slopes at the start,
    // twice at the middle and at the end.
    return ((k2 + k3) * 2 + k1 + k4) / 6 * step + y;
}

double PlainRungeKutta(double a, double b) {
    const long long n = OdeCells(a, b);
    const double dh = (b - a) / n;
    double y = 0;
    for (long long k = 0; k < n; ++k) y = PlainRungeKuttaStep(a + k * dh, y, dh);
    return y;
}

// Three Runge-Kutta steps: the values and slopes at nodes 0 .. 3.
void PlainStart(double a, double dh, double fs[4], double ys[4]) {
    ys[0] = 0;
    for (int k = 0; k < 3; ++k) ys[k + 1] = PlainRungeKuttaStep(a + k * dh, ys[k], dh);
    // Each slope is taken at a finished node value. fs[0] is the oldest and fs[3] the newest, the
    // order that both multistep loops expect.
    for (int k = 0; k < 4; ++k) fs[k] = f(a + k * dh, ys[k]);
}

double PlainAdams(double a, double b) {
    const long long n = OdeCells(a, b);
    const double dh = (b - a) / n;
    double fs[4], ys[4];
    // The start fills nodes 0 to 3 whatever n is, so the march presumes at least three cells.
    PlainStart(a, dh, fs, ys);
    double y = ys[3];
    for (long long k = 3; k < n; ++k) {
        const double x = a + (k + 1) * dh;
        // The four-step Adams-Bashforth prediction; the slope at the predicted point then enters
        // the Adams-Moulton correction below.
        const double yp = (55 * fs[3] - 59 * fs[2] + 37 * fs[1] - 9 * fs[0]) * dh / 24 + y;
        const double fp = f(x, yp);
        y = (9 * fp + 19 * fs[3] - 5 * fs[2] + fs[1]) * dh / 24 + y;
        // The shift goes from oldest to newest, so each slope is copied before it is overwritten.
        // The newest is evaluated again at the corrected y, which makes two evaluations per step.
        fs[0] = fs[1], fs[1] = fs[2], fs[2] = fs[3], fs[3] = f(x, y);
    }
    return y;
}

double PlainMilne(double a, double b) {
    const long long n = OdeCells(a, b);
    const double dh = (b - a) / n;
    double fs[4], ys[4];
    PlainStart(a, dh, fs, ys);
    for (long long k = 3; k < n; ++k) {
        const double x = a + (k + 1) * dh;
        // Milne's prediction starts from the value four nodes back, ys[0], and the Simpson
        // correction below from two nodes back, ys[2]. That is why this loop shifts values as well
        // as slopes.
        const double yp = ((fs[3] + fs[1]) * 2 - fs[2]) * dh * 4 / 3 + ys[0];
        const double fp = f(x, yp);
        const double yc = (4 * fs[3] + fs[2] + fp) * dh / 3 + ys[2];
        fs[0] = fs[1], fs[1] = fs[2], fs[2] = fs[3], fs[3] = f(x, yc);
        ys[0] = ys[1], ys[1] = ys[2], ys[2] = ys[3], ys[3] = yc;
    }
    return ys[3];
}

double PlainSecant(double a, double b) {
    double p = a, x = b, fp = f(a);
    for (;;) {
        const double fx = f(x);
        // An exact zero returns before the division.
        if (fx == 0) return x;
        // For x*x-2 from p = 1 and x = 2 the values are -1 and 2, so next is 2 - 2 * 1 / 3 =
        // 1.333. Keeping fp from the previous pass leaves one evaluation per pass.
        const double next = x - fx * (x - p) / (fx - fp);
        p = x, fp = fx, x = next;
        if (std::fabs(x - p) < RootEps) return x;
    }
}

// ---- the pairs ----

// A march on the current formula from (a, 0) to b with its default step, its steps to whoever listens.
template <OdeMethod method>
double Ode(double a, double b) {
    // As a template argument the method becomes part of the function's type-free name, so each
    // instantiation is a plain double(double, double) that fits Pair. The bound listener is looked
    // up at every call, which lets the same pointer serve runs with and without one.
    return method(ThreadFormula(), {a, b, 0, {}}, MethodContext(run_control::CurrentRun(), trace::BoundListener())).y;
}

// A root-finding method on the current formula with its defaults, its steps to whoever listens.
template <RootMethod method>
double Root(double a, double b) {
    return method(ThreadFormula(), {a, b, {}}, MethodContext(run_control::CurrentRun(), trace::BoundListener())).x;
}

// A quadrature rule on the current formula with its defaults, its steps to whoever listens.
template <QuadratureMethod rule>
double Integral(double a, double b) {
    return rule(ThreadFormula(), {a, b, {}}, MethodContext(run_control::CurrentRun(), trace::BoundListener())).value;
}

// One comparison: both functions run on the same formula and the same ends a and b.
struct Pair {
    const char* name;
    const char* formula;
    double a, b;
    double (*method)(double, double);
    double (*plain)(double, double);
};

// The page defaults (x*x on [0, 10], y(A) = 0); simple iteration diverges there, so it runs on x*x-2 over [1, 2].
const Pair kPairs[] = {
    {"equation/chord", "x*x", 0, 10, Root<ChordMethod>, PlainChord},
    {"equation/tangent", "x*x", 0, 10, Root<TangentMethod>, PlainTangent},
    {"equation/combined", "x*x", 0, 10, Root<CombinedMethod>, PlainCombined},
    {"equation/bisection", "x*x", 0, 10, Root<BisectionMethod>, PlainBisection},
    {"equation/iteration(x*x-2,1,2)", "x*x-2", 1, 2, Root<SimpleIterationMethod>, PlainSimpleIteration},
    {"equation/secant(x*x-2,1,2)", "x*x-2", 1, 2, Root<SecantMethod>, PlainSecant},
    {"integral/left", "x*x", 0, 10, Integral<LeftRectangles>, PlainLeft},
    {"integral/right", "x*x", 0, 10, Integral<RightRectangles>, PlainRight},
    {"integral/middle", "x*x", 0, 10, Integral<MiddleRectangles>, PlainMiddle},
    {"integral/trapezoid", "x*x", 0, 10, Integral<Trapezoids>, PlainTrapezoids},
    {"integral/monte-carlo", "x*x", 0, 10, Integral<MonteCarlo>, PlainMonteCarlo},
    {"integral/simpson", "x*x", 0, 10, Integral<Simpson>, PlainSimpson},
    {"integral/double-recount", "x*x", 0, 10, Integral<DoubleRecount>, PlainDoubleRecount},
    {"ode/euler", "x*x", 0, 10, Ode<EulerMethod>, PlainEuler},
    {"ode/runge-kutta", "x*x", 0, 10, Ode<RungeKuttaMethod>, PlainRungeKutta},
    {"ode/milne", "x*x", 0, 10, Ode<MilneMethod>, PlainMilne},
    {"ode/adams", "x*x", 0, 10, Ode<AdamsMethod>, PlainAdams},
};

void Measure(benchmark::State& state, const Pair& pair, double (*run)(double, double)) {
    // Set before the timed loop, so compiling the formula is not measured.
    SetFormula(pair.formula);
    for (auto _ : state) benchmark::DoNotOptimize(run(pair.a, pair.b));
}

// The same with the tables collected as a page collects them, emptied after every run.
void MeasureListened(benchmark::State& state, const Pair& pair) {
    SetFormula(pair.formula);
    StepTables tables;
    // Declared after tables, so the listener scope ends before the tables it points to are
    // destroyed.
    const trace::ListenerScope listening(&tables);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pair.method(pair.a, pair.b));
        // Emptying happens inside the timed loop, so its cost belongs to the listened figure; rows
        // do not pile up from one iteration to the next.
        tables.Clear();
    }
}

// The methods without a formula: a 3×3 and a 10×10 system, the help page's sine table.
Vector2D Coefficients(int n) {
    // Indices run from 1 to n, hence the extra row and column. The matrix is symmetric and its
    // diagonal dominates (for n = 3 the first row is 4, 1/3, 1/4), so it is positive definite, as
    // Cholesky needs, and the Seidel and simple iterations converge.
    Vector2D A(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = i == j ? n + i : 1.0 / (i + j);
    return A;
}
Vector1D RightSide(int n) {
    Vector1D B(n + 1);
    for (int i = 1; i <= n; ++i) B[i] = i;
    return B;
}
// Row 0 holds x and row 1 its sine. The five points sit at indices 1 to 5, matching the count
// passed in AtSineQuery, and are equally spaced by 0.01, as Newton's forms require.
const std::vector<std::vector<Extended>> kSine = {{0, 0.5L, 0.51L, 0.52L, 0.53L, 0.54L, 0},
                                                   {0, 0.479426L, 0.488177L, 0.49688L, 0.505533L, 0.514136L, 0}};

// A method of a point table at the query 0.505 of kSine, its steps to whoever listens on this thread.
PointResult AtSineQuery(PointResult (*method)(const PointProblem&, const MethodContext&)) {
    static constexpr Extended kQuery = 0.505L;
    return method({kSine, 5, {&kQuery, 1}}, MethodContext(run_control::CurrentRun(), trace::BoundListener()));
}

// The std::function hides the differing method signatures, so one measuring function can time
// systems, interpolation and differentiation.
struct TableCase {
    std::string name;
    std::function<void()> run;
};
std::vector<TableCase> TableCases() {
    std::vector<TableCase> cases;
    const std::pair<const char*, SystemMethod> systems[] = {
        {"cramer", CramerMethod}, {"gauss-jordan", GaussJordanMethod}, {"gauss", GaussMethod},
        {"inverse", InverseMatrixMethod}, {"seidel", SeidelMethod}, {"iteration", SystemSimpleIterationMethod},
        {"gauss-pivot", GaussPivotMethod}, {"lu", LuMethod}, {"cholesky", CholeskyMethod}, {"sor", RelaxationMethod}};
    for (const int n : {3, 10})
        for (const auto& [name, solve] : systems) {
            // The init-capture copies solve under its own name, since a structured binding cannot
            // be captured directly in C++17.
            cases.push_back({"linear/" + std::string(name) + "/" + std::to_string(n), [n, solve = solve] {
                                 // The system is built inside the timed call. That cost is in both
                                 // the method and the listened figure and draws their ratio
                                 // towards 1.
                                 const Vector2D A = Coefficients(n);
                                 const Vector1D B = RightSide(n);
                                 // The context must be made here, at run time: when TableCases
                                 // builds the list, MeasureTable has not yet bound its listener.
                                 const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
                                 const SystemResult result = solve({A, B, n}, context);
                                 benchmark::DoNotOptimize(result.x[1]);
                             }});
        }
    const std::pair<const char*, InterpolationMethod> forms[] = {
        {"lagrange", LagrangeMethod}, {"newton-forward", NewtonForwardMethod}, {"newton-backward", NewtonBackwardMethod}};
    for (const auto& [name, form] : forms)
        cases.push_back({"interpolate/" + std::string(name), [form = form] {
                             // As the run does: Newton's difference table once, then the query.
                             benchmark::DoNotOptimize(AtSineQuery(form).values[0]);
                         }});
    cases.push_back({"differentiate", [] { benchmark::DoNotOptimize(AtSineQuery(DerivativeMethod).values[0]); }});
    return cases;
}

void MeasureTable(benchmark::State& state, const TableCase& c, bool listened) {
    StepTables tables;
    // A null pointer binds no listener. The tables are still created and cleared in that case, so
    // both variants share the same overhead.
    const trace::ListenerScope listening(listened ? &tables : nullptr);
    for (auto _ : state) {
        c.run();
        tables.Clear();
    }
}

// Prints as usual and keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregate rows such as means are skipped. With repetitions, each run overwrites the one
        // before it under the same name, so the last one counts.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    // Keyed by the full registered name, so the suffixes looked up in main must match those used
    // at registration.
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Pair& pair : kPairs) {
        benchmark::RegisterBenchmark((std::string(pair.name) + "/method").c_str(), Measure, pair, pair.method);
        benchmark::RegisterBenchmark((std::string(pair.name) + "/plain").c_str(), Measure, pair, pair.plain);
        benchmark::RegisterBenchmark((std::string(pair.name) + "/listened").c_str(), MeasureListened, pair);
    }
    const std::vector<TableCase> tableCases = TableCases();
    for (const TableCase& c : tableCases) {
        // The two variants differ only in the flag, and their names only in the suffix that pairs
        // them up later.
        benchmark::RegisterBenchmark((c.name + "/method").c_str(), MeasureTable, c, false);
        benchmark::RegisterBenchmark((c.name + "/listened").c_str(), MeasureTable, c, true);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-32s %14s\n", "method vs plain double loop", "time ratio");
    for (const Pair& pair : kPairs) {
        // A filter on the command line can leave out either half of a pair, so a ratio is printed
        // only when both were timed. A value of 2.00 means the method takes twice as long as the
        // plain loop.
        const auto method = reporter.times.find(std::string(pair.name) + "/method");
        const auto plain = reporter.times.find(std::string(pair.name) + "/plain");
        if (method != reporter.times.end() && plain != reporter.times.end())
            std::printf("%-32s %14.2f\n", pair.name, method->second / plain->second);
    }
    // Without a listener a method pays one thread-local test per report; with one, the rows it builds.
    std::printf("\n%-32s %14s\n", "with a step listener vs none", "time ratio");
    // The second table covers the formula pairs and the table cases alike, while only the pairs
    // have a plain loop for the first.
    std::vector<std::string> names;
    for (const Pair& pair : kPairs) names.push_back(pair.name);
    for (const TableCase& c : tableCases) names.push_back(c.name);
    for (const std::string& name : names) {
        const auto method = reporter.times.find(name + "/method");
        const auto listened = reporter.times.find(name + "/listened");
        if (method != reporter.times.end() && listened != reporter.times.end())
            std::printf("%-32s %14.2f\n", name.c_str(), listened->second / method->second);
    }
    benchmark::Shutdown();
}
