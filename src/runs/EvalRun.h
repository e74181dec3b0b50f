// The formula evaluator without a page (tervalan-cli eval): the current formula at the values of one
// input line, x or x and y, as one output line.
#pragma once

#include <optional>
#include <string>

// Compiles `formula` into the current formula; a failed compile writes one line to the log:
// "compile: 200", a blank, and the message the formula pages show for it.
void CompileEvalFormula(const std::string& formula);

// The line for one input line (blank-separated reals in any form strtod reads in the C locale): the
// value in the general number format, or its 64-bit pattern as 16 hex digits with `bits`, or "error: "
// and the error's text. A NUL byte in the line, inf, nan and values beyond the 64-bit range are errors
// of the line, found before the formula is evaluated. Nothing for a blank line. A stop request is not
// a line's error: it leaves as the "stopped" error.
std::optional<std::string> EvalLine(const std::string& line, bool bits);
