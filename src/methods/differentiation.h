// Numerical differentiation of a table of equally spaced points: the derivative of Newton's forward
// polynomial through all the points, at each query value. The coefficients are 80-bit; the step, the scaled
// position, the running sum, the result and every product derivative are 64-bit reals. Each query's terms go
// to the context's listener as a table of its own.
#pragma once

#include <cstdint>

#include "methods/method_context.h"
#include "methods/point_table.h"

// The most points the derivative takes: the polynomial's degree is bounded by the product derivative's
// order.
inline constexpr std::int32_t kMaxDerivativePoints = 256;

// The shape of a method of the table derivative, so a table of methods can hold it.
using DifferentiationMethod = PointResult (*)(const PointProblem& problem, const MethodContext& context);

// The derivative at each query of Newton's forward polynomial through the n points, with the step
// x_2 - x_1. At the first query: fewer than two points raise "Для цього методу потрібно щонайменше дві
// точки"; more than kMaxDerivativePoints: CountTooLarge; two equal nodes: EqualNodes; nodes not equally
// spaced: DerivativeUnequalSpacing, before anything is computed. With no query value nothing is refused.
PointResult DerivativeMethod(const PointProblem& problem, const MethodContext& context);

// Fills coefficients[n + 1 - j] with the j-th forward difference of y_1 over (j! * scale), j = 0..n;
// coefficients[0] is left holding the n-th difference. `values` is the y row: values[i] is y_i,
// i = 1..n + 1. `coefficients` holds at least n + 3 entries.
void DifferenceCoefficients(TVector1D& coefficients, const TVector1D& values, std::int32_t n, Extended scale,
                            const MethodContext& context);

// d/dt of t(t - 1)...(t - k + 1); orders 0, 1 and 2 all give 2t - 1.
double ProductDerivative(std::uint8_t k, double t);

// (coefficients[n] + sum over orders n..2 of ProductDerivative * coefficient) / h, its terms as rows of the
// listener's current table. An order above 255 raises "Range check error".
double DerivativeSum(const TVector1D& coefficients, std::int32_t n, double t, double h, const MethodContext& context);
