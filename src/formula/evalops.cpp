// The operations of the formula language, the variable cells, the random generator and the tree walk.
// Every operation computes in Extended and stores its result as a 64-bit real; the faults of the
// floating-point unit (invalid operation, division by zero, overflow) raise their errors where they
// happen.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <vector>

#include "formula/Arithmetic.h"
#include "formula/X87Math.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"

thread_local constinit double VarX = 0;
thread_local constinit double VarY = 0;
thread_local constinit double VarZ = 0;
thread_local constinit std::uint32_t RandomSeed = 0;

double RandomReal() {
    RandomSeed = RandomSeed * 134775813u + 1u;
    return RandomSeed / 4294967296.0;
}

std::uint32_t RandomBelow(std::uint32_t n) {
    RandomSeed = RandomSeed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(RandomSeed) * n) >> 32);
}

namespace {

constexpr Extended kHalfPi = 1.57079632679489661923132169163975144L;
// At and beyond 2^63 the sine and cosine of the floating-point unit give up; they count as 0 here.
constexpr Extended kTrigLimit = 9223372036854775808.0L;
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// T(v): truncation into a 64-bit integer, invalid operation outside its range.
std::int64_t T(double value) { return TruncToInt64(value); }
double FromInt(std::int64_t value) { return static_cast<double>(value); }
double FromBool(bool value) { return value ? 1.0 : 0.0; }

void SineCosine(Extended value, Extended& sine, Extended& cosine) {
    if (std::fabs(value) >= kTrigLimit) {
        sine = cosine = 0;
        return;
    }
    x87::SinCos(value, sine, cosine);
}

Extended Sine(Extended value) { return std::fabs(value) >= kTrigLimit ? 0 : x87::Sin(value); }
Extended Cosine(Extended value) { return std::fabs(value) >= kTrigLimit ? 0 : x87::Cos(value); }

// The logarithm faults as the unit's: 0 divides by zero, a negative value is invalid.
Extended Ln(Extended value) {
    if (value == 0) Raise(ErrorKind::FloatZeroDivide);
    if (!(value > 0)) Raise(ErrorKind::FloatInvalid);
    return x87::Ln(value);
}

Extended Sqrt(Extended value) {
    if (value < 0) Raise(ErrorKind::FloatInvalid);
    return sqrtl(value);
}

Extended Sinh(Extended value) { return (x87::Exp(value) - x87::Exp(-value)) * 0.5L; }
Extended Cosh(Extended value) { return (x87::Exp(value) + x87::Exp(-value)) * 0.5L; }

Extended Arcsin(double left) {
    if (left == 1) return static_cast<double>(kHalfPi);
    return x87::Atan(Divide(left, Sqrt(1 - static_cast<Extended>(left) * left)));
}

}  // namespace

double OpIdentity(double left, double) { return left; }
double OpReadX(double, double) { return VarX; }
double OpReadY(double, double) { return VarY; }
double OpReadZ(double, double) { return VarZ; }
double OpRandomReal(double, double) { return RandomReal(); }
double OpRandomInteger(double left, double) {
    const auto n = static_cast<std::uint32_t>(static_cast<std::uint64_t>(T(left)));
    return RandomBelow(n);
}

namespace {

double OpNotEqual(double left, double right) { return FromBool(left != right); }
double OpLessEqual(double left, double right) { return FromBool(left <= right); }
double OpGreaterEqual(double left, double right) { return FromBool(left >= right); }
double OpGreater(double left, double right) { return FromBool(left > right); }
double OpLess(double left, double right) { return FromBool(left < right); }
double OpEqual(double left, double right) { return FromBool(left == right); }
double OpSum(double left, double right) { return ApplySum(left, right); }
double OpDifference(double left, double right) { return ApplyDifference(left, right); }
double OpEor(double left, double right) { return FromInt(T(left) ^ T(right)); }
double OpOr(double left, double right) { return FromInt(T(left) | T(right)); }
double OpProduct(double left, double right) { return ApplyProduct(left, right); }
double OpQuotient(double left, double right) { return ApplyQuotient(left, right); }
double OpAnd(double left, double right) { return FromInt(T(left) & T(right)); }

// Checks the divisor of "mod" and "div" as the 64-bit integer division does.
void CheckIntegerDivision(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == 0) Raise(ErrorKind::IntDivByZero);
    if (dividend == kInt64Min && divisor == -1) Raise(ErrorKind::IntOverflow);
}

