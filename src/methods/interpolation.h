// Interpolation through a table of points: the Lagrange polynomial and Newton's forward and backward
// formulas, evaluated at each query value. Each takes the table and the queries and returns the values; its
// terms (and Newton's table of differences, once) go to the context's listener.
#pragma once

#include "methods/method_context.h"
#include "methods/point_table.h"

// The shape shared by the three formulas, so a table of methods can hold the chosen one.
using InterpolationMethod = PointResult (*)(const PointProblem& problem, const MethodContext& context);

// The Lagrange polynomial through all n points at each query (0 for n = 0). Two equal nodes raise EqualNodes,
// as do they in Newton's formulas before their spacing is checked.
PointResult LagrangeMethod(const PointProblem& problem, const MethodContext& context);
// Newton's first formula from x_1 forward, t = (x − x_1)/h with the table's step h = x_2 − x_1. Two points or
// more must be equally spaced (NewtonUnequalSpacing otherwise, naming the differing steps); one point gives
// y_1. n = 0 raises "Range check error" (the difference table has no row 1).
PointResult NewtonForwardMethod(const PointProblem& problem, const MethodContext& context);
// Newton's second formula from x_n backward, t = (x − x_n)/h; the same check. n <= 0 gives 0.
PointResult NewtonBackwardMethod(const PointProblem& problem, const MethodContext& context);
// Each raises at the first query value where it faults (the nodes are checked there, not before: with no
// query value nothing is refused). Newton's formulas first show their table of differences to whoever
// listens, once for all the queries (a table they cannot build is left out: the formula refuses it then).
