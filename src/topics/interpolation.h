// The interpolation topic: the value at each query of the polynomial through a table of points, by the
// chosen formula. Its table of methods drives the page's list, the command line's -m and help, the run and
// the comparison.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "methods/interpolation.h"
#include "runs/Compare.h"
#include "runs/LabelledGrid.h"
#include "runs/interpolation_checks.h"
#include "runs/interpolation_picture.h"
#include "runs/topic.h"

// One formula: what the front ends show of it, its function, what its checks test, its picture.
struct InterpolationRow {
    MethodEntry entry;
    InterpolationMethod solve;
    InterpolationCheckPlan checks;
    InterpolationPicture picture;
};

// The formulas in the page's list order (`methodList`).
std::span<const InterpolationRow> InterpolationMethods();
const MethodList& InterpolationMethodList();
// No formula takes a parameter.
std::optional<MethodParameter> InterpolationParameter(ParameterKind kind, int method);

inline const std::string kInterpolationResultPrefix = "  видає такий результат ";

// The fresh page's table: the help page's table of sin x with steps of 0.01.
inline const WorkedTable kInterpolationExample = {{"0.5", "0.51", "0.52", "0.53", "0.54"},
                                                  {"0.479426", "0.488177", "0.49688", "0.505533", "0.514136"},
                                                  {"0.505", "0.535"}};

struct InterpolationInput {  // was: InterpolInput
    LabelledGrid points = WorkedPointGrid(kInterpolationExample);   // pointGrid
    LabelledGrid queries = WorkedQueryGrid(kInterpolationExample);  // queryGrid
    int method = 0;  // selected position of methodList; -1 (or anything outside the list) when its text was typed over
    std::string dataError;  // "Похибка даних" as typed; empty: the table's own rounding
};

// "Виконати": evaluates the chosen formula at every query value, then writes "Метод " + the item's text
// and "  видає такий результат " followed by " x1=…" … one entry per query value, and the count of nodes.
// No method selected raises "Оберіть метод зі списку"; a query cell that is not a number or a fault of the
// method raises its error (whichever comes first in the query values' order). On any error nothing is
// written. The checks and the picture follow the lines.
void RunInterpolation(const InterpolationInput& input);

// Every formula at the same query values, measured from the first that answers (the three give one
// polynomial). A cell that cannot be read raises its error before any formula runs.
CompareTable CompareInterpolation(const InterpolationInput& input);
