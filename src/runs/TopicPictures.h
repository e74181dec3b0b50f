// The picture of each topic's method, drawn after its run from the run's input, its answer and the rows
// the method reported (PictureSteps). Each hands its picture to the collector and does nothing while none
// is bound.
#pragma once

#include <cstdint>
#include <vector>

#include "methods/uIntegral.h"
#include "runs/LineprogRun.h"
#include "runs/Picture.h"

// The most cells an integral's picture draws; a run with more is drawn with kPictureCells.
inline constexpr std::int64_t kPictureMostCells = 20;
inline constexpr std::int64_t kPictureCells = 16;
// The most Monte Carlo points drawn.
inline constexpr int kPicturePoints = 1000;


// f on [A; B] and the rule's cells as the rule sees them (at most kPictureMostCells of them), shaded by
// sign; Monte Carlo: its box and its first kPicturePoints points, counted or not. `seedBefore` is the
// random sequence where the rule started.
void IntegralPicture(double a, double b, int method, const IntegralParameters& parameters, double area,
                     std::uint32_t seedBefore, PictureSteps& steps);

// The graphical method: the region, the constraint lines, the vertices with their labels, the level line
// through the optimum, the direction in which Z improves, the optimum, and the outcome as a note.
Picture LineprogPlot(const LineprogPicture& picture);
