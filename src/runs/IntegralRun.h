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

// The page's "Параметри": the fixed-step rules take the step h, Monte Carlo the step of the grid that
// measures its box and the number of points, Simpson and the double recount the tolerance ε and their
// bound of passes. Each pass doubles the cells (Simpson's first has 8, the double recount's 2); the bounds
// are the most passes that stay within about kMaxRunSteps evaluations in all, and the defaults.
std::optional<MethodParameter> IntegralParameter(ParameterKind kind, int method);

// Reads A, B and the parameters, runs the rule, then writes "Метод …", the parameters when they are not the
// defaults, the value of the integral, the formula, the work and a one-blank separator line. A step whose
// cells would be more than kMaxRunSteps is refused, the default one too. Errors are raised before any line
// is written.
void RunIntegral(const IntegralInput& input);
