// The roots' picture, drawn after the run from the input, the answer and the method's iterates. Hands its
// picture to the collector and does nothing while none is bound.
#pragma once

#include "formula/compiled_formula.h"
#include "methods/roots.h"

// The geometry a method's picture draws on f's curve.
enum class RootPicture {
    Chords,       // chords through the fixed end
    Tangents,     // tangents down to the axis
    Combined,     // both, the chords and the tangents
    Bisection,    // the nested intervals below the axis
    Iteration,    // φ, y = x and the cobweb, instead of f
    Secants,      // each secant through the last two iterates down to the axis
    Multiple,     // the lines of slope f′(xₖ)/m down to the axis (Newton's method for a multiple root)
};

// f on [A; B] (and as far as the drawn iterates go), the axis, the root, and the method's geometry for its
// first kPictureIterations iterations (Picture.h). Simple iteration draws the student's `phi` where given.
void DrawRootPicture(const CompiledFormula& f, double a, double b, RootPicture kind, const RootResult& result,
                     const CompiledFormula* phi = nullptr);
