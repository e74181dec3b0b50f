#include "methods/Trace.h"

namespace trace::detail {
thread_local constinit Listener* listener = nullptr;
thread_local constinit std::int64_t* work = nullptr;
}  // namespace trace::detail

namespace trace {
void NumberRow(std::initializer_list<Extended> numbers) {
    if (!detail::listener) return;
    const std::vector<Cell> cells(numbers.begin(), numbers.end());
    detail::listener->Row(cells);
}
}  // namespace trace
