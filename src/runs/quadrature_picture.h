// The integrals' picture, drawn after the run from the input, the answer and what the rule kept of its work.
// Hands its picture to the collector and does nothing while none is bound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formula/compiled_formula.h"
#include "methods/quadrature.h"

// The most cells an integral's picture draws; a run with more is drawn with kPictureCells.
inline constexpr std::int64_t kPictureMostCells = 20;
inline constexpr std::int64_t kPictureCells = 16;
// The most Monte Carlo points drawn (the method keeps as many).
inline constexpr std::size_t kPicturePoints = kKeptPoints;

// What a rule's picture draws under f's curve.
enum class QuadraturePicture {
    LeftCells,    // rectangles of the height f at each cell's left end
    RightCells,   // … at its right end
    MiddleCells,  // … at its middle (also the double recount's last pass)
    Trapezoids,   // trapezoids through f at both ends
    SimpsonArcs,  // the parabola through each pair of cells' three nodes
    MonteCarlo,   // the box and the first random points, counted or not
};

// f on [A; B] and the rule's cells as the rule saw them (at most kPictureMostCells of them), shaded by sign,
// with the values of a refining rule's passes; Monte Carlo: its box and its first kPicturePoints points.
void DrawQuadraturePicture(const CompiledFormula& f, double a, double b, QuadraturePicture kind,
                           const QuadratureResult& result);
