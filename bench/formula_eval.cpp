// The formula evaluator next to muParser on typical student formulas: ns per evaluation of the current
// formula (80-bit arithmetic, a fault check per operation) against muParser's 64-bit bytecode, both at
// the same million x values, and µs per compile (every keystroke compiles). Then compile times (the
// whole SetFormula: the tree and the program) of the worst shapes a 32,767-character field can hold,
// which must stay under 50 ms. The tables at the end give ours / muParser.
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "formula/current_formula.h"
#include "platform/Errors.h"

namespace {

struct Formula {
    const char* ours;
    const char* muparser;  // the same function in muParser's syntax
    bool functions;        // has a function or a power
};

const Formula kFormulas[] = {
    {"x*x", "x*x", false},
    {"x*x-2", "x*x-2", false},
    {"x^3-2*x-5", "x^3-2*x-5", true},
    {"sin(x)*exp(-x)", "sin(x)*exp(-x)", true},
    {"sqrt(1+x*x)", "sqrt(1+x*x)", true},
    {"ln(x+2)/(x*x+1)", "ln(x+2)/(x*x+1)", true},
    {"sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2", true},
    {"(x+1)*(x-1)*(x+2)*(x-2)/(x*x+3)", "(x+1)*(x-1)*(x+2)*(x-2)/(x*x+3)", false},
    {"x*x*x-2*x*x+3*x-4+x/5-x*x/6+7*x-8/(x+9)+11", "x*x*x-2*x*x+3*x-4+x/5-x*x/6+7*x-8/(x+9)+11", false},
};
constexpr int kFormulaCount = static_cast<int>(std::size(kFormulas));

constexpr int kPoints = 1000000;

// x from -1.5 to 2.5: inside every formula's domain (ln needs x > -2).
const std::vector<double>& Points() {
    static const std::vector<double> points = [] {
        std::vector<double> xs(kPoints);
        for (int i = 0; i < kPoints; ++i) xs[i] = -1.5 + 4.0 * (i + 0.5) / kPoints;
        return xs;
    }();
    return points;
}

struct MuParser {
    mu::Parser parser;
    double x = 0;
    explicit MuParser(const char* text) {
        parser.DefineVar("x", &x);
        parser.SetExpr(text);
    }
    double operator()(double at) {
        x = at;
        return parser.Eval();
    }
};

// Both evaluators compute the same function: checked before anything is timed.
bool SameFunctions() {
    bool same = true;
    for (const Formula& formula : kFormulas) {
        SetFormula(formula.ours);
        MuParser theirs(formula.muparser);
        for (double x : {-1.25, 0.0, 0.3, 1.0, 2.4}) {
            const double a = FormulaValue(x), b = theirs(x);
            if (std::fabs(a - b) > 1e-12 * std::max(1.0, std::fabs(b))) {
                std::fprintf(stderr, "%s differs at %g: %.17g against %.17g\n", formula.ours, x, a, b);
                same = false;
            }
        }
    }
    return same;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// The loop around the evaluations with an out-of-line call that does nothing: the floor under both.
[[gnu::noipa]] double Identity(double x) { return x; }

void BM_Floor(benchmark::State& state) {
    const std::vector<double>& xs = Points();
    for (auto _ : state) {
        double sum = 0;
        for (double x : xs) sum += Identity(x);
        benchmark::DoNotOptimize(sum);
    }
}

// Both evaluators in turns of a few thousand points, each timed on the thread's CPU clock, so that
// other work on the machine weighs on both alike. One iteration is the million points for each.
void BM_Eval(benchmark::State& state) {
    SetFormula(kFormulas[state.range(0)].ours);
    MuParser theirs(kFormulas[state.range(0)].muparser);
    const std::vector<double>& xs = Points();
    constexpr int kTurn = 4096;
    double ours_seconds = 0, theirs_seconds = 0;
    for (auto _ : state) {
        for (int begin = 0; begin < kPoints; begin += kTurn) {
            const int end = std::min(begin + kTurn, kPoints);
            double sum = 0;
            const double t0 = ThreadSeconds();
            for (int i = begin; i < end; ++i) sum += FormulaValue(xs[i]);
            const double t1 = ThreadSeconds();
            for (int i = begin; i < end; ++i) sum += theirs(xs[i]);
            const double t2 = ThreadSeconds();
            benchmark::DoNotOptimize(sum);
            ours_seconds += t1 - t0;
            theirs_seconds += t2 - t1;
        }
    }
    const double evaluations = static_cast<double>(state.iterations()) * kPoints;
    state.counters["ours_ns"] = ours_seconds / evaluations * 1e9;
    state.counters["muparser_ns"] = theirs_seconds / evaluations * 1e9;
    state.counters["ratio"] = ours_seconds / theirs_seconds;
}

// A compile and the first evaluation (muParser parses on its first Eval).
void BM_CompileOurs(benchmark::State& state) {
    const char* text = kFormulas[state.range(0)].ours;
    for (auto _ : state) {
        SetFormula(text);
        benchmark::DoNotOptimize(FormulaValue(0.5));
    }
}

void BM_CompileMuParser(benchmark::State& state) {
    const char* text = kFormulas[state.range(0)].muparser;
    mu::Parser parser;
    double x = 0.5;
    parser.DefineVar("x", &x);
    for (auto _ : state) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
}

// The worst shapes for the compiler, each at most 32,767 characters.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A tree of 2^depth leaves of equal depth: (B)+(B).
std::string Balanced(int depth, const std::string& leaf) {
    return depth == 0 ? leaf : "(" + Balanced(depth - 1, leaf) + ")+(" + Balanced(depth - 1, leaf) + ")";
}

const std::vector<std::pair<std::string, std::string>>& WorstShapes() {
    static const std::vector<std::pair<std::string, std::string>> shapes = {
        {"deep brackets", Repeat("(", 16383) + "x" + Repeat(")", 16383)},
        {"open brackets only", Repeat("(", 32767)},
        {"brackets one short", Repeat("(", 16383) + "x+1" + Repeat(")", 16381)},
        {"brackets in a function's operand", "sin" + Repeat("(", 16381) + "x" + Repeat(")", 16381)},
        {"bracket runs in one operand", Repeat("(x)", 10922)},
        {"long sum", "x" + Repeat("+x", 16383)},
        {"long product", "x" + Repeat("*x", 16383)},
        {"power chain", "x" + Repeat("^x", 16383)},
        {"right chain in brackets", Repeat("x+(", 8191) + "x" + Repeat(")", 8191)},
        {"brackets around a left chain", Repeat("(", 8191) + "x" + Repeat("+1)", 8191)},
        {"nested functions", Repeat("sin(", 6553) + "x" + Repeat(")", 6553)},
        {"functions without brackets", Repeat("sin", 10922) + "x"},
        {"minus signs", Repeat("-", 32766) + "x"},
        {"nested unary minus", Repeat("-(", 10921) + "x" + Repeat(")", 10921)},
        {"balanced tree", Balanced(12, "y*x")},
        {"long mantissa", "0." + Repeat("1", 32765)},
        {"long number (fails)", Repeat("1", 32767)},
        {"digits before a chain (fails)", Repeat("1", 28000) + Repeat("+x", 2383)},
    };
    return shapes;
}

void BM_CompileWorst(benchmark::State& state) {
    const std::string& text = WorstShapes()[state.range(0)].second;
    int status = 0;
    for (auto _ : state) status = SetFormula(text);
    state.SetLabel(WorstShapes()[state.range(0)].first + (status ? ", status 200" : ""));
}

BENCHMARK(BM_Floor)->Name("Floor")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eval)->Name("Eval")->DenseRange(0, kFormulaCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileOurs)->Name("CompileOurs")->DenseRange(0, kFormulaCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileMuParser)->Name("CompileMuParser")->DenseRange(0, kFormulaCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileWorst)->Name("CompileWorst")->DenseRange(0, 17)->Unit(benchmark::kMillisecond);

// The console report, the evaluation counters of every repetition, and the least CPU time per iteration
// of the other runs over --benchmark_repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::pair<std::string, int> key{run.run_name.function_name, std::stoi(run.run_name.args)};
            if (key.first == "Eval") {
                // The repetition with the median ratio.
                evaluations_[key.second].push_back(
                    {run.counters.at("ours_ns"), run.counters.at("muparser_ns"), run.counters.at("ratio")});
                continue;
            }
            // The least of the repetitions: the one least disturbed by other work on the machine.
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const auto [at, added] = seconds_.try_emplace(key, seconds);
            if (!added && seconds < at->second) at->second = seconds;
        }
    }

    void PrintTables() const {
        std::printf("\n%-44s %9s %11s %7s %12s %12s %7s\n", "formula", "ours ns", "muParser ns", "ratio",
                    "ours µs/comp", "muP µs/comp", "ratio");
        double log_sum = 0;
        int count = 0;
        for (int i = 0; i < kFormulaCount; ++i) {
            const Evaluation evaluation = Median(i);
            const double compile_ours = Find("CompileOurs", i) * 1e6, compile_theirs = Find("CompileMuParser", i) * 1e6;
            std::printf("%-44s %9.2f %11.2f %7.2f %12.2f %12.2f %7.2f%s\n", kFormulas[i].ours, evaluation.ours_ns,
                        evaluation.theirs_ns, evaluation.ratio, compile_ours, compile_theirs,
                        compile_theirs > 0 ? compile_ours / compile_theirs : 0,
                        kFormulas[i].functions ? "" : "  (no function or power)");
            if (evaluation.ratio > 0) {
                log_sum += std::log(evaluation.ratio);
                ++count;
            }
        }
        if (count) std::printf("geometric mean of the evaluation ratios: %.2f\n", std::exp(log_sum / count));
        std::printf("the loop with a call that does nothing (in both figures): %.2f ns\n",
                    Find("Floor", 0) / kPoints * 1e9);
        std::printf("\n%-40s %8s %12s\n", "worst shape", "chars", "compile ms");
        for (std::size_t i = 0; i < WorstShapes().size(); ++i)
            std::printf("%-40s %8zu %12.2f\n", WorstShapes()[i].first.c_str(), WorstShapes()[i].second.size(),
                        Find("CompileWorst", static_cast<int>(i)) * 1e3);
    }

private:
    struct Evaluation {
        double ours_ns = 0, theirs_ns = 0, ratio = 0;
    };
    Evaluation Median(int formula) const {
        const auto found = evaluations_.find(formula);
        if (found == evaluations_.end()) return {};
        std::vector<Evaluation> runs = found->second;
        std::sort(runs.begin(), runs.end(), [](const Evaluation& a, const Evaluation& b) { return a.ratio < b.ratio; });
        return runs[runs.size() / 2];
    }
    double Find(const std::string& name, int arg) const {
        const auto found = seconds_.find({name, arg});
        return found == seconds_.end() ? 0 : found->second;
    }
    std::map<std::pair<std::string, int>, double> seconds_;
    std::map<int, std::vector<Evaluation>> evaluations_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SameFunctions()) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTables();
    benchmark::Shutdown();
    return 0;
}
