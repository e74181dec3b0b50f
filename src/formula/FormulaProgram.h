// A tree compiled for repeated evaluation: its operation nodes as steps in evaluation order over one
// array of values, where constants and the variables x, y, z need no step. Run gives exactly what
// EvaluateAtXY gives on the same tree (same values, errors, draws and variable cells), faster: the
// sum, difference, product and quotient steps store their results unchecked, one test after the last
// step finds any that is not finite, and only then (or on any error) the evaluation is done again with
// every step checked, which raises the error the tree walk raises.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/evalcomp.h"

class FormulaProgram {
public:
    // Mirrors `root` (nullptr: the value 0). The tree may change or go afterwards.
    void Build(const FormulaNode* root);
    void Clear();
    bool Ready() const { return result_ != nullptr; }
    // Sets VarX, VarY and VarZ (0) as EvaluateAtXY does and evaluates.
    double Run(double x, double y);

private:
    enum StepKind : std::uint8_t { kSum, kDifference, kProduct, kQuotient, kCall, kEnd };
    struct Step {
        const void* handler;  // the kind's code in Execute
        StepKind kind;
        FormulaOperation operation;
        const double* left;
        const double* right;
        double* result;
    };
    struct PendingStep {
        StepKind kind;
        FormulaOperation operation;
        std::size_t left, right;  // value indices, results counted after the constants
        bool left_result, right_result;
    };
    struct Slot {
        std::size_t index;
        bool result;
    };

    Slot Emit(const FormulaNode* node, std::vector<PendingStep>& pending, std::vector<double>& constants);
    void SetVariables(double x, double y);
    // The fast pass: false when a step needs the checked pass (a quotient by 0, an error).
    bool Execute(bool resolve_handlers);
    double RunChecked();

    std::vector<double> values_;  // x, y, z, the constants, then the step results in step order
    std::vector<Step> steps_;     // ends with a kEnd step
    const double* result_ = nullptr;
    const double* results_begin_ = nullptr;  // the step results
    const double* results_end_ = nullptr;
};
