// What every topic's picture draws with: short numbers for labels, a range of values widened for the view,
// the x axis, the note on steps left out, and f where it can be computed.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/Picture.h"

namespace picture_support {

inline std::string Num(double value) { return ValueText(value); }

// A short number for a label: four significant digits in the program's own separator.
inline std::string Short(double value) {
    if (value == 0 || !std::isfinite(value)) return Num(value);
    const double digits = std::pow(10.0, 3 - std::floor(std::log10(std::fabs(value))));
    return Num(std::round(value * digits) / digits);
}

struct Range {
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
    void Take(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool Valid() const { return lo <= hi; }
    // Widened by `share` of its width on each side (a point: by 1).
    Range Wider(double share) const {
        const double margin = hi > lo ? (hi - lo) * share : std::max(1.0, std::fabs(lo) * share);
        return {lo - margin, hi + margin};
    }
};

inline void AddAxis(Picture& picture, double lo, double hi) {
    picture.Add("", PlotRole::Axis, PlotShape::Line, {{lo, 0}, {hi, 0}});
}

inline std::string ShownNote(std::size_t shown, std::size_t all) {
    if (shown >= all) return "";
    return "Показано перші " + std::to_string(shown) + " кроків з " + std::to_string(all) + ".";
}

// f at x where it can be computed and is finite; NaN elsewhere. A stop request still ends the drawing.
template <typename Function>
double ValueOrNan(const Function& f, double x) {
    try {
        const double y = f(x);
        return std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN();
    } catch (const Error& error) {
        if (error.kind() == ErrorKind::Cancelled) throw;
        return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace picture_support