double OpMod(double left, double right) {
    const std::int64_t a = T(left), b = T(right);
    CheckIntegerDivision(a, b);
    return FromInt(a % b);
}

double OpDiv(double left, double right) {
    const std::int64_t a = T(left), b = T(right);
    CheckIntegerDivision(a, b);
    return FromInt(a / b);
}

// Whole exponents up to this size are multiplied out.
constexpr double kMaxMultipliedExponent = 64;

// base^n by squaring in Extended: within a few 80-bit units, where e^(n ln base) loses as many bits as
// n ln base has before the point. Too large for Extended is infinite, too small 0, as e^(n ln base) is.
Extended WholePower(Extended base, std::int64_t n) {
    Extended result = 1, square = base;
    for (std::uint64_t m = n < 0 ? -static_cast<std::uint64_t>(n) : n; m != 0;) {
        if (m & 1) result *= square;
        m >>= 1;
        if (m != 0) square *= square;
    }
    if (n >= 0) return result;
    return result == 0 ? INFINITY : 1 / result;
}

// L^R = e^(R ln L). Base 0 gives 0 for every exponent; a negative base needs a whole exponent.
double OpPower(double left, double right) {
    if (left == 0) return 0;
    if (left > 0) {
        if (std::trunc(right) == right && std::fabs(right) <= kMaxMultipliedExponent)
            return StoreDouble(WholePower(left, static_cast<std::int64_t>(right)));
        return StoreDouble(x87::Exp(right * x87::Ln(left)));
    }
    const std::int64_t whole = T(right);
    if (static_cast<Extended>(whole) != right) Raise(ErrorKind::PowerFailed);
    const Extended base = -static_cast<Extended>(left);
    const Extended magnitude = std::fabs(right) <= kMaxMultipliedExponent ? WholePower(base, whole)
                                                                          : x87::Exp(right * x87::Ln(base));
    return StoreDouble((whole & 1) ? -magnitude : magnitude);
}

// The count is the low 8 bits of T(R); from 64 on every bit has left the 64-bit word.
std::uint64_t ShiftCount(double right) { return static_cast<std::uint64_t>(T(right)) & 0xFF; }

double OpShl(double left, double right) {
    const std::uint64_t value = static_cast<std::uint64_t>(T(left)), count = ShiftCount(right);
    return count >= 64 ? 0 : FromInt(static_cast<std::int64_t>(value << count));
}

double OpShr(double left, double right) {
    const std::uint64_t value = static_cast<std::uint64_t>(T(left)), count = ShiftCount(right);
    return count >= 64 ? 0 : FromInt(static_cast<std::int64_t>(value >> count));
}

double OpNot(double left, double) { return FromInt(~T(left)); }
double OpSinc(double left, double) { return left == 0 ? 1 : StoreDouble(Sine(left) / left); }
double OpSinh(double left, double) { return StoreDouble(Sinh(left)); }
double OpCosh(double left, double) { return StoreDouble(Cosh(left)); }
double OpTanh(double left, double) { return StoreDouble(Divide(StoreDouble(Sinh(left)), StoreDouble(Cosh(left)))); }
double OpCoth(double left, double) { return StoreDouble(Divide(StoreDouble(Cosh(left)), StoreDouble(Sinh(left)))); }
double OpSin(double left, double) { return StoreDouble(Sine(left)); }
double OpCos(double left, double) { return StoreDouble(Cosine(left)); }
double OpTan(double left, double) {
    Extended sine, cosine;
    SineCosine(left, sine, cosine);
    return StoreDouble(Divide(sine, cosine));
}

