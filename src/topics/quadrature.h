// The integrals topic: the definite integral of f from A to B by the chosen rule. Its table of methods drives
// the page's list and "Параметри", the command line's -m and help, the run and the comparison.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "formula/compiled_formula.h"
#include "methods/quadrature.h"
#include "runs/Compare.h"
#include "runs/PageInput.h"
#include "runs/quadrature_checks.h"
#include "runs/quadrature_picture.h"
#include "runs/topic.h"

// One rule: what the front ends show of it, its function, how its error is estimated, its picture.
struct QuadratureRow {
    MethodEntry entry;
    QuadratureMethod integrate;
    QuadratureEstimate checks;
    QuadraturePicture picture;
};

// The rules in the page's list order.
std::span<const QuadratureRow> QuadratureMethods();
const MethodList& QuadratureMethodList();
// The fixed-step rules take the step h, Monte Carlo the step of the grid that measures its box and the number
// of points, Simpson and the double recount the tolerance ε and their bound of passes. Each pass doubles the
// cells (Simpson's first has 8, the double recount's 2); the bounds are the most passes that stay within
// about kMaxRunSteps evaluations in all, and the defaults.
std::optional<MethodParameter> QuadratureParameter(ParameterKind kind, int method);

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method.
using QuadratureInput = FormulaPageInput;

// Compiles the formula once (a formula that did not compile is refused before anything is written), reads A,
// B and the parameters, runs the rule on f, then writes "Метод …", the parameters when they are not the
// defaults, the value of the integral, the formula, the work and a one-blank separator line; the checks and
// the picture follow. A step whose cells would be more than kMaxRunSteps is refused, the default one too.
// Errors are raised before any line is written.
void RunQuadrature(const QuadratureInput& input, const CompiledFormula& f);
// The same, compiling the input's formula itself (CompileRunFormula).
void RunQuadrature(const QuadratureInput& input);

// Every rule on the same input, each with its own parameters except those the selected rule shares, measured
// from the exact value when given, else from adaptive Gauss–Kronrod quadrature.
CompareTable CompareQuadrature(const QuadratureInput& input, const CompiledFormula& f, const std::optional<std::string>& exact);
// The same, compiling the input's formula itself.
CompareTable CompareQuadrature(const QuadratureInput& input, const std::optional<std::string>& exact = std::nullopt);
