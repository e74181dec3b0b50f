// Each topic's checks, called by its run before and after the method. Each adds to the calling thread's
// check list and does nothing at all while no list is bound (see Checks.h). Methods are given by their
// position in the page's list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "methods/uIntegral.h"
#include "platform/Extended.h"


// Integrals: the integrand finite on [A; B]; after: Runge's estimate (the rule again with half and a quarter
// of the step, or Monte Carlo's statistical spread) with the rule's order, and the digits to trust. `passesBefore` is
// the run's count of passes when the rule started (Simpson's and the double recount's last cell count).
std::uint64_t IntegralChecksBefore(double a, double b);
void IntegralChecksAfter(double a, double b, int method, const IntegralParameters& parameters, double area,
                         std::uint64_t passesBefore);
