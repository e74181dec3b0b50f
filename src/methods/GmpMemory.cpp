#include "methods/GmpMemory.h"

#include <gmp.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace gmp_memory {
namespace {

std::atomic<std::size_t> budget{kDefaultBudget};
// Signed: numbers GMP made before Install are freed through these functions too.
std::atomic<std::int64_t> held{0};

// Takes `bytes` more from the budget, or throws. GMP changes a number only after its allocation returned,
// so a throw leaves every number whole (a temporary of the failed operation is lost).
void Take(std::size_t bytes) {
    const std::int64_t before = held.fetch_add(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
    if (before + static_cast<std::int64_t>(bytes) > static_cast<std::int64_t>(budget.load(std::memory_order_relaxed))) {
        held.fetch_sub(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
        throw std::bad_alloc();
    }
}

void Give(std::size_t bytes) { held.fetch_sub(static_cast<std::int64_t>(bytes), std::memory_order_relaxed); }

void* Allocate(std::size_t bytes) {
    Take(bytes);
    void* block = std::malloc(bytes);
    if (!block) {
        Give(bytes);
        throw std::bad_alloc();
    }
    return block;
}

void* Reallocate(void* block, std::size_t oldBytes, std::size_t newBytes) {
    if (newBytes > oldBytes) Take(newBytes - oldBytes);
    void* moved = std::realloc(block, newBytes);
    if (!moved) {
        if (newBytes > oldBytes) Give(newBytes - oldBytes);
        throw std::bad_alloc();
    }
    if (newBytes < oldBytes) Give(oldBytes - newBytes);
    return moved;
}

void Free(void* block, std::size_t bytes) {
    std::free(block);
    Give(bytes);
}

}  // namespace

void Install() {
    static const bool installed = [] {
        mp_set_memory_functions(Allocate, Reallocate, Free);
        return true;
    }();
    (void)installed;
}

std::size_t SetBudget(std::size_t bytes) { return budget.exchange(bytes, std::memory_order_relaxed); }

}  // namespace gmp_memory
