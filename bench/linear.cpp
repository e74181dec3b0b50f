// What the linear-systems methods cost next to Eigen's partial-pivot LU on the same systems: the 80-bit,
// range-checked, pivot-free eliminations against a 64-bit LU solve, and the cofactor determinant (and
// Cramer's n + 1 of them) against the LU's determinant. The table at the end gives ours / Eigen.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include <unistd.h>

#include "methods/linear_systems.h"
#include "platform/RunControl.h"

namespace {

constexpr int kMinOrder = 3;
constexpr int kMaxOrder = 10;

// A diagonally dominant system (every pivot non-zero without pivoting) with a solution near (1, …, 1).
double Coefficient(int i, int j, int n) { return i == j ? n + i : 1.0 / (i + j); }
double RightHandSide(int i, int n) {
    double sum = 0;
    for (int j = 1; j <= n; ++j) sum += Coefficient(i, j, n);
    return sum;
}

std::pair<Vector2D, Vector1D> OurSystem(int n) {
    Vector2D A(n + 1, n + 1);
    Vector1D B(n + 1);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) A[i][j] = Coefficient(i, j, n);
        B[i] = RightHandSide(i, n);
    }
    return {A, B};
}

std::pair<Eigen::MatrixXd, Eigen::VectorXd> EigenSystem(int n) {
    Eigen::MatrixXd A(n, n);
    Eigen::VectorXd b(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) A(i - 1, j - 1) = Coefficient(i, j, n);
        b(i - 1) = RightHandSide(i, n);
    }
    return {A, b};
}

// Each iteration solves afresh from the same A and B (the methods only read them), with nobody listening.
template <SystemMethod Solve>
void BM_Ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto [A, B] = OurSystem(n);
    const MethodContext context(run_control::CurrentRun());
    for (auto _ : state) {
        const SystemResult result = Solve({A, B, n}, context);
        benchmark::DoNotOptimize(result.x[1]);
    }
}

void BM_EigenLU(benchmark::State& state) {
    const auto [A, b] = EigenSystem(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Eigen::VectorXd x = A.partialPivLu().solve(b);
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_Determinant(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Vector2D A = OurSystem(n).first;
    const MethodContext context(run_control::CurrentRun());
    for (auto _ : state) benchmark::DoNotOptimize(Determinant(A, n, context));
}

void BM_EigenDeterminant(benchmark::State& state) {
    const Eigen::MatrixXd A = EigenSystem(static_cast<int>(state.range(0))).first;
    for (auto _ : state) benchmark::DoNotOptimize(A.partialPivLu().determinant());
}

BENCHMARK(BM_Ours<GaussMethod>)->Name("Gauss")->DenseRange(kMinOrder, kMaxOrder);
BENCHMARK(BM_Ours<GaussJordanMethod>)->Name("GaussJordan")->DenseRange(kMinOrder, kMaxOrder);
BENCHMARK(BM_Ours<InverseMatrixMethod>)->Name("InverseMatrix")->DenseRange(kMinOrder, kMaxOrder);
BENCHMARK(BM_Ours<CramerMethod>)->Name("Cramer")->DenseRange(kMinOrder, kMaxOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenLU)->Name("EigenLU")->DenseRange(kMinOrder, kMaxOrder);
BENCHMARK(BM_Determinant)->Name("Determinant")->DenseRange(kMinOrder, kMaxOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenDeterminant)->Name("EigenDeterminant")->DenseRange(kMinOrder, kMaxOrder);

// The console report, and the CPU time per iteration in nanoseconds of every run by name and order (CPU
// time, so that other work on the machine skews the ratio less).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            nanoseconds_[{run.run_name.function_name, std::stoi(run.run_name.args)}] = seconds * 1e9;
        }
    }

    void PrintRatios() const {
        const std::pair<const char*, const char*> columns[] = {
            {"Gauss", "EigenLU"}, {"GaussJordan", "EigenLU"}, {"InverseMatrix", "EigenLU"},
            {"Cramer", "EigenLU"}, {"Determinant", "EigenDeterminant"}};
        std::printf("\nours / Eigen (CPU time per solve)\n%5s", "n");
        for (const auto& [ours, eigen] : columns) std::printf(" %14s", ours);
        std::printf("\n");
        for (int n = kMinOrder; n <= kMaxOrder; ++n) {
            std::printf("%5d", n);
            for (const auto& [ours, eigen] : columns) {
                const auto a = nanoseconds_.find({ours, n});
                const auto b = nanoseconds_.find({eigen, n});
                if (a == nanoseconds_.end() || b == nanoseconds_.end()) std::printf(" %14s", "-");
                else std::printf(" %14.1f", a->second / b->second);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::pair<std::string, int>, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
