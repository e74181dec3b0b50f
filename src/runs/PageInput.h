// What the formula pages read before they run a method: the ends A and B and the chosen list position.
#pragma once

#include <cstddef>
#include <string>

#include "formula/compiled_formula.h"
#include "runs/MethodParameters.h"

// The fields of a formula page (equations, integrals, differential equations) as texts.
struct FormulaPageInput {
    std::string formula = "x*x";  // the formula field (already compiled into the current formula)
    std::string a = "0";          // the texts of A and B
    std::string b = "10";
    int method = 0;  // the selected list position; -1 when the list's text was typed over
    std::string y0 = "0";  // the differential-equations page's y(A), read like a grid cell
    ParameterTexts parameters;  // the "Параметри" group; nothing where a field keeps its default
    // The differential-equations page's "Точний розв'язок y(x)=" (in "Параметри"): a formula in x to set the
    // march against; empty: none.
    std::string exactSolution;
    // The equations page's "Кратність m" and "φ(x)=" (in "Параметри"): the multiplicity Newton's method for a
    // multiple root takes, and simple iteration's own φ; empty: estimated, and φ(x) = x − f(x)/f′(A).
    std::string multiplicity;
    std::string phi;
};

// The ends A and B as the formula pages read them: a whole number as before (also $1F, 0x10), a real with
// either decimal separator, or a constant formula of the language (pi/2, sqrt(2), -1.5). `note` is the
// output line that shows the texts as typed with their values, empty when both are whole numbers.
struct IntervalEnds {
    double a = 0, b = 0;
    std::string note;
};
IntervalEnds ReadEnds(const FormulaPageInput& input);
// One such field; `field` names it in messages ("Поле A").
double ReadEndField(const std::string& text, const std::string& field, bool& whole);
// A field read like a grid cell (either separator); empty or no number raises NotANumber naming `field`.
double ReadNumberField(const std::string& text, const std::string& field);

// Raises MethodNotChosen unless `position` selects one of `count` list items (-1: the text was typed over).
void CheckMethodChosen(int position, std::size_t count);

// A formula of a run, compiled once, its evaluations checking the calling thread's run for a stop request. A
// formula that did not compile is refused here, before the run writes anything.
CompiledFormula CompileRunFormula(const std::string& text);
