#include "methods/Trace.h"

namespace trace::detail {
thread_local constinit Listener* listener = nullptr;
thread_local constinit std::int64_t* work = nullptr;
}  // namespace trace::detail
