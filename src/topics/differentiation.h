// The differentiation topic: the first derivative, at each query, of the polynomial through a table of
// equally spaced points. Its table of methods (one row so far) drives the command line's list and help and
// the run.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "methods/differentiation.h"
#include "runs/LabelledGrid.h"
#include "runs/topic.h"

// One method: what the front ends show of it and its function; its checks and picture are the table
// derivative's.
struct DifferentiationRow {
    MethodEntry entry;
    DifferentiationMethod solve;
};

// The methods in list order. A table of one row has no list on the page and no -m on the command line.
std::span<const DifferentiationRow> DifferentiationMethods();
const MethodList& DifferentiationMethodList();
// No method takes a parameter.
std::optional<MethodParameter> DifferentiationParameter(ParameterKind kind, int method);

inline const std::string kDifferentiationResultHeading = "  видає такий результат ";

// The fresh page's table: the help page's sin x to six digits with steps of 0.1.
inline const WorkedTable kDifferentiationExample = {{"0", "0.1", "0.2", "0.3", "0.4"},
                                                    {"0", "0.099833", "0.198669", "0.29552", "0.389418"},
                                                    {"0", "0.2", "0.4"}};

struct DifferentiationInput {  // was: DifferentialInput
    LabelledGrid points = WorkedPointGrid(kDifferentiationExample);   // pointGrid
    LabelledGrid queries = WorkedQueryGrid(kDifferentiationExample);  // queryGrid
    std::string dataError;  // "Похибка даних" as typed; empty: the table's own rounding
    int method = 0;         // the position in DifferentiationMethods()
};

// "Виконати": the derivative at every query value, then the heading "  видає такий результат ", one line
// " xk=…" per query value and the count of nodes. A query cell that is not a number or a fault of the method
// raises its error (whichever comes first in the query values' order); on any error nothing is written. The
// checks and the picture follow the lines.
void RunDifferentiation(const DifferentiationInput& input);
