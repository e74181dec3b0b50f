// Sine, cosine, exponential, logarithm and arctangent in the 80-bit type, several times faster than the
// C library's long double functions: exp, ln and arctan from the unit's own instructions (f2xm1, fscale,
// fyl2x, fpatan), the exponential after reducing by a multiple of ln 2 so that f2xm1 sees |t| <= 1/2;
// sine and cosine as polynomials after reducing by a multiple of pi/2 carried to 160 bits (the unit's
// fsincos is slower and exact only near 0). Each result is within a few units in the last place of the
// 80-bit type.
#pragma once

#include <cmath>

#include "platform/Extended.h"

namespace x87 {

// pi/2 in four parts: the first three of 32 bits, so k * part is exact for |k| < 2^32.
inline constexpr Extended kHalfPi1 = 0x1.921fb544p0L;
inline constexpr Extended kHalfPi2 = 0x1.0b4611a6p-34L;
inline constexpr Extended kHalfPi3 = 0x1.3198a2e0p-69L;
inline constexpr Extended kHalfPi4 = 0x1.b839a252049c1114p-104L;
inline constexpr Extended kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
// Below this the reduction above is exact enough; beyond it the library's own reduction serves.
inline constexpr Extended kReductionLimit = 0x1p31L;
inline constexpr Extended kQuarterPi = 0x1.921fb54442d1846ap-1L;
// Adding and subtracting 1.5 * 2^63 rounds an Extended of magnitude below 2^62 to an integer.
inline constexpr Extended kRoundingShift = 0x1.8p63L;

// Taylor polynomials of sine and cosine, to the last term that still counts for |r| <= pi/4 in 64 bits.
inline Extended SinKernel(Extended r) {
    const Extended z = r * r;
    Extended p = 1 / 51090942171709440000.0L;  // 1/21!
    p = p * z - 1 / 121645100408832000.0L;
    p = p * z + 1 / 355687428096000.0L;
    p = p * z - 1 / 1307674368000.0L;
    p = p * z + 1 / 6227020800.0L;
    p = p * z - 1 / 39916800.0L;
    p = p * z + 1 / 362880.0L;
    p = p * z - 1 / 5040.0L;
    p = p * z + 1 / 120.0L;
    p = p * z - 1 / 6.0L;
    return r + r * z * p;
}

inline Extended CosKernel(Extended r) {
    const Extended z = r * r;
    Extended q = 1 / 2432902008176640000.0L;  // 1/20!
    q = q * z - 1 / 6402373705728000.0L;
    q = q * z + 1 / 20922789888000.0L;
    q = q * z - 1 / 87178291200.0L;
    q = q * z + 1 / 479001600.0L;
    q = q * z - 1 / 3628800.0L;
    q = q * z + 1 / 40320.0L;
    q = q * z - 1 / 720.0L;
    q = q * z + 1 / 24.0L;
    q = q * z - 0.5L;
    return 1 + z * q;
}

// x = k pi/2 + r with |r| <= pi/4 (a little more at the limit); false where the library must reduce.
inline bool Reduce(Extended x, long long& quadrant, Extended& r) {
    if (std::fabs(x) <= kQuarterPi) {
        quadrant = 0;
        r = x;
        return true;
    }
    if (!(std::fabs(x) < kReductionLimit)) return false;
    const Extended k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    r = (((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3) - k * kHalfPi4;
    quadrant = static_cast<long long>(k) & 3;
    return true;
}

// sin(x) and cos(x) for |x| < 2^63.
inline Extended Sin(Extended x) {
    long long quadrant;
    Extended r;
    if (!Reduce(x, quadrant, r)) return sinl(x);
    const Extended value = (quadrant & 1) ? CosKernel(r) : SinKernel(r);
    return (quadrant & 2) ? -value : value;
}

inline Extended Cos(Extended x) {
    long long quadrant;
    Extended r;
    if (!Reduce(x, quadrant, r)) return cosl(x);
    const Extended value = (quadrant & 1) ? SinKernel(r) : CosKernel(r);
    return ((quadrant + 1) & 2) ? -value : value;
}

inline void SinCos(Extended x, Extended& sine, Extended& cosine) {
    long long quadrant;
    Extended r;
    if (!Reduce(x, quadrant, r)) {
        sine = sinl(x);
        cosine = cosl(x);
        return;
    }
    const Extended s = SinKernel(r), c = CosKernel(r);
    sine = (quadrant & 1) ? c : s;
    cosine = (quadrant & 1) ? s : c;
    if (quadrant & 2) sine = -sine;
    if ((quadrant + 1) & 2) cosine = -cosine;
}

// ln 2 in two parts, the first of 48 bits, so n * part is exact for every n the exponent range allows.
inline constexpr Extended kLn2High = 0x1.62e42fefa39ep-1L;
inline constexpr Extended kLn2Low = 0x1.e6af278ece600fccp-50L;
inline constexpr Extended kLog2E = 0x1.71547652b82fe178p0L;
// Beyond these e^x is infinite or 0 in the 80-bit type.
inline constexpr Extended kExpOverflow = 11357.3L;
inline constexpr Extended kExpUnderflow = -11400.0L;

inline Extended Exp(Extended x) {
    if (x > kExpOverflow) return INFINITY;
    if (x < kExpUnderflow) return 0;
    if (std::isnan(x)) return x;
    const Extended n = (x * kLog2E + kRoundingShift) - kRoundingShift;
    const Extended r = (x - n * kLn2High) - n * kLn2Low;
    Extended power;  // 2^(r log2 e) - 1, |r log2 e| <= 1/2
    __asm__("f2xm1" : "=t"(power) : "0"(r * kLog2E));
    Extended scaled;
    __asm__("fscale" : "=t"(scaled) : "0"(power + 1), "u"(n));
    return scaled;
}

// ln(x) for x > 0.
inline Extended Ln(Extended x) {
    Extended result;
    __asm__("fldln2\n\tfxch\n\tfyl2x" : "=t"(result) : "0"(x) : "st(1)");
    return result;
}

inline Extended Atan(Extended x) {
    Extended result;
    __asm__("fld1\n\tfpatan" : "=t"(result) : "0"(x) : "st(1)");
    return result;
}

}  // namespace x87
