// Shared by the interpolation and differentiation tests: errors read as text, the decimal separator set
// for one test, the result log captured, point tables built from values.
#pragma once

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "methods/differentiation.h"
#include "methods/interpolation.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/RunControl.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

// The point table layout of both modules: point i in index i of the x row and the y row, 0 in index 0
// and in index n + 1.
inline std::vector<std::vector<Extended>> PointTable(const std::vector<Extended>& xs, const std::vector<Extended>& ys) {
    std::vector<std::vector<Extended>> table(2, std::vector<Extended>(xs.size() + 2, 0));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        table[0][i + 1] = xs[i];
        table[1][i + 1] = ys[i];
    }
    return table;
}

inline bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// The run on this thread, its steps to whoever listens on it.
inline MethodContext ListenedContext() { return MethodContext(run_control::CurrentRun(), trace::BoundListener()); }

// `method` at the one value x through the first n points of `table`.
inline Extended InterpolateAt(InterpolationMethod method, Extended x, const NodeTable& table, std::int32_t n) {
    return method({table, n, {&x, 1}}, ListenedContext()).values.at(0);
}
// The table derivative at the one value x.
inline Extended DerivativeAt(Extended x, const NodeTable& table, std::int32_t n) {
    return DerivativeMethod({table, n, {&x, 1}}, ListenedContext()).values.at(0);
}
