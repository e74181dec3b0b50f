// The four arithmetic operations of the language, shared by the operation routines and the compiled
// program so both round and fault alike: computed in Extended, stored as a 64-bit real.
#pragma once

#include "platform/Extended.h"
#include "platform/FloatCheck.h"

inline double ApplySum(double left, double right) { return StoreDouble(static_cast<Extended>(left) + right); }
inline double ApplyDifference(double left, double right) {
    return StoreDouble(static_cast<Extended>(left) - right);
}
inline double ApplyProduct(double left, double right) {
    return StoreDouble(static_cast<Extended>(left) * right);
}
inline double ApplyQuotient(double left, double right) { return StoreDouble(Divide(left, right)); }
