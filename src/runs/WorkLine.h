// The closing line of a run's output: how much work its method took, in the words of its topic.
#pragma once

#include <cstdint>
#include <string>

#include "runs/ResultLog.h"

inline const std::string kIterationsWord = "Ітерацій";            // roots; sweeps of the iterative linear methods
inline const std::string kDeterminantsWord = "Визначників";       // Cramer
inline const std::string kEliminationStepsWord = "Кроків виключення";
inline const std::string kDecompositionStepsWord = "Кроків розкладу";  // LU, square-root method
inline const std::string kSweepStepsWord = "Кроків прогонки";           // Thomas algorithm
inline const std::string kStepsWord = "Кроків";                    // fixed-step integrals, ODE marches
inline const std::string kPointsWord = "Точок";                    // Monte Carlo
inline const std::string kPassesWord = "Проходів";                 // Simpson, double recount
inline const std::string kNodesWord = "Вузлів";                    // interpolation, differentiation

// "  Ітерацій: 12"; nothing when the count is unknown (negative).
inline void LogWork(const std::string& word, std::int64_t count) {
    if (count >= 0) LogLine("  " + word + ": " + std::to_string(count));
}