double OpCot(double left, double) {
    Extended sine, cosine;
    SineCosine(left, sine, cosine);
    return StoreDouble(Divide(cosine, sine));
}
double OpSqrt(double left, double) { return StoreDouble(Sqrt(left)); }
double OpSqr(double left, double) { return ApplyProduct(left, left); }

double OpArcsinh(double left, double) {
    const Extended l = left;
    return StoreDouble(Ln(l + Sqrt(l * l + 1)));
}

double OpArccosh(double left, double) {
    const Extended l = left;
    const double sign = left == 0 ? 0 : (left > 0 ? 1 : -1);
    return StoreDouble(Ln(l + sign * Sqrt(l * l - 1)));
}

double OpArctanh(double left, double) {
    const Extended l = left;
    return StoreDouble(Ln(Divide(1 + l, 1 - l)) / 2);
}

// ln((1 - L) / (1 + L)) / 2, that is -arctanh(L), not the usual inverse hyperbolic cotangent.
double OpArccoth(double left, double) {
    const Extended l = left;
    return StoreDouble(Ln(Divide(1 - l, 1 + l)) / 2);
}
double OpArcsin(double left, double) { return StoreDouble(Arcsin(left)); }
double OpArccos(double left, double) { return StoreDouble(kHalfPi - StoreDouble(Arcsin(left))); }
double OpArctan(double left, double) { return StoreDouble(x87::Atan(left)); }
double OpArccot(double left, double) { return StoreDouble(kHalfPi - x87::Atan(left)); }
double OpHeavy(double left, double) { return FromBool(left > 0); }
double OpSgn(double left, double) { return left == 0 ? 0 : (left > 0 ? 1 : -1); }
double OpFrac(double left, double) { return StoreDouble(left - truncl(left)); }
double OpExp(double left, double) { return StoreDouble(x87::Exp(left)); }
double OpAbs(double left, double) { return std::fabs(left); }
double OpTrunc(double left, double) { return FromInt(T(left)); }
double OpLn(double left, double) { return StoreDouble(Ln(left)); }
double OpOdd(double left, double) { return FromBool(T(left) & 1); }

double OpPred(double left, double) {
    const std::int64_t value = T(left);
    if (value == kInt64Min) Raise(ErrorKind::IntOverflow);
    return FromInt(value - 1);
}

double OpSucc(double left, double) {
    const std::int64_t value = T(left);
    if (value == kInt64Max) Raise(ErrorKind::IntOverflow);
    return FromInt(value + 1);
}

// To the nearest integer, halves to the even one, as the unit stores an integer.
double OpRound(double left, double) { return FromInt(TruncToInt64(std::nearbyint(left))); }
double OpInt(double left, double) { return std::trunc(left); }

double OpFac(double left, double) {
    if (left < 0) Raise(ErrorKind::FactorialFailed);
    if (left == 0) return 1;
    const std::int64_t n = T(left);
    if (n > std::numeric_limits<std::int32_t>::max()) Raise(ErrorKind::RangeCheck);
    // The product overflows at 171, so the loop never runs long.
    double product = 1;
    for (std::int64_t i = 1; i <= n; ++i) product = StoreDouble(static_cast<Extended>(i) * product);
    return product;
}

}  // namespace

const std::array<FormulaWord, 18> kFormulaOperators = {{
    {"<>", &OpNotEqual},  {"<=", &OpLessEqual}, {">=", &OpGreaterEqual}, {">", &OpGreater},
    {"<", &OpLess},       {"=", &OpEqual},      {"+", &OpSum},           {"-", &OpDifference},
    {"eor", &OpEor},      {"or", &OpOr},        {"*", &OpProduct},       {"/", &OpQuotient},
    {"and", &OpAnd},      {"mod", &OpMod},      {"div", &OpDiv},         {"^", &OpPower},
    {"shl", &OpShl},      {"shr", &OpShr},
}};

