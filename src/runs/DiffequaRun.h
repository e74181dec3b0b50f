// The differential-equations page's "Виконати": y' = f(x, y), y(A) = 0, marched to B by the chosen
// method, three lines to the log.
#pragma once

#include <string>
#include <vector>

#include "runs/PageInput.h"

// The items of the page's method list, in order.
inline const std::vector<std::string> kDiffequaMethods = {"Ейлера", "Рунге-Кутта", "Мілна", "Адамса"};

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method.
using DiffequaInput = FormulaPageInput;

// Reads A and B, runs the method, then writes "Метод …", the final y, and the formula with f(B, y).
// Errors are raised; the lines written before one stay.
void RunDiffequa(const DiffequaInput& input);
