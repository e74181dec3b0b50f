// The graphical method of a linear programme in two variables, as plain data a plot draws: the constraint
// lines, the feasible polygon and its vertices with the objective's value at each, the optimum, the level
// line through it and the direction in which the objective improves. Computed exactly in fractions and
// independently of the simplex method, so each can check the other.
#pragma once

#include <cstddef>
#include <vector>

#include "methods/linear_programming.h"

enum class LpRegion { Bounded, Unbounded, Empty };

struct LpPoint {
    double x1 = 0, x2 = 0;
};

// The boundary a1·x1 + a2·x2 = b of one constraint; `drawn` is false when a1 = a2 = 0 or the line misses
// the view, else from–to is its part inside the view.
struct LpGraphLine {
    int number = 0;  // the constraint's row
    LpSign sign = LpSign::LessEqual;
    double a1 = 0, a2 = 0, b = 0;
    bool drawn = false;
    LpPoint from, to;
};

struct LpGraphVertex {
    Rational x1, x2, value;  // exact, for labels
    LpPoint at;
    bool optimal = false;
};

struct LpGraph {
    LpRegion region = LpRegion::Empty;
    LpOutcome outcome = LpOutcome::Infeasible;
    LpPoint viewMin, viewMax;             // the clipping box: the region's vertices and the lines' axis intercepts with a margin
    std::vector<LpGraphLine> lines;       // one per constraint, in order
    std::vector<LpGraphVertex> vertices;  // the region's vertices, counter-clockwise
    std::vector<LpPoint> shaded;          // the region cut by the view, counter-clockwise: the polygon to fill
    std::vector<std::size_t> optimalVertices;  // indices into vertices: one, or the ends of an optimal edge
    // A direction of the region along which the objective grows without bound (Unbounded), or stays optimal
    // from the optimal vertex (SeveralOptima along a ray); zero otherwise.
    LpPoint ray;
    bool levelDrawn = false;              // the level line through the optimum, inside the view
    LpPoint levelFrom, levelTo;
    Rational levelValue;
    LpPoint improvement;                  // (C1; C2) when maximising, (−C1; −C2) when minimising
};

// The problem must have two variables (c.size() == 2); constraints may be shorter (zeros).
LpGraph GraphicalMethod(const LpProblem& problem);
