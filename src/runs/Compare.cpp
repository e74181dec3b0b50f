#include "runs/Compare.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <new>

#include "formula/Pohidna.h"
#include "methods/Trace.h"
#include "methods/uDiffequa.h"
#include "methods/uIntegral.h"
#include "methods/uRivnana.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"
#include "runs/LabelledGrid.h"
#include "runs/PageInput.h"

namespace {

// What a method's row reports of its work: passes counted by the run, or a count known from the input.
struct Work {
    std::string word;              // "ітерацій", "кроків", …
    std::int64_t known = -1;       // a count known beforehand; -1: the passes the run counted
    int uncounted = 0;             // passes a method takes beyond those it counts (its first or its last)
};

// Runs one method into its row: the time, the passes, and its error's text where it fails. A stop request
// is no failure of the method: it ends the comparison.
CompareRow Measure(const std::string& method, const Work& work, const std::function<void(CompareRow&)>& compute) {
    CompareRow row;
    row.method = method;
    run_control::CheckStop();
    const std::uint64_t passes = run_control::Iterations();
    const auto start = std::chrono::steady_clock::now();
    // The count the method itself reports, as the output box's last line says it.
    const trace::WorkScope reported;
    try {
        compute(row);
        row.ok = true;
    } catch (const Error& error) {
        if (error.kind() == ErrorKind::Cancelled) throw;
        row.result = error.what();
    } catch (const std::bad_alloc&) {
        row.result = ErrorText(ErrorKind::OutOfMemory);
    }
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t counted = run_control::Iterations() - passes;
    if (row.ok && !work.word.empty()) {
        const std::uint64_t count = reported.Count() >= 0 ? static_cast<std::uint64_t>(reported.Count())
                                    : work.known >= 0     ? static_cast<std::uint64_t>(work.known)
                                                          : counted + work.uncounted;
        row.work = work.word + ": " + std::to_string(count);
    }
    return row;
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double most = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        most = std::max(most, static_cast<double>(std::fabs(static_cast<Extended>(a[k]) - b[k])));
    return most;
}

// Differences from row `reference` (or from `exact` when given), and the sentence naming it.
void Measure(CompareTable& table, int reference, const std::optional<double>& exact, const std::string& exactText) {
    if (exact) {
        table.reference = "від точного значення " + exactText + " (=" + FloatToStr(*exact) + ")";
        for (CompareRow& row : table.rows)
            if (row.ok) row.difference = LargestDifference(row.values, std::vector<double>(row.values.size(), *exact));
        return;
    }
    if (reference < 0) {
        table.reference = "жоден метод не дав відповіді";
        return;
    }
    table.referenceRow = reference;
    table.reference = "від методу " + table.rows[reference].method;
    for (CompareRow& row : table.rows)
        if (row.ok) row.difference = LargestDifference(row.values, table.rows[reference].values);
}

// The row with the least `measure` among those that succeeded (-1: none).
int Least(const CompareTable& table, const std::vector<double>& measure) {
    int best = -1;
    for (std::size_t k = 0; k < table.rows.size(); ++k)
        if (table.rows[k].ok && !std::isnan(measure[k]) && (best < 0 || measure[k] < measure[best]))
            best = static_cast<int>(k);
    return best;
}

// The first row that succeeded in `order` (-1: none).
int FirstOk(const CompareTable& table, std::initializer_list<int> order) {
    for (const int k : order)
        if (table.rows[k].ok) return k;
    return -1;
}

std::optional<double> ReadExact(const std::optional<std::string>& text) {
    if (!text || text->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    bool whole = false;
    return ReadEndField(*text, "Точне значення", whole);
}

// The integrals page's rule parameters for `method`, as its run sets them.
IntegralParameters IntegralParametersOf(const IntegralInput& input, int method, double a, double b) {
    enum : int { kMonteCarlo = 4, kSimpson = 5, kDoubleRecount = 6 };
    const ParameterValues used = ReadParameters(input.parameters, IntegralParameter, method);
    IntegralParameters parameters;
    if (const auto step = IntegralParameter(ParameterKind::Step, method)) {
        CheckStepCount(a, b, used.step, *step);
        parameters.step = used.step;
    }
    if (IntegralParameter(ParameterKind::Eps, method)) parameters.tolerance = used.eps;
    const int bound = static_cast<int>(used.maxIterations);
    if (method == kMonteCarlo) parameters.monteCarloPoints = bound;
    if (method == kSimpson) parameters.simpsonMaxPasses = bound;
    if (method == kDoubleRecount) parameters.doubleRecountMaxPasses = bound;
    return parameters;
}

}  // namespace

CompareTable CompareEquation(const EquationInput& input, const std::optional<std::string>& exactText) {
    static constexpr RootMethodWith kMethods[] = {ChordMethodWith, TangentMethodWith, CombinedMethodWith,
                                                  BisectionMethodWith, SimpleIterationMethodWith};
    const IntervalEnds ends = ReadEnds(input);
    const std::optional<double> exact = ReadExact(exactText);
    CompareTable table;
    std::vector<double> residuals;
    for (int m = 0; m < static_cast<int>(kEquationMethods.size()); ++m) {
        double residual = std::numeric_limits<double>::quiet_NaN();
        table.rows.push_back(Measure(kEquationMethods[m], {"ітерацій", -1, 1}, [&](CompareRow& row) {
            const ParameterValues used = ReadParameters(input.parameters, EquationParameter, m);
            const double x = kMethods[m](ends.a, ends.b, {used.eps, static_cast<int>(used.maxIterations)});
            row.values = {x};
            row.result = FloatToStr(x);
            residual = std::fabs(FormulaValue(x));
        }));
        residuals.push_back(residual);
    }
    // The smallest residual |f(x)| is the closest to a root.
    Measure(table, Least(table, residuals), exact, exactText.value_or(""));
    return table;
}

CompareTable CompareLinear(const LinearInput& input) {
    constexpr int kCramer = 0, kSeidel = 4, kSimpleIteration = 5;
    CheckSquareSystem(input.grid);
    Vector2D A;
    Vector1D B;
    std::int32_t n = 0;
    ReadSystem(input.grid, A, B, n);
    CompareTable table;
    std::vector<double> residuals;
    for (int m = 0; m < static_cast<int>(kLinearMethods.size()); ++m) {
        const bool iterative = m == kSeidel || m == kSimpleIteration;
        double residual = std::numeric_limits<double>::quiet_NaN();
        table.rows.push_back(Measure(kLinearMethods[m], {iterative ? "ітерацій" : ""}, [&](CompareRow& row) {
            if (m == kCramer && n > kMaxCompareCramerOrder) Raise(ErrorKind::CompareSkipped, std::to_string(n));
            Vector2D a = A;
            Vector1D x = B;
            const ParameterValues used = ReadParameters(input.parameters, LinearParameter, m);
            const IterationParameters iteration{used.eps, static_cast<int>(used.maxIterations)};
            if (m == kSeidel) SolveSeidelWith(a, x, n, iteration);
            else if (m == kSimpleIteration) SolveSimpleIterationWith(a, x, n, iteration);
            else kLinearMethodFunctions[static_cast<std::size_t>(m)](a, x, n);
            Extended most = 0;
            for (int i = 1; i <= n; ++i) {
                row.values.push_back(x[i]);
                row.result += (i > 1 ? " x" : "x") + std::to_string(i) + "=" + FloatToStr(x[i]);
                Extended r = -Extended(B[i]);
                for (int j = 1; j <= n; ++j) r += Extended(A[i][j]) * x[j];
                most = std::max(most, std::fabs(r));
            }
            residual = static_cast<double>(most);
        }));
        residuals.push_back(residual);
    }
    // The smallest residual ‖Ax − b‖∞ satisfies the equations best.
    Measure(table, Least(table, residuals), std::nullopt, "");
    return table;
}

CompareTable CompareInterpol(const InterpolInput& input) {
    const std::int32_t n = DataColumnCount(input.points);
    const TPointTable points = ReadPointTable(input.points);
    const std::int32_t m = DataColumnCount(input.queries);
    std::vector<Extended> queries;
    for (std::int32_t k = 1; k <= m; ++k) queries.push_back(ReadQueryValue(input.queries, k));
    CompareTable table;
    for (std::size_t method = 0; method < kInterpolMethods.size(); ++method)
        table.rows.push_back(Measure(kInterpolMethods[method], {"вузлів", n}, [&](CompareRow& row) {
            for (std::size_t k = 0; k < queries.size(); ++k) {
                const Extended y = kInterpolMethodFunctions[method](queries[k], points, n);
                row.values.push_back(static_cast<double>(y));
                row.result += ResultEntry(static_cast<std::int32_t>(k) + 1, y).substr(row.result.empty() ? 1 : 0);
            }
        }));
    // The three formulas give one polynomial; Lagrange's takes any distinct nodes.
    Measure(table, FirstOk(table, {0, 1, 2}), std::nullopt, "");
    return table;
}

CompareTable CompareIntegral(const IntegralInput& input, const std::optional<std::string>& exactText) {
    static constexpr IntegralRuleWith kRules[] = {LeftRectanglesWith, RightRectanglesWith, MiddleRectanglesWith,
                                                  TrapezoidsWith,     MonteCarloWith,      SimpsonWith,
                                                  DoubleRecountWith};
    const IntervalEnds ends = ReadEnds(input);
    const std::optional<double> exact = ReadExact(exactText);
    CompareTable table;
    for (int m = 0; m < static_cast<int>(kIntegralMethods.size()); ++m) {
        IntegralParameters parameters;
        // The double recount counts every pass but its first.
        Work work{"проходів", -1, m == 6 ? 1 : 0};
        std::string refused;
        try {
            parameters = IntegralParametersOf(input, m, ends.a, ends.b);
        } catch (const Error& error) {
            refused = error.what();
        }
        if (m < 4) work = {"кроків", FixedStepCells(ends.a, ends.b, parameters.step)};
        if (m == 4) work = {"точок", parameters.monteCarloPoints};
        table.rows.push_back(Measure(kIntegralMethods[m], work, [&](CompareRow& row) {
            if (!refused.empty()) throw Error(ErrorKind::FieldError, refused);
            const double s = kRules[m](ends.a, ends.b, parameters);
            row.values = {s};
            row.result = FloatToStr(s);
        }));
    }
    // Simpson's rule is of the highest order (4) and refines until its passes agree; then the second-order
    // rules with the double recount first, which also refines.
    Measure(table, FirstOk(table, {5, 6, 2, 3, 0, 1, 4}), exact, exactText.value_or(""));
    return table;
}

CompareTable CompareDiffequa(const DiffequaInput& input, const std::optional<std::string>& exactText) {
    static constexpr OdeMethodWith kMethods[] = {EulerMethodWith, RungeKuttaMethodWith, MilneMethodWith,
                                                 AdamsMethodWith};
    const IntervalEnds ends = ReadEnds(input);
    const double y0 = ReadInitialValue(input.y0);
    const std::optional<double> exact = ReadExact(exactText);
    CompareTable table;
    for (int m = 0; m < static_cast<int>(kDiffequaMethods.size()); ++m) {
        const ParameterValues used = ReadParameters(input.parameters, DiffequaParameter, m);
        CheckStepCount(ends.a, ends.b, used.step, *DiffequaParameter(ParameterKind::Step, m));
        table.rows.push_back(Measure(kDiffequaMethods[m], {"кроків", OdeSteps(ends.a, ends.b, used.step)},
                                     [&](CompareRow& row) {
                                         const double y = kMethods[m](ends.a, ends.b, y0, {used.step});
                                         row.values = {y};
                                         row.result = FloatToStr(y);
                                     }));
    }
    // Runge-Kutta: fourth order, one step at a time, with no start-up and no parasitic solutions.
    Measure(table, FirstOk(table, {1, 3, 2, 0}), exact, exactText.value_or(""));
    return table;
}

std::vector<std::string> CompareLines(const CompareTable& table) {
    std::vector<std::string> lines{"Метод\tРезультат\tОбсяг роботи\tЧас, мс\tРізниця"};
    for (const CompareRow& row : table.rows) {
        const std::string time = FloatToStr(std::round(row.seconds * 1e6) / 1e3);
        lines.push_back(row.method + "\t" + row.result + "\t" + row.work + "\t" + (row.ok ? time : "") + "\t" +
                        (row.difference ? FloatToStr(*row.difference) : ""));
    }
    lines.push_back("Різниця " + table.reference);
    return lines;
}
