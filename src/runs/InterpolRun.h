// The interpolation page without widgets: its method list, its two grids and the run of "Виконати".
#pragma once

#include <string>
#include <vector>

#include "methods/uInterpol.h"
#include "runs/LabelledGrid.h"

// The method list `Metod`, in list order, and the routine of each item.
inline const std::vector<std::string> kInterpolMethods = {
    "Лангранжа", "Ньютона першого вигляду", "Ньютона другого вигляду",
};
inline const std::vector<TInterpolMethod> kInterpolMethodFunctions = {
    LagrangeMethod, NewtonForwardMethod, NewtonBackwardMethod,
};

inline const std::string kInterpolResultPrefix = "  видає такий результат ";

struct InterpolInput {
    LabelledGrid points = NewPointGrid();   // StringGrid1
    LabelledGrid queries = NewQueryGrid();  // StringGrid2
    int method = 0;  // selected position of Metod; -1 (or anything outside the list) when its text was typed over
};

// "Виконати": evaluates the chosen formula at every query value, then writes "Метод " + the item's text
// and "  видає такий результат " followed by " x1=…" … one entry per query value. No method selected
// raises "Оберіть метод зі списку"; a query cell that is not a number or a fault of the method raises
// its error. On any error nothing is written.
void RunInterpol(const InterpolInput& input);
