// The nodes of a point table: no two alike, and for Newton's forms and the table derivative equally spaced;
// these find the step and refuse a table whose nodes are not.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Errors.h"
#include "platform/Extended.h"

// How far a step may differ from the first one, relative to it: typed decimals such as 0.1, 0.2, 0.3
// differ in their last bits, a real gap in the table differs in the first digits.
inline constexpr Extended kEqualSpacingTolerance = 1e-9L;

// The step h = x_2 − x_1 of the nodes xs[1..n], after checking that h ≠ 0 and every step differs from h by
// at most kEqualSpacingTolerance·|h|. Otherwise raises `kind`, naming the two differing steps.
// With fewer than two nodes there is no step: returns 0.
Extended EqualNodeStep(const std::vector<Extended>& xs, std::int32_t n, ErrorKind kind);

// Raises EqualNodes naming the first two nodes of xs[1..n] with one value (by their numbers, the lower pair
// first): no polynomial passes through two points with one x.
void CheckDistinctNodes(const std::vector<Extended>& xs, std::int32_t n);
