// The linear systems' picture, drawn after the run from the system as given and the method's result. Hands
// its picture to the collector and does nothing while none is bound.
#pragma once

#include <cstdint>

#include "methods/linear_systems.h"

// What a method's picture shows besides the solution.
enum class SystemPicture {
    Solution,    // the solution only
    Iterations,  // the path of the iterates (two unknowns) or the largest change per sweep (more)
};

// Two unknowns: both lines, the solution, and an iterative method's path; more: an iterative method's
// largest change per sweep on a logarithmic axis, a direct method's solution by component. An iterative
// method's sweeps are the ones result.sweeps kept.
void DrawLinearSystemPicture(const Vector2D& A, const Vector1D& B, std::int32_t n, SystemPicture kind,
                             const SystemResult& result);
