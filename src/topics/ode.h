// The differential equations topic: y′ = f(x, y), y(A) = y0, marched from A to B by the chosen method. Its
// table of methods drives the page's list and "Параметри", the command line's -m and help, the run and the
// comparison.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "formula/compiled_formula.h"
#include "methods/ode.h"
#include "runs/Compare.h"
#include "runs/PageInput.h"
#include "runs/ode_checks.h"
#include "runs/topic.h"

// One method: what the front ends show of it, its function, what its checks rest on.
struct OdeMethodRow {
    MethodEntry entry;
    OdeMethod march;
    OdeCheckPlan checks;
};

// The methods in the page's list order.
std::span<const OdeMethodRow> OdeMethods();
const MethodList& OdeMethodList();
// Every method takes the step h (OdeStep).
std::optional<MethodParameter> OdeParameter(ParameterKind kind, int method);

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method, y(A) = "0".
using OdeInput = FormulaPageInput;

// y(A) read as a grid cell is (either decimal separator); empty or no number raises NotANumber.
double ReadInitialValue(const std::string& text);

// Compiles the formula once, reads A, B, y(A) and the step, runs the method, then writes "Метод …", the step
// when it is not the default, y(B), the formula with f(B, y(B)) and, with an exact solution, its value at B
// and the error (approximate − exact). Errors are raised before any line is written: a failed run shows no
// answer.
void RunOde(const OdeInput& input, const CompiledFormula& f);
// The same, compiling the input's formula itself (CompileRunFormula).
void RunOde(const OdeInput& input);

// Every method on the same input, measured from the exact y(B) when given, else from Dormand–Prince.
CompareTable CompareOde(const OdeInput& input, const CompiledFormula& f, const std::optional<std::string>& exact);
// The same, compiling the input's formula itself.
CompareTable CompareOde(const OdeInput& input, const std::optional<std::string>& exact = std::nullopt);
