// The roots' checks, called by the run before and after the method. Each adds to the calling thread's check
// list and does nothing at all while no list is bound (see Checks.h).
#pragma once

#include "formula/compiled_formula.h"
#include "methods/roots.h"

// The conditions a root-finding method rests on: what its checks test before the run, and how they bound
// the answer's error after it.
struct RootCheckPlan {
    bool bracketRequired = false;       // f(A)·f(B) < 0 is the method's premise, not only a hint of a root
    bool firstDerivativeSign = false;   // f′ keeps its sign on [A; B]
    bool secondDerivativeSign = false;  // f″ keeps its sign on [A; B]
    bool fixedEnd = false;              // the chords' fixed end c has f(c)·f″(c) > 0
    bool fourier = false;               // the tangents start where f(x₀)·f″(x₀) > 0
    bool iteration = false;             // φ (the student's, or x − f(x)/f′(A)) contracts and maps [A; B] into itself
    bool bracketsAnswer = false;        // the last iterates bracket the root: its error is at most ε/2 where f
                                        // changes sign across [x − ε/2; x + ε/2]
    // The observed order of convergence: from the tangents' values tₖ (the combined method) rather than xₖ;
    // the changes halving each pass (bisection); a linear convergence read as a multiple root's (the
    // tangents); the multiplicity m the steps took, given or estimated (Newton's method for a multiple root).
    bool orderFromTangents = false;
    bool halving = false;
    bool suggestMultiple = false;
    bool multiplicity = false;
};

// Before: the root bracketed, f′ and f″ of one sign, the chords' fixed end, Fourier's condition, |φ′| < 1 and
// φ([A; B]) ⊂ [A; B] (on `phi` where the student gave one); after: the root on [A; B], the residual and the
// digits to trust, the multiplicity (`multiplicityGiven`: the student's, not estimated), and the order of
// convergence the last iterates show against the method's `order`.
void RootChecksBefore(const CompiledFormula& f, double a, double b, const RootCheckPlan& plan,
                      const CompiledFormula* phi = nullptr);
void RootChecksAfter(const CompiledFormula& f, double a, double b, const RootCheckPlan& plan, double eps,
                     const RootResult& result, double order, bool multiplicityGiven = false);
