// The differential-equations page's "Виконати": y' = f(x, y), y(A) = y0, marched from A to B by the
// chosen method, three lines to the log.
#pragma once

#include <string>
#include <vector>

#include "runs/PageInput.h"

// The items of the page's method list, in order.
inline const std::vector<std::string> kDiffequaMethods = {"Ейлера", "Рунге-Кутта", "Мілна", "Адамса"};

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method, y(A) = "0".
using DiffequaInput = FormulaPageInput;

// y(A) read as a grid cell is, with the current decimal separator; a text that is no number raises
// InvalidInitialValue.
double ReadInitialValue(const std::string& text);

// Reads A, B and y(A), runs the method, then writes "Метод …", y(B), and the formula with f(B, y(B)).
// Errors are raised; the lines written before one stay.
void RunDiffequa(const DiffequaInput& input);
