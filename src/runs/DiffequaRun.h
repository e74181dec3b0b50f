// The differential-equations page's "Виконати": y' = f(x, y), y(A) = 0, marched to B by the chosen
// method, three lines to the log.
#pragma once

#include <string>
#include <vector>

// The items of the page's method list, in order.
inline const std::vector<std::string> kDiffequaMethods = {"Ейлера", "Рунге-Кутта", "Мілна", "Адамса"};
inline const std::string kDiffequaDefaultFormula = "x*x";
inline const std::string kDiffequaDefaultA = "0";
inline const std::string kDiffequaDefaultB = "10";
inline constexpr int kDiffequaDefaultMethod = 0;

struct DiffequaInput {
    std::string formula;  // the formula field's text (already compiled into the current formula)
    std::string a;        // the texts of A and B
    std::string b;
    int method = kDiffequaDefaultMethod;  // selected position in kDiffequaMethods; -1 when none
};

// Reads A and B, runs the method, then writes "Метод …", the final y, and the formula with f(B, y).
// Errors are raised; the lines written before one stay.
void RunDiffequa(const DiffequaInput& input);
