// Shared by the tests of the linear-system methods: a method run in the shape the tests state their cases in,
// B in and the solution out, with its steps to whoever listens on this thread.
#pragma once

#include <cstdint>
#include <utility>

#include "methods/Trace.h"
#include "methods/linear_systems.h"
#include "platform/RunControl.h"

// B[1..n] holds the right-hand side on entry and the solution on return (as it was when the method raises);
// A receives the inverse-matrix method's scaled inverse and is left alone by the others. The work the method
// returned goes to the thread's work count (trace::WorkScope) and its passes to the current run.
using InPlaceMethod = void (*)(Vector2D& A, Vector1D& B, std::int32_t n);

inline void SolveInPlace(SystemMethod method, Vector2D& A, Vector1D& B, std::int32_t n,
                         const IterationParameters& parameters = {}) {
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    SystemResult result = method({A, B, n, parameters}, context);
    if (result.work >= 0) trace::ReportWork(result.work);
    if (result.scaledInverse.Length() > 0) A = std::move(result.scaledInverse);
    B = std::move(result.x);
}

template <SystemMethod method>
void InPlace(Vector2D& A, Vector1D& B, std::int32_t n) {
    SolveInPlace(method, A, B, n);
}

// The determinant of rows and columns 1..n of A for the current run.
inline double DeterminantOf(const Vector2D& A, int n) {
    return Determinant(A, n, MethodContext(run_control::CurrentRun()));
}
