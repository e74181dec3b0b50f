// "Порівняти методи": every method of a topic on the same input, one row each: the answer, the work it
// took, the time, and the difference result − reference, where the reference is the exact value the student
// gave or else an answer by a method outside the list carried to near the arithmetic's precision (see
// CompareReference.h). Each method runs with its own defaults, except a parameter the student typed for the
// selected method that another method has too (the same field with the same default and bounds). A method
// that fails gives its error text in its row and the others still run; a stop request ends the whole
// comparison (raises Cancelled).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runs/CompareReference.h"
#include "runs/DiffequaRun.h"
#include "runs/EquationRun.h"
#include "runs/IntegralRun.h"
#include "runs/InterpolRun.h"
#include "runs/LinearRun.h"

struct CompareRow {
    std::string method;                 // the list item's text
    bool ok = false;
    std::string result;                 // the answer as the output box writes it; the error's text when !ok
    std::vector<double> values;         // the answer's numbers (one, or one per unknown or query value)
    std::string work;                   // "ітерацій: 12", "кроків: 100", … ("" when nothing is counted)
    double seconds = 0;
    std::optional<double> difference;   // result − reference, of the number where it is largest in size
};

struct CompareTable {
    std::vector<CompareRow> rows;
    // How the differences are measured, after "Різниця ": "= результат − еталон; еталон (…) = …, обчислений з
    // точністю ≈ 4.5E-17", or why they are unknown.
    std::string reference;
    std::optional<Reference> standard;  // the reference computed, when no exact value was given
    int referenceRow = -1;  // interpolation: the row measured from (-1: none)
};

// `exact`: the "Точне значення" field, a number or a constant formula; empty or nothing: none. A text that
// cannot be read raises its error before any method runs. Interpolation measures from its first formula
// that answers (the three give one polynomial); linear systems from the refined solution.
CompareTable CompareEquation(const EquationInput& input, const std::optional<std::string>& exact = std::nullopt);
CompareTable CompareLinear(const LinearInput& input);
CompareTable CompareInterpol(const InterpolInput& input);
CompareTable CompareIntegral(const IntegralInput& input, const std::optional<std::string>& exact = std::nullopt);
CompareTable CompareDiffequa(const DiffequaInput& input, const std::optional<std::string>& exact = std::nullopt);

// The largest order at which Cramer's rule takes part (its determinants cost n! products).
inline constexpr int kMaxCompareCramerOrder = 9;

// The table as text: a tab-separated heading and one line per row (a difference that cannot be told is
// "?"), then the line naming the reference.
std::vector<std::string> CompareLines(const CompareTable& table);
