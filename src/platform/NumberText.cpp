#include "platform/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "platform/Errors.h"

namespace {

std::string& SeparatorCell() {
    static std::string separator = ".";
    return separator;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseInt(const std::string& text, std::int32_t& result, bool decimalOnly = false) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (!decimalOnly && i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (!decimalOnly && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return false;
    // The magnitude may reach 2^31 only for a negative number.
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return false;
    }
    result = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                      : static_cast<std::int32_t>(magnitude);
    return true;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Checks the syntax and rewrites the text in the C locale's form for strtold; false when it is no number.
bool ToCForm(const std::string& text, std::string& out, const std::string& separator = SeparatorCell()) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    out.clear();
    if (i < end && (text[i] == '+' || text[i] == '-')) out += text[i++];
    std::size_t mantissaDigits = 0;
    while (i < end && IsDigit(text[i])) out += text[i++], ++mantissaDigits;
    if (!separator.empty() && text.compare(i, separator.size(), separator) == 0 && i + separator.size() <= end) {
        i += separator.size();
        out += '.';
        while (i < end && IsDigit(text[i])) out += text[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        out += text[i++];
        if (i < end && (text[i] == '+' || text[i] == '-')) out += text[i++];
        std::size_t exponentDigits = 0;
        while (i < end && IsDigit(text[i])) out += text[i++], ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == end;
}

template <typename Real>
bool ParseReal(const std::string& text, Real& value) {
    std::string cform;
    if (!ToCForm(text, cform)) return false;
    errno = 0;
    Real parsed;
    if constexpr (sizeof(Real) == sizeof(double))
        parsed = strtod_l(cform.c_str(), nullptr, CLocale());
    else
        parsed = strtold_l(cform.c_str(), nullptr, CLocale());
    // Beyond the range of the type: no number. Below it: 0 or a denormal, as the hardware rounds.
    if (std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

// The separator a typed real uses: a comma if it has one, else the full stop.
const std::string& TypedSeparator(const std::string& text) {
    static const std::string comma = ",", stop = ".";
    return text.find(',') != std::string::npos ? comma : stop;
}

template <typename Real>
TypedReal ReadTyped(const std::string& text, Real& value) {
    std::string cform;
    if (!ToCForm(text, cform, TypedSeparator(text))) return TypedReal::NotANumber;
    long double parsed;
    if constexpr (sizeof(Real) == sizeof(double))
        parsed = strtod_l(cform.c_str(), nullptr, CLocale());
    else
        parsed = strtold_l(cform.c_str(), nullptr, CLocale());
    if (std::isinf(parsed) || std::fabs(parsed) > std::numeric_limits<double>::max()) return TypedReal::OutOfRange;
    value = static_cast<Real>(parsed);
    return TypedReal::Number;
}

}  // namespace

TypedReal ReadTypedReal(const std::string& text, double& value) { return ReadTyped(text, value); }
TypedReal ReadTypedReal(const std::string& text, Extended& value) { return ReadTyped(text, value); }

const std::string& DecimalSeparator() { return SeparatorCell(); }
void SetDecimalSeparator(std::string separator) { SeparatorCell() = std::move(separator); }

bool TryStrToInt(const std::string& text, std::int32_t& value) { return ParseInt(text, value); }
bool TryStrToDecimalInt(const std::string& text, std::int32_t& value) { return ParseInt(text, value, true); }

std::int32_t StrToInt(const std::string& text) {
    std::int32_t value = 0;
    if (!ParseInt(text, value)) Raise(ErrorKind::InvalidInteger, text);
    return value;
}

bool TryStrToFloat(const std::string& text, double& value) { return ParseReal(text, value); }
bool TryStrToExtended(const std::string& text, Extended& value) { return ParseReal(text, value); }

double StrToFloat(const std::string& text) {
    double value = 0;
    if (!ParseReal(text, value)) Raise(ErrorKind::InvalidFloat, text);
    return value;
}

Extended StrToExtended(const std::string& text) {
    Extended value = 0;
    if (!ParseReal(text, value)) Raise(ErrorKind::InvalidFloat, text);
    return value;
}

namespace {

NumberStyle& StyleCell() {
    static NumberStyle style = NumberStyle::Plain;
    return style;
}

// |v| = d₁.d₂d₃… · 10^exponent, the digits rounded to a given count.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

enum class Rounding { Nearest, Up };

// |value| (finite, not 0) to `count` significant digits: to nearest with ties away from zero, or up.
// printf honours the rounding mode, so both are exact for 64- and 80-bit values.
Decimal RoundedDigits(Extended value, int count, Rounding rounding) {
    char buffer[96];
    const int savedRounding = std::fegetround();
    if (rounding == Rounding::Up) {
        std::fesetround(FE_UPWARD);
        std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, std::fabs(value));
    } else {
        // One digit more truncated, then that digit decides: the exact value is at or past the midpoint
        // exactly when it is 5 or more.
        std::fesetround(FE_TOWARDZERO);
        std::snprintf(buffer, sizeof buffer, "%.*Le", count, std::fabs(value));
    }
    std::fesetround(savedRounding);

    Decimal decimal;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) decimal.digits += *p;
    decimal.exponent = std::atoi(p + 1);
    if (rounding == Rounding::Up) return decimal;

    std::string& digits = decimal.digits;
    const bool roundUp = digits[static_cast<std::size_t>(count)] >= '5';
    digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        int i = count - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimal.exponent;
        }
    }
    return decimal;
}

void DropTrailingZeros(Decimal& decimal) {
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
}

// The fewest digits (at most `most`) whose text reads back to `value` as a 64-bit real; empty digits when
// none does.
Decimal ShortestDigits(Extended value, int most) {
    const double stored = static_cast<double>(value);
    for (int count = 1; count <= most; ++count) {
        Decimal decimal = RoundedDigits(stored, count, Rounding::Nearest);
        const std::string text = decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "e" +
                                 std::to_string(decimal.exponent);
        if (strtod_l(text.c_str(), nullptr, CLocale()) == std::fabs(stored)) {
            DropTrailingZeros(decimal);
            return decimal;
        }
    }
    return {};
}

std::string PowerOfTen(int exponent, NumberStyle style) {
    if (style == NumberStyle::Plain) return "E" + std::to_string(exponent);
    return "·10" + SuperscriptNumber(exponent);
}

// The text of ±decimal: fixed notation while fixedFrom <= exponent < fixedTo, otherwise a power of ten.
std::string Compose(bool negative, const Decimal& decimal, int fixedFrom, int fixedTo, NumberStyle style) {
    const std::string& separator = SeparatorCell();
    const std::string& digits = decimal.digits;
    const int exponent = decimal.exponent;
    std::string text = negative ? "-" : "";
    if (exponent >= fixedFrom && exponent < fixedTo) {
        if (exponent < 0) {
            text += "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                text += digits + std::string(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole) + separator + digits.substr(whole);
            }
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += separator + digits.substr(1);
        text += PowerOfTen(exponent, style);
    }
    return text;
}

// "NAN", "INF", "-INF" or "0" for the values that have no digits; empty for the others.
std::string SpecialText(Extended value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    return "";
}

constexpr int kGeneralDigits = 15;
// The general format's fixed notation: 0.0001 <= |v| < 1e15.
constexpr int kGeneralFixedFrom = -4, kGeneralFixedTo = kGeneralDigits;
// A derived quantity's digits, and its fixed notation: 0.001 <= |v| < 1e6.
constexpr int kDerivedDigits = 3;
constexpr int kDerivedFixedFrom = -3, kDerivedFixedTo = 6;

std::string GeneralText(Extended value, NumberStyle style) {
    if (std::string special = SpecialText(value); !special.empty()) return special;
    Decimal decimal = RoundedDigits(value, kGeneralDigits, Rounding::Nearest);
    DropTrailingZeros(decimal);
    return Compose(value < 0, decimal, kGeneralFixedFrom, kGeneralFixedTo, style);
}

// A derived quantity's digits: three, or the whole part within the fixed notation; the shortest digits
// when they read back exactly.
Decimal ReadingDigits(Extended value, Rounding rounding, int digits = kDerivedDigits) {
    // From the value's 15 digits, as the general format writes it: the noise beyond them is no part of a
    // quantity the program states (so a bound of 0.05000000000000004 is 0.05, not 0.0501).
    const Decimal general = RoundedDigits(value, kGeneralDigits, Rounding::Nearest);
    const std::string generalText = general.digits.substr(0, 1) + "." + general.digits.substr(1) + "e" +
                                    std::to_string(general.exponent);
    value = strtold_l(generalText.c_str(), nullptr, CLocale());
    Decimal decimal = RoundedDigits(value, digits, rounding);
    int count = digits;
    // Within the fixed notation every digit of the whole part is written: 1235, not 1230.
    if (decimal.exponent >= kDerivedFixedFrom && decimal.exponent < kDerivedFixedTo && decimal.exponent + 1 > count) {
        const Decimal whole = RoundedDigits(value, decimal.exponent + 1, rounding);
        if (whole.exponent == decimal.exponent) {  // not when three digits carried into the next power: 999.7
            decimal = whole;
            count = decimal.exponent + 1;
        }
    }
    if (const Decimal shortest = ShortestDigits(value, count); !shortest.digits.empty()) decimal = shortest;
    return decimal;
}

std::string ReadingText(Extended value, Rounding rounding) {
    if (std::string special = SpecialText(value); !special.empty()) return special;
    return Compose(value < 0, ReadingDigits(value, rounding), kDerivedFixedFrom, kDerivedFixedTo, StyleCell());
}

// The reading text with as many digits (3 … 15) as it takes for its value to compare with `other` as `value`
// does.
std::string ReadingTextBeside(Extended value, Extended other, Rounding rounding) {
    if (!std::isfinite(value) || value == 0 || !std::isfinite(other)) return ReadingText(value, rounding);
    const auto order = [](Extended a, Extended b) { return a < b ? -1 : a > b ? 1 : 0; };
    Decimal decimal;
    for (int digits = kDerivedDigits; digits <= kGeneralDigits; ++digits) {
        decimal = ReadingDigits(value, rounding, digits);
        const std::string text = std::string(value < 0 ? "-" : "") + decimal.digits.substr(0, 1) + "." +
                                 decimal.digits.substr(1) + "e" + std::to_string(decimal.exponent);
        if (order(strtold_l(text.c_str(), nullptr, CLocale()), other) == order(value, other)) break;
    }
    return Compose(value < 0, decimal, kDerivedFixedFrom, kDerivedFixedTo, StyleCell());
}

}  // namespace

std::string SuperscriptNumber(long long value) {
    static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text;
    for (const char c : std::to_string(value)) text += c == '-' ? std::string("⁻") : std::string(kDigits[c - '0']);
    return text;
}

std::string SubscriptNumber(long long value) {
    static const char* const kDigits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    std::string text;
    for (const char c : std::to_string(value)) text += c == '-' ? std::string("₋") : std::string(kDigits[c - '0']);
    return text;
}

std::string FloatToStr(Extended value) { return GeneralText(value, NumberStyle::Plain); }

NumberStyle CurrentNumberStyle() { return StyleCell(); }
void SetNumberStyle(NumberStyle style) { StyleCell() = style; }

std::string ValueText(Extended value) { return GeneralText(value, StyleCell()); }
std::string DerivedText(Extended value) { return ReadingText(value, Rounding::Nearest); }
std::string BoundText(Extended value) { return ReadingText(value, Rounding::Up); }
std::pair<std::string, std::string> RangeTexts(Extended lo, Extended hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi) return {DerivedText(lo), DerivedText(hi)};
    // Digits down to a unit no greater than the range's width: the width is then seen to a digit.
    const Extended width = std::fabs(hi - lo), largest = std::max(std::fabs(lo), std::fabs(hi));
    const int leading = static_cast<int>(std::floor(std::log10(largest)));
    int digits = kDerivedDigits;
    while (digits < kGeneralDigits && std::pow(10.0L, leading - digits + 1) > width) ++digits;
    const auto text = [digits](Extended value) {
        if (value == 0) return std::string("0");
        return Compose(value < 0, ReadingDigits(value, Rounding::Nearest, digits), kDerivedFixedFrom, kDerivedFixedTo,
                       StyleCell());
    };
    return {text(lo), text(hi)};
}

std::string DerivedTextBeside(Extended value, Extended other) {
    return ReadingTextBeside(value, other, Rounding::Nearest);
}
std::string BoundTextBeside(Extended value, Extended other) { return ReadingTextBeside(value, other, Rounding::Up); }
