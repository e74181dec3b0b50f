// The integrals page's "Виконати": the integral of f from A to B by the chosen rule, four lines to the log.
#pragma once

#include <string>
#include <vector>

#include "runs/PageInput.h"

// The items of the page's method list, in order.
inline const std::vector<std::string> kIntegralMethods = {
    "лівих прямокутників", "правих прямокутників", "середніх прямокутників", "трапецій",
    "Монте-Карло",         "Сімпсона",             "подвійного перерахунку",
};

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method.
using IntegralInput = FormulaPageInput;

// Reads A and B, runs the rule, then writes "Метод …", the area, the formula and a one-blank separator line.
// Errors are raised before any line is written.
void RunIntegral(const IntegralInput& input);
