// The formula field's work on each key: the check and the reading of the text (one FormulaAnalysis, its
// first finding or, when there is none, the reading), for the worst shapes a field of 32,767 characters
// can hold, at 1,000, 8,000 and 32,767 characters. Beside it, the compile of the same text (SetFormula,
// which each key also does) and the ratio of the two. A key must stay well under 16 ms at every length.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "formula/FormulaCheck.h"
#include "formula/current_formula.h"

namespace {

constexpr std::size_t kLengths[] = {1000, 8000, 32767};
constexpr int kLengthCount = static_cast<int>(std::size(kLengths));

// head, then as many pieces as fit, then tail and one `close` for each piece: at most n characters.
std::string Fill(std::size_t n, const std::string& head, const std::string& piece, const std::string& tail,
                 const std::string& close = "") {
    std::string text = head;
    std::size_t pieces = 0;
    while (text.size() + piece.size() + tail.size() + (pieces + 1) * close.size() <= n) {
        text += piece;
        ++pieces;
    }
    text += tail;
    for (std::size_t i = 0; i < pieces; ++i) text += close;
    return text;
}

struct Shape {
    const char* name;
    std::string (*make)(std::size_t n);
};

const Shape kShapes[] = {
    {"x+( chain, closed", [](std::size_t n) { return Fill(n, "", "x+(", "x", ")"); }},
    {"x+( chain, open", [](std::size_t n) { return Fill(n, "", "x+(", "x"); }},
    {"nested -(, closed", [](std::size_t n) { return Fill(n, "", "-(", "x", ")"); }},
    {"nested -(, open", [](std::size_t n) { return Fill(n, "", "-(", "x"); }},
    {"long sum", [](std::size_t n) { return Fill(n, "x", "+x", ""); }},
    {"long product", [](std::size_t n) { return Fill(n, "x", "*x", ""); }},
    {"power chain (a warning each)", [](std::size_t n) { return Fill(n, "x", "^2", ""); }},
    {"minus signs (an error each)", [](std::size_t n) { return Fill(n, "", "-", "x"); }},
    {"sin(sin(...))", [](std::size_t n) { return Fill(n, "", "sin(", "x", ")"); }},
    {"sinsin...x", [](std::size_t n) { return Fill(n, "", "sin", "x"); }},
    {"long number", [](std::size_t n) { return Fill(n, "0.", "1", ""); }},
    {"open brackets", [](std::size_t n) { return Fill(n, "", "(", ""); }},
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

const std::string& Text(int shape, int length) {
    static std::map<std::pair<int, int>, std::string> texts;
    const auto [at, added] = texts.try_emplace({shape, length});
    if (added) at->second = kShapes[shape].make(kLengths[length]);
    return at->second;
}

// What the field does on a key besides the compile: one analysis, its first finding or its reading.
void BM_Key(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const FormulaAnalysis analysis(text);
        if (analysis.FindingCount() > 0) benchmark::DoNotOptimize(analysis.Finding(0));
        else benchmark::DoNotOptimize(analysis.Reading());
    }
}

void BM_Compile(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(SetFormula(text));
}

void ShapesAndLengths(benchmark::internal::Benchmark* benchmark) {
    for (int shape = 0; shape < kShapeCount; ++shape)
        for (int length = 0; length < kLengthCount; ++length) benchmark->Args({shape, length});
}

BENCHMARK(BM_Key)->Name("Key")->Apply(ShapesAndLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->Name("Compile")->Apply(ShapesAndLengths)->Unit(benchmark::kMillisecond);

// The console report, and a table of the least CPU time per iteration over --benchmark_repetitions.
class KeyReporter : public benchmark::ConsoleReporter {
public:
    KeyReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string& args = run.run_name.args;
            const std::size_t slash = args.find('/');
            const Key key{run.run_name.function_name, std::stoi(args.substr(0, slash)), std::stoi(args.substr(slash + 1))};
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const auto [at, added] = seconds_.try_emplace(key, seconds);
            if (!added && seconds < at->second) at->second = seconds;
        }
    }

    void PrintTable() const {
        std::printf("\n%-30s %8s %12s %12s %9s\n", "shape", "chars", "key ms", "compile ms", "key/comp");
        for (int shape = 0; shape < kShapeCount; ++shape)
            for (int length = 0; length < kLengthCount; ++length) {
                const double key = Find("Key", shape, length), compile = Find("Compile", shape, length);
                if (key == 0 && compile == 0) continue;  // not run (--benchmark_filter)
                std::printf("%-30s %8zu %12.3f %12.3f %9.2f%s\n", kShapes[shape].name, Text(shape, length).size(), key * 1e3,
                            compile * 1e3, compile > 0 ? key / compile : 0, key > 0.016 ? "  over 16 ms" : "");
            }
    }

private:
    using Key = std::tuple<std::string, int, int>;
    double Find(const std::string& name, int shape, int length) const {
        const auto found = seconds_.find({name, shape, length});
        return found == seconds_.end() ? 0 : found->second;
    }
    std::map<Key, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeyReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
