// What the formula pages read before they run a method: the ends A and B and the chosen list position.
#pragma once

#include <cstddef>
#include <string>

// The fields of a formula page (equations, integrals, differential equations) as texts.
struct FormulaPageInput {
    std::string formula = "x*x";  // the formula field (already compiled into the current formula)
    std::string a = "0";          // the texts of A and B
    std::string b = "10";
    int method = 0;  // the selected list position; -1 when the list's text was typed over
    std::string y0 = "0";  // the differential-equations page's y(A), read like a grid cell
};

// A field read as a whole number ("'1.5' is not a valid integer value" otherwise), widened to a real.
double ReadWholeEnd(const std::string& text);

// Raises MethodNotChosen unless `position` selects one of `count` list items (-1: the text was typed over).
void CheckMethodChosen(int position, std::size_t count);
