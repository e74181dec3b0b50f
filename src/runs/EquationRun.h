// The equations page's "Виконати": f(x) = 0 by the chosen root-finding method, three lines to the log.
#pragma once

#include <string>
#include <vector>

#include "runs/PageInput.h"

// The items of the page's method list, in order.
inline const std::vector<std::string> kEquationMethods = {
    "хорд", "дотичних", "комбінований", "половинного поділу", "простої ітерації",
};

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method.
using EquationInput = FormulaPageInput;

// The page's "Параметри": every method takes the tolerance ε (RootEps) and the bound of passes
// (RootMaxIterations, at most kMaxRunSteps).
std::optional<MethodParameter> EquationParameter(ParameterKind kind, int method);

// Reads A, B and the parameters, runs the method, then writes "Метод …", the parameters when they are not
// the defaults, the root, and the formula with its value there. Errors are raised; the lines written before
// one stay.
void RunEquation(const EquationInput& input);
