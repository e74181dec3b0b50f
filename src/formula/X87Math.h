// Sine, cosine, exponential, logarithm and arctangent from the instructions of the 80-bit unit (fsincos,
// f2xm1, fscale, fyl2x, fpatan), several times faster than the C library's long double functions. The
// unit's sine and cosine are exact only near 0, so the argument is first reduced by a multiple of pi/2
// carried to 160 bits; the exponential is reduced by a multiple of ln 2 so that f2xm1 sees |t| <= 1/2.
// Each result is within a few units in the last place of the 80-bit type.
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

inline void SinCosSmall(Extended r, Extended& sine, Extended& cosine) {
    __asm__("fsincos" : "=t"(cosine), "=u"(sine) : "0"(r));
}

// sin(x) and cos(x) for |x| < 2^63.
inline void SinCos(Extended x, Extended& sine, Extended& cosine) {
    if (std::fabs(x) <= kQuarterPi) {
        SinCosSmall(x, sine, cosine);
        return;
    }
    if (!(std::fabs(x) < kReductionLimit)) {
        sine = sinl(x);
        cosine = cosl(x);
        return;
    }
    const Extended k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    const Extended r = (((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3) - k * kHalfPi4;
    Extended s, c;
    SinCosSmall(r, s, c);
    switch (static_cast<long long>(k) & 3) {
    case 0: sine = s, cosine = c; break;
    case 1: sine = c, cosine = -s; break;
    case 2: sine = -s, cosine = -c; break;
    default: sine = -c, cosine = s; break;
    }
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
