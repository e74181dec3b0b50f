/*
 * Defines the per-thread pointers that the scopes bind and restore, and reports rows of plain
 * numbers.
 */
#include "methods/Trace.h"

#include <vector>

#include "methods/method_context.h"

namespace trace::detail {
thread_local constinit Listener* listener = nullptr;
thread_local constinit std::int64_t* work = nullptr;
}  // namespace trace::detail

// Tests steps_ first, so an unheard row builds no cell vector.
void MethodContext::NumberRow(std::initializer_list<Extended> numbers) const {
    if (!steps_) return;
    const std::vector<trace::Cell> cells(numbers.begin(), numbers.end());
    steps_->Row(cells);
}
