// The table derivative's picture, drawn after the run from the table and the derivatives. Hands its picture
// to the collector and does nothing while none is bound.
#pragma once

#include <cstdint>
#include <vector>

#include "methods/method_context.h"
#include "methods/point_table.h"

// The table's points, the polynomial through them and the tangent line at each query point.
void DrawDifferentiationPicture(const NodeTable& table, std::int32_t n, const MethodContext& context,
                                const std::vector<double>& queries, const std::vector<double>& derivatives);
