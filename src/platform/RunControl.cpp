/*
 * Holds the default run that each thread's pointer starts at, and clears a run's three atomics one
 * by one, not as a unit.
 */
#include "platform/RunControl.h"

namespace run_control {
namespace detail {
RunState defaultRun;
thread_local constinit RunState* currentRun = &defaultRun;
static_assert(std::atomic<bool>::is_always_lock_free, "the stop request is set from a signal handler");
}  // namespace detail

void RunState::Reset() noexcept {
    stopRequested_.store(false);
    iterations_.store(0);
    progressPermyriad_.store(kUnknownProgress);
}
}  // namespace run_control
