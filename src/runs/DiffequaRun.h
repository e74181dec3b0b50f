// The differential-equations page's "Виконати": y' = f(x, y), y(A) = y0, marched from A to B by the
// chosen method, three lines to the log.
#pragma once

#include <string>
#include <vector>

#include "runs/PageInput.h"

// The items of the page's method list, in order.
inline const std::vector<std::string> kDiffequaMethods = {"Ейлера", "Рунге–Кутти", "Мілна", "Адамса"};

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method, y(A) = "0".
using DiffequaInput = FormulaPageInput;

// y(A) read as a grid cell is (either decimal separator); empty or no number raises NotANumber.
double ReadInitialValue(const std::string& text);

// The page's "Параметри": every method takes the step h (OdeStep).
std::optional<MethodParameter> DiffequaParameter(ParameterKind kind, int method);

// Reads A, B, y(A) and the step, runs the method, then writes "Метод …", the step when it is not the
// default, y(B), the formula with f(B, y(B)) and, with an exact solution, its value at B and the error
// (approximate − exact). Errors are raised before any line is written: a failed run shows no answer.
void RunDiffequa(const DiffequaInput& input);
