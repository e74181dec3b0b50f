// Shared by the interpolation and differentiation tests: errors read as text, the decimal separator set
// for one test, the result log captured, point tables built from values.
#pragma once

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Extended.h"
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
