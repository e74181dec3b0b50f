// Runge's estimate of a fixed-step method's error, shared by the integrals' and the differential equations'
// checks: the answer with the run's step h, with h/2 and, within the limit of steps, with h/4, the quarter
// telling whether the error really falls as h^p.
#pragma once

#include <optional>
#include <string>

#include "runs/Checks.h"

namespace runge {

// Why the estimate is made, in every Runge check's line.
extern const char* const kRungeWhy;

// The answer with the run's step h and the same method with h/2 and, when it stays within the limit of
// steps, h/4.
struct RungeGrids {
    double coarse = 0, fine = 0;
    std::optional<double> finest;  // none: `finestMissing` says why
    std::string finestMissing;
    double finestSteps = 0;        // the steps or cells of the h/4 grid
};

// The digits an estimated error leaves: `estimate` words the figure ("оцінка за Рунге ≈ 0.001"); an estimate
// whose order was not confirmed leaves them unknown.
Check EstimatedDigits(double value, double error, const std::string& estimate, bool sure);

// Runge's check named `name` for a method of order `order`, and the digits it leaves. `allowed` is the
// tolerance a refining rule promises (infinite for a fixed step, which promises nothing).
void AddRungeChecks(const std::string& name, const RungeGrids& grids, int order, double allowed,
                    bool digitsFromRunge = true);

// The check named `name` that could not be made: the h/2 grid would take `steps` steps.
Check TooLong(const std::string& name, double steps);
// Why the h/4 grid is missing: it would take `steps` steps.
std::string FinestTooLong(double steps);

}  // namespace runge
