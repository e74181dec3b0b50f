// The reference "Порівняти методи" measures every method from when the student gave no exact value: an
// answer by a method outside the page's list, carried to near the arithmetic's precision, with an estimate
// of how close it came. Each one evaluates f only inside [A; B], checks the stop request and has a bound on
// its work; a failure of its own (an evaluation error, a singular matrix) is reported, not raised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formula/compiled_formula.h"
#include "methods/linear_systems.h"
#include "platform/Extended.h"

// The relative accuracy a reference must reach to count as exact for the comparison: a hundred rounding
// units of a 64-bit real, well below any method's error in the table.
inline constexpr Extended kReferenceTarget = 1e-13L;

struct Reference {
    std::string name;              // the method, as a phrase: "адаптивна квадратура Гаусса–Кронрода"
    std::vector<Extended> values;  // one, or one per unknown; empty when none was computed
    // An estimate of the largest |reference − true value|; nothing when it cannot be told.
    std::optional<Extended> accuracy;
    bool reached = false;          // accuracy within kReferenceTarget of the values' size
    std::string failure;           // why no value or no accuracy: an error's text, or what stopped it
    std::int64_t evaluations = 0;  // the evaluations of f (or sweeps of refinement) it took
};

// ∫ f from a to b (b < a allowed) by globally adaptive Gauss–Kronrod G7–K15: the piece of largest error
// |K15 − G7| is halved until the errors add up to 10^-15 of ∫|f|, or a bound of pieces is reached.
Reference IntegralReference(const CompiledFormula& f, double a, double b);
// y(b) of y′ = f(x, y), y(a) = y0, by Dormand–Prince 5(4) with an adaptive step at two tolerances.
Reference OdeReference(const CompiledFormula& f, double a, double b, double y0);
// The root of f near `start` (inside [a; b]) by Newton's method kept inside a bracket where f changes sign,
// to the last bit; its accuracy is the half-width of the least interval around it where f changes sign.
Reference RootReference(const CompiledFormula& f, double a, double b, double start);
// The solution of A·x = B of order n (1-based) by elimination with partial pivoting and iterative
// refinement, the residual and the solves in Extended.
Reference LinearReference(const Vector2D& A, const Vector1D& B, int n);
