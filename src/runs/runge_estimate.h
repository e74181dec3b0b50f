// Runge's estimate of a method's error from its answers on three grids (h, h/2, h/4): the estimate with the
// method's order p, the order the three grids show, and the check lines that say how far to trust it.
#pragma once

#include <optional>
#include <string>

#include "runs/Checks.h"

namespace runge {

extern const char* const kWhy;

// The answer with the run's step h and the same method with h/2 and, when it stays within the limit of
// steps, h/4.
struct Grids {
    double coarse = 0, fine = 0;
    std::optional<double> finest;  // none: `finestMissing` says why
    std::string finestMissing;
    double finestSteps = 0;        // the steps or cells of the h/4 grid
};

// Runge's estimate of the coarse answer's error, with the order it was taken with.
struct Estimate {
    double error = 0;  // infinite when the differences do not fall
    bool sure = true;  // the observed order agrees with the method's, or could not differ measurably
    std::string numbers;
};

Estimate EstimateByRunge(const Grids& grids, int nominal);

// The digits an estimated error leaves: `estimate` words the figure ("оцінка за Рунге ≈ 0.001"); an estimate
// whose order was not confirmed leaves them unknown.
Check EstimatedDigits(double value, double error, const std::string& estimate, bool sure);

// Runge's check named `name` and, with `digitsFromRunge`, the digits it leaves. `allowed` is the tolerance a
// refining method promises (infinite for a fixed step, which promises nothing).
void AddChecks(const std::string& name, const Grids& grids, int order, double allowed, bool digitsFromRunge = true);

// Runge's check when the h/2 grid would take `steps` steps, beyond kMaxRunSteps.
Check TooLong(const std::string& name, double steps);
// Why there is no h/4 grid when it would take `steps` steps.
std::string FinestTooLong(double steps);

}  // namespace runge
