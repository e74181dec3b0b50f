// "Порівняти методи": every method of a topic on the same input, one row each: the answer, the work it
// took, the time, and the difference from the most accurate answer or from the exact value the student
// gave. A method that fails gives its error text in its row and the others still run; a stop request
// ends the whole comparison (raises Cancelled).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    std::optional<double> difference;   // the largest |difference| of the numbers from the reference's
};

struct CompareTable {
    std::vector<CompareRow> rows;
    std::string reference;  // what the differences are measured from, as a sentence end: "від методу Сімпсона"
    int referenceRow = -1;  // the row it is, or -1 for an exact value or when every method failed
};

// `exact`: the "Точне значення" field, a number or a constant formula; empty or nothing: none. A text that
// cannot be read raises its error before any method runs. Interpolation and linear systems measure from
// the most accurate row only.
CompareTable CompareEquation(const EquationInput& input, const std::optional<std::string>& exact = std::nullopt);
CompareTable CompareLinear(const LinearInput& input);
CompareTable CompareInterpol(const InterpolInput& input);
CompareTable CompareIntegral(const IntegralInput& input, const std::optional<std::string>& exact = std::nullopt);
CompareTable CompareDiffequa(const DiffequaInput& input, const std::optional<std::string>& exact = std::nullopt);

// The largest order at which Cramer's rule takes part (its determinants cost n! products).
inline constexpr int kMaxCompareCramerOrder = 9;

// The table as text: a tab-separated heading and one line per row, then the line naming the reference.
std::vector<std::string> CompareLines(const CompareTable& table);
