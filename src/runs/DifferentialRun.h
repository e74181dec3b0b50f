// The differentiation page without widgets: its two grids and the run of "Виконати".
#pragma once

#include <string>

#include "methods/uDifferential.h"
#include "runs/LabelledGrid.h"

inline const std::string kDifferentialResultHeading = "  видає такий результат ";

struct DifferentialInput {
    LabelledGrid points = NewPointGrid();   // StringGrid1
    LabelledGrid queries = NewQueryGrid();  // StringGrid2
};

// "Виконати": the derivative at every query value, then the heading "  видає такий результат " and one
// line " xk=…" per query value. A query cell that is not a number or a fault of DerivativeMethod raises
// its error; on any error nothing is written.
void RunDifferential(const DifferentialInput& input);
