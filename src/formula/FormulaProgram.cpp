#include "formula/FormulaProgram.h"

#include <cmath>
#include <cstring>

#include "formula/Arithmetic.h"
#include "platform/Errors.h"

namespace {
constexpr std::size_t kSlotX = 0, kSlotY = 1, kSlotZ = 2, kVariableSlots = 3;
}

void FormulaProgram::Clear() {
    values_.clear();
    steps_.clear();
    result_ = nullptr;
    results_begin_ = results_end_ = nullptr;
}

// Post-order, left before right, as EvaluateNode runs. Recursion is as deep as the tree, which the
// compiler bounds.
FormulaProgram::Slot FormulaProgram::Emit(const FormulaNode* node, std::vector<PendingStep>& pending,
                                          std::vector<double>& constants) {
    const auto constant = [&constants](double value) {
        constants.push_back(value);
        return Slot{kVariableSlots + constants.size() - 1, false};
    };
    const FormulaOperation operation = node->Operation;
    if (!node->Left && !node->Right) {
        if (operation == &OpIdentity) return constant(node->LeftValue);
        if (operation == &OpReadX) return {kSlotX, false};
        if (operation == &OpReadY) return {kSlotY, false};
        if (operation == &OpReadZ) return {kSlotZ, false};
    }
    const Slot left = node->Left ? Emit(node->Left, pending, constants) : constant(node->LeftValue);
    const Slot right = node->Right ? Emit(node->Right, pending, constants) : constant(node->RightValue);
    StepKind kind = kCall;
    if (operation == OperatorOperation("+")) kind = kSum;
    else if (operation == OperatorOperation("-")) kind = kDifference;
    else if (operation == OperatorOperation("*")) kind = kProduct;
    else if (operation == OperatorOperation("/")) kind = kQuotient;
    pending.push_back({kind, operation, left.index, right.index, left.result, right.result});
    return {pending.size() - 1, true};
}

void FormulaProgram::Build(const FormulaNode* root) {
    Clear();
    std::vector<PendingStep> pending;
    std::vector<double> constants;
    const Slot result = root ? Emit(root, pending, constants) : Slot{kVariableSlots, false};
    if (!root) constants.push_back(0);

    values_.assign(kVariableSlots, 0.0);
    values_.insert(values_.end(), constants.begin(), constants.end());
    const std::size_t first_result = values_.size();
    values_.resize(first_result + pending.size(), 0.0);
    // The value array is complete: its addresses hold from here on.
    double* base = values_.data();
    const auto address = [base, first_result](std::size_t index, bool is_result) {
        return base + (is_result ? first_result + index : index);
    };
    steps_.reserve(pending.size() + 1);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingStep& step = pending[i];
        steps_.push_back({nullptr, step.kind, step.operation, address(step.left, step.left_result),
                          address(step.right, step.right_result), base + first_result + i});
    }
    steps_.push_back({nullptr, kEnd, nullptr, nullptr, nullptr, nullptr});
    result_ = address(result.index, result.result);
    results_begin_ = base + first_result;
    results_end_ = base + values_.size();
    Execute(true);
}

void FormulaProgram::SetVariables(double x, double y) {
    VarX = x;
    VarY = y;
    VarZ = 0;
    values_[kSlotX] = x;
    values_[kSlotY] = y;
    values_[kSlotZ] = 0;
}

// Threaded code: each step jumps straight to the next step's handler.
[[gnu::noinline]] bool FormulaProgram::Execute(bool resolve_handlers) {
    static const void* const kHandlers[] = {&&sum, &&difference, &&product, &&quotient, &&call, &&end};
    if (resolve_handlers) {
        for (Step& step : steps_) step.handler = kHandlers[step.kind];
        return true;
    }
    const Step* step = steps_.data();
    goto *step->handler;
sum:
    *step->result = static_cast<double>(static_cast<Extended>(*step->left) + *step->right);
    ++step;
    goto *step->handler;
difference:
    *step->result = static_cast<double>(static_cast<Extended>(*step->left) - *step->right);
    ++step;
    goto *step->handler;
product:
    *step->result = static_cast<double>(static_cast<Extended>(*step->left) * *step->right);
    ++step;
    goto *step->handler;
quotient:
    if (*step->right == 0) return false;
    *step->result = static_cast<double>(static_cast<Extended>(*step->left) / *step->right);
    ++step;
    goto *step->handler;
call:
    *step->result = step->operation(*step->left, *step->right);
    ++step;
    goto *step->handler;
end:
    // An unchecked result that is not finite marks a fault the checked pass must report.
    constexpr std::uint64_t kExponent = 0x7ff0000000000000ull;
    std::uint64_t faults = 0;
    for (const double* value = results_begin_; value != results_end_; ++value) {
        std::uint64_t bits;
        std::memcpy(&bits, value, sizeof bits);
        faults |= (bits & kExponent) == kExponent;
    }
    return faults == 0;
}

double FormulaProgram::RunChecked() {
    for (const Step& step : steps_) {
        switch (step.kind) {
        case kSum: *step.result = ApplySum(*step.left, *step.right); break;
        case kDifference: *step.result = ApplyDifference(*step.left, *step.right); break;
        case kProduct: *step.result = ApplyProduct(*step.left, *step.right); break;
        case kQuotient: *step.result = ApplyQuotient(*step.left, *step.right); break;
        case kCall: *step.result = step.operation(*step.left, *step.right); break;
        case kEnd: break;
        }
    }
    return *result_;
}

double FormulaProgram::Run(double x, double y) {
    SetVariables(x, y);
    // Variables that are not finite (only from the command line) would hide faults from the final test.
    if (!std::isfinite(x) || !std::isfinite(y)) return RunChecked();
    const std::uint32_t seed = RandomSeed;
    try {
        if (Execute(false)) return *result_;
    } catch (const Error&) {
    }
    // Again from the start, as if the fast pass had never run.
    RandomSeed = seed;
    SetVariables(x, y);
    return RunChecked();
}
