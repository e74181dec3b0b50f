// The differentiation page without widgets: its two grids and the run of "Виконати".
#pragma once

#include <string>

#include "methods/uDifferential.h"
#include "runs/LabelledGrid.h"

inline const std::string kDifferentialResultHeading = "  видає такий результат ";

// The fresh page's table: the help page's sin x to six digits with steps of 0.1.
inline const WorkedTable kDifferentialExample = {{"0", "0.1", "0.2", "0.3", "0.4"},
                                                 {"0", "0.099833", "0.198669", "0.29552", "0.389418"},
                                                 {"0", "0.2", "0.4"}};

struct DifferentialInput {
    LabelledGrid points = WorkedPointGrid(kDifferentialExample);   // StringGrid1
    LabelledGrid queries = WorkedQueryGrid(kDifferentialExample);  // StringGrid2
    std::string dataError;  // "Похибка даних" as typed; empty: the table's own rounding
};

// "Виконати": the derivative at every query value, then the heading "  видає такий результат " and one
// line " xk=…" per query value. A query cell that is not a number or a fault of DerivativeMethod raises
// its error; on any error nothing is written.
void RunDifferential(const DifferentialInput& input);
