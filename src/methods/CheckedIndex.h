// Array access with range checking, as the methods modules index their tables: an index outside the
// array raises "Range check error" instead of reading past it.
#pragma once

#include <cstdint>

#include "platform/Errors.h"

template <typename Vector>
auto& CheckedAt(Vector& vector, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= vector.size()) [[unlikely]]
        Raise(ErrorKind::RangeCheck);
    return vector[static_cast<std::size_t>(index)];
}
