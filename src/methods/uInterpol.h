// Interpolation through a table of points: the Lagrange polynomial and Newton's forward and backward
// formulas, evaluated at one x. Plain functions over 80-bit tables; they keep no state, and their terms go
// to the trace for whoever listens.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Extended.h"

// Growable arrays of 80-bit reals, indexed from 0, new elements 0.
using TVector1D = std::vector<Extended>;
using TVector2D = std::vector<TVector1D>;

// The point table: table[0] the x row, table[1] the y row, each of length n + 2; point i (1..n) is
// (table[0][i], table[1][i]); indices 0 and n + 1 hold 0 and are not read.
using TPointTable = TVector2D;

// The shape shared by the three routines, so a page can hold the chosen one.
using TInterpolMethod = Extended (*)(Extended x, const TPointTable& table, std::int32_t n);

// The Lagrange polynomial through all n points at x (0 for n = 0). Two equal nodes raise EqualNodes, as do
// they in Newton's formulas before their spacing is checked.
Extended LagrangeMethod(Extended x, const TPointTable& table, std::int32_t n);
// Newton's first formula from x_1 forward, t = (x − x_1)/h with the table's step h = x_2 − x_1. Two points or
// more must be equally spaced (NewtonUnequalSpacing otherwise, naming the differing steps); one point gives
// y_1. n = 0 raises "Range check error" (the difference table has no row 1).
Extended NewtonForwardMethod(Extended x, const TPointTable& table, std::int32_t n);
// Newton's second formula from x_n backward, t = (x − x_n)/h; the same check. n <= 0 gives 0.
Extended NewtonBackwardMethod(Extended x, const TPointTable& table, std::int32_t n);

// The table of forward (backward) differences that Newton's first (second) formula reads, as a step table
// for whoever listens; nothing is computed while no one does. The formulas report only their terms, once
// per query value, so a run reports this once.
void TraceDifferenceTable(const TPointTable& table, std::int32_t n, bool backward);
