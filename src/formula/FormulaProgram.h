// A tree compiled for repeated evaluation: its operation nodes as steps in evaluation order over one
// array of values, where constants and the variables x, y, z need no step. Run gives exactly what
// EvaluateAtXY gives on the same tree (same values, errors, draws and variable cells), faster: sums,
// differences, products and quotients store their results unchecked. A result that is not finite can
// only flow on into its parent, and every parent keeps it non-finite except a quotient (as divisor) or
// an operation routine; so those test their operands, and the final value is tested. On any such test
// failing, or any error, the evaluation is done again from the start with every step checked, which
// raises the error the tree walk raises.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/evalcomp.h"

class FormulaProgram {
public:
    FormulaProgram() = default;
    // The steps point into the program's own value array.
    FormulaProgram(const FormulaProgram&) = delete;
    FormulaProgram& operator=(const FormulaProgram&) = delete;

    // Mirrors `root` (nullptr: the value 0). The tree may change or go afterwards.
    void Build(const FormulaNode* root);
    void Clear();
    bool Ready() const { return result_ != nullptr; }
    // Sets VarX, VarY and VarZ (0) as EvaluateAtXY does and evaluates.
    double Run(double x, double y) { return with_calls_ ? RunWithCalls(x, y) : Execute<false>(x, y); }

private:
    // kSquare and kCube: "^" with the constant exponent 2 or 3, multiplied out as the routine does.
    enum StepKind : std::uint8_t { kSum, kDifference, kProduct, kQuotient, kSquare, kCube, kCall, kEnd };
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
    // The fast pass; any doubt goes to RunAgainChecked.
    template <bool kWithCalls>
    double Execute(double x, double y);
    double RunWithCalls(double x, double y);
    double RunChecked();
    // After the fast pass gave up: the cells (and the seed, where routines ran) as they were at the
    // start, then RunChecked.
    double RunAgainChecked(bool restore_seed);

    std::vector<double> values_;  // x, y, z, the constants, then the step results in step order
    std::vector<Step> steps_;     // ends with a kEnd step, whose left operand is the formula's value
    const double* result_ = nullptr;
    bool handlers_set_ = false;   // Execute fills in the handlers on its first call after Build
    bool with_calls_ = false;     // some step calls an operation routine
    std::uint32_t seed_ = 0;      // RandomSeed at the start of the fast pass
};
