// Numerical differentiation of a table of equally spaced points: the derivative of Newton's forward
// polynomial through all the points. The coefficients are 80-bit; the step, the scaled position, the
// running sum, the result and every product derivative are 64-bit reals.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Extended.h"

// Growable array of 80-bit reals, indexed from 0, new elements 0.
using TVector1D = std::vector<Extended>;

// The point table: table[0] the x row, table[1] the y row, each of length m + 2; point i (1..m) is
// (table[0][i], table[1][i]); indices 0 and m + 1 hold 0.
using TDiffPointTable = std::vector<TVector1D>;

// The most points the derivative takes: the polynomial's degree is bounded by the product derivative's
// order.
inline constexpr std::int32_t kMaxDerivativePoints = 256;

// The derivative at x of Newton's forward polynomial through the m points, with the step x_2 - x_1.
// Fewer than two points: "Для цього методу потрібно щонайменше дві точки"; more than kMaxDerivativePoints:
// CountTooLarge; two equal nodes: EqualNodes; nodes not equally spaced: DerivativeUnequalSpacing, before
// anything is computed.
Extended DerivativeMethod(Extended x, const TDiffPointTable& table, std::int32_t m);

// Fills coefficients[n + 1 - j] with the j-th forward difference of y_1 over (j! * scale), j = 0..n;
// coefficients[0] is left holding the n-th difference. `values` is the y row: values[i] is y_i,
// i = 1..n + 1. `coefficients` holds at least n + 3 entries.
void DifferenceCoefficients(TVector1D& coefficients, const TVector1D& values, std::int32_t n, Extended scale);

// d/dt of t(t - 1)...(t - k + 1); orders 0, 1 and 2 all give 2t - 1.
double ProductDerivative(std::uint8_t k, double t);

// (coefficients[n] + sum over orders n..2 of ProductDerivative * coefficient) / h. An order above 255
// raises "Range check error".
double DerivativeSum(const TVector1D& coefficients, std::int32_t n, double t, double h);
