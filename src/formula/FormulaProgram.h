// A tree compiled for repeated evaluation: its operation nodes as steps in evaluation order over one
// array of values, where constants and the variables x, y, z need no step. Run gives exactly what
// EvaluateAtXY gives on the same tree (same values, errors, draws and variable cells), faster.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/evalcomp.h"

class FormulaProgram {
public:
    // Mirrors `root` (nullptr: the value 0). The tree must not change while the program is used.
    void Build(const FormulaNode* root);
    void Clear();
    bool Ready() const { return result_ != nullptr; }
    // Sets VarX, VarY and VarZ (0) as EvaluateAtXY does and evaluates.
    double Run(double x, double y);

private:
    enum class StepKind : std::uint8_t { Sum, Difference, Product, Quotient, Call };
    struct Step {
        StepKind kind;
        FormulaOperation operation;
        const double* left;
        const double* right;
        double* result;
    };
    struct PendingStep {
        StepKind kind;
        FormulaOperation operation;
        std::size_t left, right, result;
    };

    std::size_t Emit(const FormulaNode* node, std::vector<PendingStep>& pending);
    std::size_t AddConstant(double value);

    std::vector<double> values_;  // x, y, z, then constants and step results
    std::vector<Step> steps_;
    const double* result_ = nullptr;
};
