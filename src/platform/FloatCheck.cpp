/*
 * Sorts values refused by StoreDouble or CheckExtended: NaN is invalid, anything else an overflow,
 * including a finite 1E400 too large for 64 bits.
 */
#include "platform/FloatCheck.h"

namespace fpcheck_detail {
void RaiseNonFinite(Extended value) {
    Raise(std::isnan(value) ? ErrorKind::FloatInvalid : ErrorKind::FloatOverflow);
}
}  // namespace fpcheck_detail
