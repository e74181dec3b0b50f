// The formula evaluator without a page (tervalan-cli eval): the current formula at the values of one
// input line, x or x and y, as one output line.
#pragma once

#include <optional>
#include <string>

// Compiles `formula` into the current formula; a failed compile writes "compile: 200" to the log.
void CompileEvalFormula(const std::string& formula);

// The line for one input line (blank-separated reals in any form strtod reads in the C locale): the
// value in the general number format, or its 64-bit pattern as 16 hex digits with `bits`, or "error: "
// and the error's text. Nothing for a blank line.
std::optional<std::string> EvalLine(const std::string& line, bool bits);
