// What the methods of a table of points take and give: the interpolation formulas and the table derivative
// read the table's nodes and values, compute at each query value, and return one value per query with the
// count of nodes they rested on.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Extended.h"

// Growable arrays of 80-bit reals, indexed from 0, new elements 0.
using TVector1D = std::vector<Extended>;
using TVector2D = std::vector<TVector1D>;

// The point table: table[0] the x row, table[1] the y row, each of length n + 2; point i (1..n) is
// (table[0][i], table[1][i]); indices 0 and n + 1 hold 0 and are not read.
using NodeTable = TVector2D;  // was: TPointTable, TDiffPointTable

// The table with its count of points n, and the values asked for, in order.
struct PointProblem {
    const NodeTable& table;
    std::int32_t n = 0;
    std::span<const Extended> queries;
};

struct PointResult {
    std::vector<Extended> values;  // one per query value, in order
    std::int32_t nodes = 0;        // the points the values rest on, as the closing line counts them
};
