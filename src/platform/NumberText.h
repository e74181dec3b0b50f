// Text to number and number to text as the program's users see them: whole numbers for counts and
// interval ends, reals with the user's decimal separator for grid cells, the general number format
// (15 significant digits) for texts that are read back, and the reading forms: a value as computed (an
// answer, a step table's cell) and a derived quantity (a bound, an estimate, a difference) to 3 digits.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Extended.h"

// The decimal separator of grid cells and written numbers. Starts as "."; the window and the command line
// set it from the user's locale at start-up, tests and `--decimal-separator` set it explicitly.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string separator);

// Leading blanks, an optional sign, then decimal digits or hexadecimal digits after $, x, X, 0x or 0X;
// nothing after; within the 32-bit signed range. Otherwise "'text' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);
// The same without raising: false when the text is no whole number.
bool TryStrToInt(const std::string& text, std::int32_t& value);
// A whole number as the formula language writes it: the same without the hexadecimal forms ($10, x10 and
// 0x10 are no whole numbers here).
bool TryStrToDecimalInt(const std::string& text, std::int32_t& value);

// [sign] digits [separator digits] [E|e [sign] digits], at least one mantissa digit, blanks allowed only
// around it; correctly rounded to the target type; a value beyond its range does not convert.
// Otherwise "'text' is not a valid floating point value".
double StrToFloat(const std::string& text);
Extended StrToExtended(const std::string& text);
// The same without raising: false when the text does not convert (cells that count as 0 then).
bool TryStrToFloat(const std::string& text, double& value);
bool TryStrToExtended(const std::string& text, Extended& value);

// A real as a student types it into a cell or a field: blanks around it, the comma or the full stop as the
// decimal separator whatever the locale, an optional exponent; correctly rounded to the target type.
// OutOfRange beyond the 64-bit range (also for 80-bit targets), NotANumber for any other text, "" included.
enum class TypedReal { Number, NotANumber, OutOfRange };
TypedReal ReadTypedReal(const std::string& text, double& value);
TypedReal ReadTypedReal(const std::string& text, Extended& value);

// The general format with 15 significant digits: fixed notation for 0.0001 <= |v| < 1e15, otherwise
// d.dddE-n; "0", "INF", "-INF", "NAN"; the current decimal separator. Exact for 64- and 80-bit values.
// The form that reads back (a field's default, a cell): the reading forms below are for people.
std::string FloatToStr(Extended value);

// How the reading forms write a power of ten: the command line's plain "3.34E-5" or the window's
// "3,34·10⁻⁵" (with the decimal separator in use either way). Plain until a front end chooses, once, at
// start-up, as it chooses the separator.
enum class NumberStyle { Plain, Window };
NumberStyle CurrentNumberStyle();
void SetNumberStyle(NumberStyle style);

// A value as computed (an answer, an iterate, a step table's cell): the shortest text that reads back to
// the same 64-bit real, at most 15 significant digits (a value that needs more is rounded to 15, so that
// 0.1 + 0.2 is "0.3"); fixed notation for 0.0001 <= |v| < 1e15 as FloatToStr, otherwise the style's power
// of ten. This is FloatToStr's text with the power of ten in the style (for a denormal, whose digits
// are fewer, the 15 digits may be more than it takes).
std::string ValueText(Extended value);

// A derived quantity (a bound, an estimate, a difference, a norm, a ratio, a residual): 3 significant
// digits of its 15-digit value (the general format's), rounded to nearest, ties away from zero; fixed notation for 0.001 <= |v| < 1e6 (with every
// digit of the whole part there: 1235, 123457), otherwise the style's power of ten. A value that a
// shorter text reads back exactly keeps that text (-1, 16, 5E-5); otherwise the zeros of the 3 digits
// stay ("10.0", "25.0"). Never "-0".
std::string DerivedText(Extended value);
// The same for an upper bound of a magnitude ("похибка ≤ …"): rounded up, away from zero, so that the
// text is still a bound.
std::string BoundText(Extended value);
// DerivedText or BoundText beside a value it is compared with ("|aᵢᵢ| … сума інших …", "… ≤ q < 1"): where
// 3 digits would read equal to `other` or on its other side, as many more (up to 15) as it takes.
std::string DerivedTextBeside(Extended value, Extended other);
std::string BoundTextBeside(Extended value, Extended other);
// The ends of a short range (a neighbourhood of an answer) as derived quantities, with as many digits
// (3 … 15) as it takes to tell them apart.
std::pair<std::string, std::string> RangeTexts(Extended lo, Extended hi);

// "⁻⁵", "¹²": a whole number in superscript digits (a power, an order).
std::string SuperscriptNumber(long long value);
// "₁", "₄₉₈": a whole number in subscript digits (an index).
std::string SubscriptNumber(long long value);
