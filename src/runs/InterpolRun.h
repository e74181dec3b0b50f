// The interpolation page without widgets: its method list, its two grids and the run of "Виконати".
#pragma once

#include <string>
#include <vector>

#include "methods/uInterpol.h"
#include "runs/LabelledGrid.h"

// The method list `Metod`, in list order, and the routine of each item.
inline const std::vector<std::string> kInterpolMethods = {
    "Лагранжа", "Ньютона (перша формула)", "Ньютона (друга формула)",
};
inline const std::vector<TInterpolMethod> kInterpolMethodFunctions = {
    LagrangeMethod, NewtonForwardMethod, NewtonBackwardMethod,
};

inline const std::string kInterpolResultPrefix = "  видає такий результат ";

// The fresh page's table: the help page's table of sin x with steps of 0.01.
inline const WorkedTable kInterpolExample = {{"0.5", "0.51", "0.52", "0.53", "0.54"},
                                             {"0.479426", "0.488177", "0.49688", "0.505533", "0.514136"},
                                             {"0.505", "0.535"}};

struct InterpolInput {
    LabelledGrid points = WorkedPointGrid(kInterpolExample);   // StringGrid1
    LabelledGrid queries = WorkedQueryGrid(kInterpolExample);  // StringGrid2
    int method = 0;  // selected position of Metod; -1 (or anything outside the list) when its text was typed over
    std::string dataError;  // "Похибка даних" as typed; empty: the table's own rounding
};

// "Виконати": evaluates the chosen formula at every query value, then writes "Метод " + the item's text
// and "  видає такий результат " followed by " x1=…" … one entry per query value. No method selected
// raises "Оберіть метод зі списку"; a query cell that is not a number or a fault of the method raises
// its error. On any error nothing is written.
void RunInterpol(const InterpolInput& input);
