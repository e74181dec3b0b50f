#include "platform/NumberText.h"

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

std::string FloatToStr(Extended value) {
    constexpr int kDigits = 15;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    // Sixteen significant digits truncated (exact: printf honours the rounding mode), then the
    // sixteenth decides: the exact value is at or past the midpoint exactly when it is 5 or more,
    // and ties round away from zero.
    char buffer[64];
    const int savedRounding = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    std::snprintf(buffer, sizeof buffer, "%.*Le", kDigits, std::fabs(value));
    std::fesetround(savedRounding);

    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    int exponent = std::atoi(p + 1);  // of the first digit: v = d.ddd * 10^exponent

    const bool roundUp = digits[kDigits] >= '5';
    digits.resize(kDigits);
    if (roundUp) {
        int i = kDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const std::string& separator = SeparatorCell();
    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < kDigits) {
        if (exponent < 0) {
            text += "0" + separator + std::string(-exponent - 1, '0') + digits;
        } else {
            const std::size_t whole = exponent + 1;
            if (digits.size() <= whole) {
                text += digits + std::string(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole) + separator + digits.substr(whole);
            }
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += separator + digits.substr(1);
        text += "E" + std::to_string(exponent);
    }
    return text;
}
