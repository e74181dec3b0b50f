// Floating-point fault detection in the shape of the x87 unit with its faults unmasked: invalid operation,
// division by zero and overflow raise an Error at the step where they happen; underflow and inexact
// results raise nothing. The common case is one finiteness test; the texts are chosen on a cold path.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/Errors.h"
#include "platform/Extended.h"

namespace fpcheck_detail {
[[noreturn]] void RaiseNonFinite(Extended value);
}

// From this magnitude on (the midpoint between the largest 64-bit real and 2^1024) an Extended value
// rounds to infinity when stored as a 64-bit real.
inline constexpr Extended kStoreOverflowThreshold = 0x1.fffffffffffff8p1023L;

// Round an Extended result to the 64-bit real it is stored as. NaN is an invalid operation; an infinity
// (or a finite value beyond the 64-bit range) is an overflow. Division by zero is caught by Divide.
// The test is made on the Extended value, so the rounded value can go straight to its destination.
inline double StoreDouble(Extended value) {
    if (std::fabs(value) < kStoreOverflowThreshold) [[likely]]
        return static_cast<double>(value);
    fpcheck_detail::RaiseNonFinite(value);
}

// Keep an Extended result as Extended (the 80-bit tables), with the same faults as StoreDouble.
inline Extended CheckExtended(Extended value) {
    if (std::isfinite(value)) [[likely]]
        return value;
    fpcheck_detail::RaiseNonFinite(value);
}

// a / b as the x87 divides: 0/0 (or NaN/0) is an invalid operation, any other x/0 a division by zero.
inline Extended Divide(Extended a, Extended b) {
    if (b == 0) [[unlikely]]
        Raise((a == 0 || std::isnan(a)) ? ErrorKind::FloatInvalid : ErrorKind::FloatZeroDivide);
    return a / b;
}

// Truncation towards zero into a 64-bit signed integer; outside its range (or NaN) the x87 store of an
// integer faults with an invalid operation.
inline std::int64_t TruncToInt64(Extended value) {
    constexpr Extended kTwo63 = 9223372036854775808.0L;
    if (!(value > -kTwo63 - 1 && value < kTwo63)) [[unlikely]]
        Raise(ErrorKind::FloatInvalid);
    return static_cast<std::int64_t>(value);
}
