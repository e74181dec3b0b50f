// The integrals page's "Виконати": the integral of f from A to B by the chosen rule, four lines to the log.
#pragma once

#include <string>
#include <vector>

// The items of the page's method list, in order.
inline const std::vector<std::string> kIntegralMethods = {
    "ЛІВИХ ПРЯМОКУТНИКІВ", "ПРАВИХ ПРЯМОКУТНИКІВ", "СЕРЕДНІХ ПРЯМОКУТНИКІВ", "ТРАПЕЦІЙ",
    "МОНТЕ-КАРЛО",         "СІМПСОНА",             "ПОДВІЙНОГО ПЕРЕРАХУНКУ",
};
inline const std::string kIntegralDefaultFormula = "x*x";
inline const std::string kIntegralDefaultA = "0";
inline const std::string kIntegralDefaultB = "10";
inline constexpr int kIntegralDefaultMethod = 0;

struct IntegralInput {
    std::string formula;  // the formula field's text (already compiled into the current formula)
    std::string a;        // the texts of A and B
    std::string b;
    int method = kIntegralDefaultMethod;  // selected position in kIntegralMethods; -1 when none
};

// Reads A and B, runs the rule, then writes "Метод …", the area, the formula and a one-blank separator line.
// Errors are raised before any line is written.
void RunIntegral(const IntegralInput& input);
