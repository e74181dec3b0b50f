#include "formula/FormulaProgram.h"

#include <cmath>
#include <cstring>

#include "formula/Arithmetic.h"
#include "platform/Errors.h"

namespace {
constexpr std::size_t kSlotX = 0, kSlotY = 1, kSlotZ = 2, kVariableSlots = 3;

// Tests on the bits, so that they stay off the path of the x87 arithmetic (no load into SSE registers).
constexpr std::uint64_t kInfinityShifted = 0x7ffull << 53;  // the exponent field without the sign
inline std::uint64_t ShiftedBits(const double* value) {
    std::uint64_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return bits << 1;
}
inline bool IsFinite(const double* value) { return ShiftedBits(value) < kInfinityShifted; }
inline bool IsFiniteNonZero(const double* value) { return ShiftedBits(value) - 1 < kInfinityShifted - 1; }
}  // namespace

void FormulaProgram::Clear() {
    values_.clear();
    steps_.clear();
    result_ = nullptr;
    handlers_set_ = false;
    with_calls_ = false;
}

// Post-order, left before right, as EvaluateNode runs, with an explicit stack of the nodes whose
// operands are in progress, so a tree of any depth flattens.
FormulaProgram::Slot FormulaProgram::Emit(const FormulaNode* root, std::vector<PendingStep>& pending,
                                          std::vector<double>& constants) {
    const auto constant = [&constants](double value) {
        constants.push_back(value);
        return Slot{kVariableSlots + constants.size() - 1, false};
    };
    // A node without children that needs no step: a constant or a variable.
    const auto operand_only = [&constant](const FormulaNode* node, Slot& slot) {
        if (node->Left || node->Right) return false;
        const FormulaOperation operation = node->Operation;
        if (operation == &OpIdentity) slot = constant(node->LeftValue);
        else if (operation == &OpReadX) slot = {kSlotX, false};
        else if (operation == &OpReadY) slot = {kSlotY, false};
        else if (operation == &OpReadZ) slot = {kSlotZ, false};
        else return false;
        return true;
    };
    const auto step = [&pending](const FormulaNode* node, Slot left, Slot right) {
        const FormulaOperation operation = node->Operation;
        StepKind kind = kCall;
        if (operation == OperatorOperation("^") && !node->Right &&
            (node->RightValue == 2 || node->RightValue == 3))
            kind = node->RightValue == 2 ? kSquare : kCube;
        else if (operation == OperatorOperation("+")) kind = kSum;
        else if (operation == OperatorOperation("-")) kind = kDifference;
        else if (operation == OperatorOperation("*")) kind = kProduct;
        else if (operation == OperatorOperation("/")) kind = kQuotient;
        pending.push_back({kind, operation, left.index, right.index, left.result, right.result});
        return Slot{pending.size() - 1, true};
    };

    struct Frame {
        const FormulaNode* node;
        Slot left;
        bool at_right;  // the left operand is done, the right child in progress
    };
    std::vector<Frame> stack;
    enum class Next { kDescend, kHaveLeft, kAscend } next = Next::kDescend;
    const FormulaNode* node = root;
    Slot value{};
    for (;;) {
        switch (next) {
        case Next::kDescend:  // `node` is still to be emitted
            if (operand_only(node, value)) {
                next = Next::kAscend;
            } else if (node->Left) {
                stack.push_back({node, {}, false});
                node = node->Left;
            } else {
                value = constant(node->LeftValue);
                next = Next::kHaveLeft;
            }
            break;
        case Next::kHaveLeft:  // `value` is `node`'s left operand
            if (node->Right) {
                stack.push_back({node, value, true});
                node = node->Right;
                next = Next::kDescend;
            } else {
                value = step(node, value, constant(node->RightValue));
                next = Next::kAscend;
            }
            break;
        case Next::kAscend: {  // `value` is a finished operand of the node on top of the stack
            if (stack.empty()) return value;
            const Frame frame = stack.back();
            stack.pop_back();
            if (frame.at_right) {
                value = step(frame.node, frame.left, value);
            } else {
                node = frame.node;
                next = Next::kHaveLeft;
            }
            break;
        }
        }
    }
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
    result_ = address(result.index, result.result);
    steps_.push_back({nullptr, kEnd, nullptr, result_, nullptr, nullptr});
    handlers_set_ = false;
    with_calls_ = false;
    for (const PendingStep& step : pending) with_calls_ |= step.kind == kCall;
}

// The slot of z holds 0 from Build on; no step writes it.
void FormulaProgram::SetVariables(double x, double y) {
    VarX = x;
    VarY = y;
    VarZ = 0;
    values_[kSlotX] = x;
    values_[kSlotY] = y;
}

double FormulaProgram::RunChecked() {
    for (const Step& step : steps_) {
        switch (step.kind) {
        case kSum: *step.result = ApplySum(*step.left, *step.right); break;
        case kDifference: *step.result = ApplyDifference(*step.left, *step.right); break;
        case kProduct: *step.result = ApplyProduct(*step.left, *step.right); break;
        case kQuotient: *step.result = ApplyQuotient(*step.left, *step.right); break;
        case kSquare:
        case kCube:
        case kCall: *step.result = step.operation(*step.left, *step.right); break;
        case kEnd: break;
        }
    }
    return *result_;
}

// Threaded code: each step jumps straight to the next step's handler. Without operation routines
// nothing can raise, so that variant needs no handler for errors and no saved registers.
template <bool kWithCalls>
double FormulaProgram::Execute(double x, double y) {
    static const void* const kHandlers[] = {&&sum,    &&difference, &&product, &&quotient,
                                            &&square, &&cube,       &&call,    &&end};
    if (!handlers_set_) [[unlikely]] {
        for (Step& step : steps_) step.handler = kHandlers[step.kind];
        handlers_set_ = true;
    }
    // No test of x and y: a variable that is not finite is caught by the tests below like a result.
    SetVariables(x, y);
    if constexpr (kWithCalls) seed_ = RandomSeed;  // only routines draw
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
    if (!IsFiniteNonZero(step->right)) return RunAgainChecked(kWithCalls);
    // The unit reads the divisor from its slot itself; the test's copy of it must not feed the division.
    __asm__("fldl %1\n\tfdivl %2\n\tfstpl %0"
            : "=m"(*step->result)
            : "m"(*step->left), "m"(*step->right)
            : "st");
    ++step;
    goto *step->handler;
square:
    *step->result = static_cast<double>(static_cast<Extended>(*step->left) * *step->left);
    ++step;
    goto *step->handler;
cube: {
    // L (L L) like the routine's squaring; + 0 turns the cube of -0 into the routine's 0.
    const Extended base = *step->left;
    *step->result = static_cast<double>(base * (base * base) + 0.0L);
    ++step;
    goto *step->handler;
}
call:
    if constexpr (kWithCalls) {
        if (!IsFinite(step->left) || !IsFinite(step->right)) return RunAgainChecked(true);
        *step->result = step->operation(*step->left, *step->right);
        ++step;
        goto *step->handler;
    }
end:
    if (const double value = *step->left; std::isfinite(value)) return value;
    return RunAgainChecked(kWithCalls);
}

template double FormulaProgram::Execute<false>(double x, double y);

double FormulaProgram::RunWithCalls(double x, double y) {
    try {
        return Execute<true>(x, y);
    } catch (const Error&) {
        return RunAgainChecked(true);
    }
}

[[gnu::noinline]] double FormulaProgram::RunAgainChecked(bool restore_seed) {
    if (restore_seed) RandomSeed = seed_;
    SetVariables(values_[kSlotX], values_[kSlotY]);
    return RunChecked();
}
