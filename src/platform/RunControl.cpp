#include "platform/RunControl.h"

namespace run_control {
namespace detail {
std::atomic<bool> stopRequested{false};
std::atomic<std::uint64_t> iterations{0};
std::atomic<std::uint32_t> progressPermyriad{kUnknownProgress};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop request is set from a signal handler");
}  // namespace detail

void Reset() {
    detail::stopRequested.store(false);
    detail::iterations.store(0);
    detail::progressPermyriad.store(kUnknownProgress);
}
}  // namespace run_control
