// A computation in progress: a stop request that its loops check, and its progress, shared between the
// thread that computes and the window (or the command line's Ctrl+C). Each run has its own state, so a
// page computing in the background and another page's run never stop or report for each other: a thread
// works on the program's default run until it binds one of its own with RunScope.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Errors.h"

namespace run_control {

inline constexpr std::uint32_t kUnknownProgress = 0xFFFFFFFF;

// One run's stop request, progress and pass count. Safe from any thread; RequestStop also from a signal
// handler.
class RunState {
public:
    // No stop request, no progress, no iterations: called between runs.
    void Reset() noexcept;
    void RequestStop() noexcept { stopRequested_.store(true, std::memory_order_relaxed); }
    bool StopRequested() const noexcept { return stopRequested_.load(std::memory_order_relaxed); }
    // Progress in 0 … 10000, kUnknownProgress when none was reported.
    std::uint32_t ProgressPermyriad() const noexcept { return progressPermyriad_.load(std::memory_order_relaxed); }
    std::uint64_t Iterations() const noexcept { return iterations_.load(std::memory_order_relaxed); }

    void SetProgress(std::uint32_t permyriad) noexcept {
        progressPermyriad_.store(permyriad, std::memory_order_relaxed);
    }
    void AddIteration() noexcept { iterations_.fetch_add(1, std::memory_order_relaxed); }
    // Takes back passes that were not the run's own (a check recomputing the answer to estimate its error).
    void RemoveIterations(std::uint64_t count) noexcept { iterations_.fetch_sub(count, std::memory_order_relaxed); }

private:
    std::atomic<bool> stopRequested_{false};
    std::atomic<std::uint64_t> iterations_{0};
    std::atomic<std::uint32_t> progressPermyriad_{kUnknownProgress};
};

namespace detail {
extern RunState defaultRun;
// The run the calling thread computes for; the program's default run unless RunScope bound another.
extern thread_local constinit RunState* currentRun;
}  // namespace detail

// Binds the calling thread to `run` for the scope's lifetime (a page's worker thread).
class RunScope {
public:
    explicit RunScope(RunState& run) noexcept : previous_(detail::currentRun) { detail::currentRun = &run; }
    ~RunScope() { detail::currentRun = previous_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RunState* previous_;
};

// The calling thread's run.
inline RunState& CurrentRun() noexcept { return *detail::currentRun; }

// The calling thread's run between runs: no stop request, no progress, no iterations.
inline void Reset() noexcept { CurrentRun().Reset(); }

// Asks the calling thread's run to stop at its next check (the command line's Ctrl+C, on its one thread).
inline void RequestStop() noexcept { CurrentRun().RequestStop(); }

// A cancellation point: raises the "stopped" error once a stop was requested.
inline void CheckStop() {
    if (CurrentRun().StopRequested()) [[unlikely]]
        Raise(ErrorKind::Cancelled);
}

// Progress where it is known: `done` of `total` (clamped to 0 … 1).
inline void ReportProgress(double done, double total) noexcept {
    double fraction = total > 0 ? done / total : 0;
    fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    if (fraction != fraction) fraction = 0;  // NaN
    CurrentRun().SetProgress(static_cast<std::uint32_t>(fraction * 10000));
}

// Progress of a march from `from` to `to` by its running abscissa, reported every kEvery steps so the
// common step costs one increment and one test.
class MarchProgress {
public:
    MarchProgress(double from, double to) : from_(from), length_(to - from) {}
    void At(double x) noexcept {
        if ((++steps_ & (kEvery - 1)) == 0) ReportProgress(x - from_, length_);
    }

private:
    static constexpr unsigned kEvery = 1024;
    double from_, length_;
    unsigned steps_ = 0;
};

// One more pass of an iteration whose end is not known in advance; also a cancellation point.
inline void CountIteration() {
    CurrentRun().AddIteration();
    CheckStop();
}

// The calling thread's run: progress in 0 … 10000 (kUnknownProgress when none was reported) and passes.
inline std::uint32_t ProgressPermyriad() noexcept { return CurrentRun().ProgressPermyriad(); }
inline std::uint64_t Iterations() noexcept { return CurrentRun().Iterations(); }

}  // namespace run_control
