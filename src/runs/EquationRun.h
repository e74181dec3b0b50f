// The equations page's "Виконати": f(x) = 0 by the chosen root-finding method, three lines to the log.
#pragma once

#include <string>
#include <vector>

// The items of the page's method list, in order.
inline const std::vector<std::string> kEquationMethods = {
    "хорд", "дотичних", "Комбінований", "половинного поділу", "простої ітерації",
};
inline const std::string kEquationDefaultFormula = "x*x";
inline const std::string kEquationDefaultA = "0";
inline const std::string kEquationDefaultB = "10";
inline constexpr int kEquationDefaultMethod = 0;

struct EquationInput {
    std::string formula;  // the formula field's text (already compiled into the current formula)
    std::string a;        // the texts of A and B
    std::string b;
    int method = kEquationDefaultMethod;  // selected position in kEquationMethods; -1 when none
};

// Reads A and B, runs the method, then writes "Метод …", the root, and the formula with its value there.
// Errors are raised; the lines written before one stay.
void RunEquation(const EquationInput& input);
