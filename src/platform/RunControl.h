// The one computation in progress: a stop request that its loops check, and its progress, shared between
// the thread that computes and the window (or the command line's Ctrl+C). Only one run exists at a time.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Errors.h"

namespace run_control {

namespace detail {
extern std::atomic<bool> stopRequested;
extern std::atomic<std::uint64_t> iterations;
extern std::atomic<std::uint32_t> progressPermyriad;  // 0 … 10000, or kUnknown
}  // namespace detail

inline constexpr std::uint32_t kUnknownProgress = 0xFFFFFFFF;

// Called between runs: no stop request, no progress, no iterations.
void Reset();

// Asks the run in progress to stop at its next check. Safe from any thread and from a signal handler.
inline void RequestStop() noexcept { detail::stopRequested.store(true, std::memory_order_relaxed); }

// A cancellation point: raises the "stopped" error once a stop was requested.
inline void CheckStop() {
    if (detail::stopRequested.load(std::memory_order_relaxed)) [[unlikely]]
        Raise(ErrorKind::Cancelled);
}

// Progress where it is known: `done` of `total` (clamped to 0 … 1).
inline void ReportProgress(double done, double total) noexcept {
    double fraction = total > 0 ? done / total : 0;
    fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    if (fraction != fraction) fraction = 0;  // NaN
    detail::progressPermyriad.store(static_cast<std::uint32_t>(fraction * 10000), std::memory_order_relaxed);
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
    detail::iterations.fetch_add(1, std::memory_order_relaxed);
    CheckStop();
}

// For the window: progress in 0 … 10000 (kUnknownProgress when none was reported) and the pass count.
inline std::uint32_t ProgressPermyriad() noexcept {
    return detail::progressPermyriad.load(std::memory_order_relaxed);
}
inline std::uint64_t Iterations() noexcept { return detail::iterations.load(std::memory_order_relaxed); }

}  // namespace run_control
