// GMP's memory through the program's own functions: an allocation that fails, or that would take the
// exact numbers past their budget, throws std::bad_alloc (which the runs report as "Недостатньо пам'яті …")
// instead of GMP ending the process with its own text. The budget keeps the exact simplex method within a
// few hundred megabytes whatever the numbers grow to.
#pragma once

#include <cstddef>

namespace gmp_memory {

// The bytes GMP may hold at once, all threads together.
inline constexpr std::size_t kDefaultBudget = std::size_t{384} << 20;

// Puts the functions in place; once is enough, later calls do nothing. GMP's numbers made before keep
// working (the functions use the same heap).
void Install();

// Sets the budget and returns the one before (tests set a small one to see the failure path).
std::size_t SetBudget(std::size_t bytes);

}  // namespace gmp_memory
