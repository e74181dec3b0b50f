#include "formula/FormulaProgram.h"

#include "formula/Arithmetic.h"

namespace {
constexpr std::size_t kSlotX = 0, kSlotY = 1, kSlotZ = 2, kVariableSlots = 3;
}

void FormulaProgram::Clear() {
    values_.clear();
    steps_.clear();
    result_ = nullptr;
}

std::size_t FormulaProgram::AddConstant(double value) {
    values_.push_back(value);
    return values_.size() - 1;
}

// Post-order, left before right, as EvaluateNode runs. Recursion is as deep as the tree, which the
// compiler bounds.
std::size_t FormulaProgram::Emit(const FormulaNode* node, std::vector<PendingStep>& pending) {
    const FormulaOperation operation = node->Operation;
    if (!node->Left && !node->Right) {
        if (operation == &OpIdentity) return AddConstant(node->LeftValue);
        if (operation == &OpReadX) return kSlotX;
        if (operation == &OpReadY) return kSlotY;
        if (operation == &OpReadZ) return kSlotZ;
    }
    const std::size_t left = node->Left ? Emit(node->Left, pending) : AddConstant(node->LeftValue);
    const std::size_t right = node->Right ? Emit(node->Right, pending) : AddConstant(node->RightValue);
    StepKind kind = StepKind::Call;
    if (operation == kFormulaOperators[6].Operation) kind = StepKind::Sum;
    else if (operation == kFormulaOperators[7].Operation) kind = StepKind::Difference;
    else if (operation == kFormulaOperators[10].Operation) kind = StepKind::Product;
    else if (operation == kFormulaOperators[11].Operation) kind = StepKind::Quotient;
    const std::size_t result = AddConstant(0);
    pending.push_back({kind, operation, left, right, result});
    return result;
}

void FormulaProgram::Build(const FormulaNode* root) {
    Clear();
    values_.assign(kVariableSlots, 0.0);
    std::vector<PendingStep> pending;
    const std::size_t result = root ? Emit(root, pending) : AddConstant(0);
    // The value array is complete: its addresses hold from here on.
    double* base = values_.data();
    steps_.reserve(pending.size());
    for (const PendingStep& step : pending)
        steps_.push_back({step.kind, step.operation, base + step.left, base + step.right, base + step.result});
    result_ = base + result;
}

double FormulaProgram::Run(double x, double y) {
    VarX = x;
    VarY = y;
    VarZ = 0;
    double* values = values_.data();
    values[kSlotX] = x;
    values[kSlotY] = y;
    values[kSlotZ] = 0;
    for (const Step& step : steps_) {
        switch (step.kind) {
        case StepKind::Sum: *step.result = ApplySum(*step.left, *step.right); break;
        case StepKind::Difference: *step.result = ApplyDifference(*step.left, *step.right); break;
        case StepKind::Product: *step.result = ApplyProduct(*step.left, *step.right); break;
        case StepKind::Quotient: *step.result = ApplyQuotient(*step.left, *step.right); break;
        case StepKind::Call: *step.result = step.operation(*step.left, *step.right); break;
        }
    }
    return *result_;
}
