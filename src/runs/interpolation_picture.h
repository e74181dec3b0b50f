// The interpolation's picture, drawn after the run from the table, the method and its answers. Hands its
// picture to the collector and does nothing while none is bound.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "methods/interpolation.h"
#include "runs/Picture.h"

// What the picture says beside the polynomial.
enum class InterpolationPicture {
    Lagrange,  // the polynomial through the nodes
    Newton,    // the same, with the note that Newton's and Lagrange's forms give one polynomial
};

// The nodes, the polynomial over their range and a tenth beyond, the queries with their values.
void DrawInterpolationPicture(const NodeTable& table, std::int32_t n, InterpolationPicture kind,
                              InterpolationMethod method, const MethodContext& context,
                              const std::vector<double>& queries, const std::vector<double>& values);

// The table's nodes and the polynomial `p` over their range and the `extra` points, a tenth beyond, sampled
// (also the table derivative's picture).
void AddInterpolationPolynomial(Picture& picture, const NodeTable& table, std::int32_t n,
                                const std::vector<double>& extra, const std::function<double(double)>& p);
