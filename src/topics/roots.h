// The roots topic: f(x) = 0 on [A; B] by the chosen root-finding method. Its table of methods drives the
// page's list and "Параметри", the command line's -m and help, the run and the comparison.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "formula/compiled_formula.h"
#include "methods/roots.h"
#include "runs/Compare.h"
#include "runs/PageInput.h"
#include "runs/roots_checks.h"
#include "runs/roots_picture.h"
#include "runs/topic.h"

// A field of the equations page's own in "Параметри" that one method reads (FormulaPageInput's multiplicity
// and phi; the command line's --multiplicity and --phi).
enum class RootsField { None, Multiplicity, Phi };
inline constexpr const char* kMultiplicityLabel = "Кратність m";
inline constexpr const char* kPhiLabel = "φ(x)=";

// One method: what the front ends show of it, its function, the conditions its checks test, its picture, the
// page's own field it reads.
struct RootsMethod {
    MethodEntry entry;
    RootMethod solve;
    RootCheckPlan checks;
    RootPicture picture;
    RootsField field = RootsField::None;
};

// The methods in the page's list order.
std::span<const RootsMethod> RootsMethods();
const MethodList& RootsMethodList();
// Every method takes the tolerance ε (RootEps) and the bound of passes (RootMaxIterations, at most
// kMaxRunSteps).
std::optional<MethodParameter> RootsParameter(ParameterKind kind, int method);
// Whether method `method` of the list reads `field` (false for a position outside the list).
bool RootsMethodReads(RootsField field, int method);

// A page opens with FormulaPageInput's defaults: "x*x", A = "0", B = "10", the first method.
using RootsInput = FormulaPageInput;

// Compiles the formula once (a formula that did not compile is refused before anything is written), reads A,
// B and the parameters, runs the method on f, then writes "Метод …", the parameters when they are
// not the defaults, the root, and the formula with its value there; the checks and the picture follow.
// The multiple root's method reads the multiplicity (empty: estimated; else a whole number from 1 to
// kMaxMultiplicity) and writes the m it took; simple iteration reads φ (empty: its own φ), refused as the
// formula field is where the formula check finds an error, and writes it. Errors are raised; the lines
// written before one stay.
void RunRoots(const RootsInput& input, const CompiledFormula& f);
// The same, compiling the input's formula itself (CompileRunFormula).
void RunRoots(const RootsInput& input);

// Every method on the same input, measured from the exact root when given, else from Newton's method
// polishing the answer of smallest residual.
CompareTable CompareRoots(const RootsInput& input, const CompiledFormula& f, const std::optional<std::string>& exact);
// The same, compiling the input's formula itself.
CompareTable CompareRoots(const RootsInput& input, const std::optional<std::string>& exact = std::nullopt);
