// Text to number and number to text as the program's users see them: whole numbers for counts and
// interval ends, reals with the user's decimal separator for grid cells, and the general number format
// (15 significant digits) for every real written into an output line.
#pragma once

#include <cstdint>
#include <string>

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
std::string FloatToStr(Extended value);