const std::array<FormulaWord, 33> kFormulaNames = {{
    {"not", &OpNot},         {"sinc", &OpSinc},       {"sinh", &OpSinh},       {"cosh", &OpCosh},
    {"tanh", &OpTanh},       {"coth", &OpCoth},       {"sin", &OpSin},         {"cos", &OpCos},
    {"tan", &OpTan},         {"cot", &OpCot},         {"sqrt", &OpSqrt},       {"sqr", &OpSqr},
    {"arcsinh", &OpArcsinh}, {"arccosh", &OpArccosh}, {"arctanh", &OpArctanh}, {"arccoth", &OpArccoth},
    {"arcsin", &OpArcsin},   {"arccos", &OpArccos},   {"arctan", &OpArctan},   {"arccot", &OpArccot},
    {"heavy", &OpHeavy},     {"sgn", &OpSgn},         {"frac", &OpFrac},       {"exp", &OpExp},
    {"abs", &OpAbs},         {"trunc", &OpTrunc},     {"ln", &OpLn},           {"odd", &OpOdd},
    {"pred", &OpPred},       {"succ", &OpSucc},       {"round", &OpRound},     {"int", &OpInt},
    {"fac", &OpFac},
}};

FormulaOperation OperatorOperation(std::string_view text) {
    for (const FormulaWord& word : kFormulaOperators)
        if (word.Text == text) return word.Operation;
    return nullptr;
}

namespace {

// A node whose operands are being evaluated: its left value once the right child is in progress.
struct WalkFrame {
    const FormulaNode* node;
    double left;
    bool at_right;
};

// The frames of one walk: on the stack for the depths real formulas have, on the heap beyond them.
class WalkStack {
public:
    WalkStack() = default;
    WalkStack(const WalkStack&) = delete;
    WalkStack& operator=(const WalkStack&) = delete;

    bool Empty() const { return size_ == 0; }
    WalkFrame& Top() { return data_[size_ - 1]; }
    void Pop() { --size_; }
    void Push(const WalkFrame& frame) {
        if (size_ == capacity_) Grow();
        data_[size_++] = frame;
    }

private:
    void Grow() {
        std::vector<WalkFrame> larger(capacity_ * 2);
        std::copy(data_, data_ + size_, larger.begin());
        heap_.swap(larger);
        data_ = heap_.data();
        capacity_ = heap_.size();
    }

    static constexpr std::size_t kInline = 64;
    WalkFrame inline_[kInline];
    std::vector<WalkFrame> heap_;
    WalkFrame* data_ = inline_;
    std::size_t capacity_ = kInline;
    std::size_t size_ = 0;
};

}  // namespace

// Post-order with an explicit stack: left operand, right operand, operation, as the recursive
// definition reads, for a tree of any depth.
double EvaluateNode(const FormulaNode* node) {
    WalkStack stack;
    for (;;) {
        // Down the left links; the left operand of the lowest node is its constant.
        while (node->Left) {
            stack.Push({node, 0, false});
            node = node->Left;
        }
        double value = node->LeftValue;
        for (;;) {
            // `node`'s left operand is `value`: go right, or apply the operation and climb.
            if (node->Right) {
                stack.Push({node, value, true});
                node = node->Right;
                break;
            }
            value = node->Operation(value, node->RightValue);
            // `value` is a finished operand of the frame on top.
            for (;;) {
                if (stack.Empty()) return value;
                WalkFrame& frame = stack.Top();
                if (frame.at_right) {
                    value = frame.node->Operation(frame.left, value);
                    stack.Pop();
                    continue;
                }
                node = frame.node;
                stack.Pop();
                break;
            }
        }
    }
}

double EvaluateAtXY(const FormulaNode* root, double x, double y) {
    VarX = x;
    VarY = y;
    VarZ = 0;
    return root ? EvaluateNode(root) : 0;
}

double EvaluateAt(const FormulaNode* root, double x) { return EvaluateAtXY(root, x, 0); }
