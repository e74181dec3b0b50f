// The formula language: its compile (checked against the literal steps), every operation with its
// errors, the random generator, and texts as long and deep as the formula field allows. Every formula is also run through the compiled
// program, which must agree with the tree walk bit for bit, error for error, draw for draw.
#include <gtest/gtest.h>

#include <pthread.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "formula/FormulaProgram.h"
#include "formula/evalcomp.h"
#include "formula_reference.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"

namespace {

const std::string kZeroDivide = ErrorText(ErrorKind::FloatZeroDivide);
const std::string kInvalid = ErrorText(ErrorKind::FloatInvalid);
const std::string kOverflow = ErrorText(ErrorKind::FloatOverflow);
const std::string kIntZeroDivide = ErrorText(ErrorKind::IntDivByZero);
const std::string kIntOverflow = ErrorText(ErrorKind::IntOverflow);
const std::string kRangeCheck = ErrorText(ErrorKind::RangeCheck);
const std::string kPowerFailed = ErrorText(ErrorKind::PowerFailed);
const std::string kFactorialFailed = ErrorText(ErrorKind::FactorialFailed);

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Outcome {
    bool failed = false;
    double value = 0;
    std::string error;
    std::uint32_t seed = 0;
};

template <typename F>
Outcome Capture(F&& evaluate) {
    Outcome outcome;
    try {
        outcome.value = evaluate();
    } catch (const Error& error) {
        outcome.failed = true;
        outcome.error = error.what();
    }
    outcome.seed = RandomSeed;
    return outcome;
}

bool SameOutcome(const Outcome& a, const Outcome& b) {
    return a.failed == b.failed && a.error == b.error && a.seed == b.seed &&
           (a.failed || Bits(a.value) == Bits(b.value));
}

// Evaluates a tree by the tree walk, and checks that the compiled program gives the same from the same seed.
Outcome EvaluateTree(const FormulaNode* tree, double x, double y) {
    const std::uint32_t start = RandomSeed;
    const Outcome walked = Capture([&] { return EvaluateAtXY(tree, x, y); });
    RandomSeed = start;
    FormulaProgram program;
    program.Build(tree);
    const Outcome run = Capture([&] { return program.Run(x, y); });
    EXPECT_TRUE(SameOutcome(walked, run)) << "the program differs at " << x << ": " << walked.value << walked.error
                                          << " against " << run.value << run.error;
    return walked;
}

// Compiles `text` and evaluates it at x (and y) by the tree walk. On the way: the literal compile must
// give the same tree or the same error, and the compiled program the same outcome from the same seed.
Outcome Evaluate(const std::string& text, double x, double y = 0) {
    Tree tree;
    const Outcome compiled = Capture([&] {
        tree.reset(BuildNode(nullptr, text));
        return 0.0;
    });
    const Outcome reference = Capture([&] {
        Tree literal = ReferenceBuild(text);
        EXPECT_TRUE(SameTree(tree.get(), literal.get())) << "the literal compile differs for '" << text << "'";
        return 0.0;
    });
    EXPECT_EQ(compiled.error, reference.error) << text;
    if (compiled.failed) return compiled;
    return EvaluateTree(tree.get(), x, y);
}

struct Expect {
    enum Kind { kValue, kError } kind = kValue;
    double value = 0;
    double tolerance = 0;  // 0: the exact bits
    const char* error = "";
};
Expect Is(double value) { return {Expect::kValue, value, 0, ""}; }
// Within n units in the last place of `value`.
Expect Near(double value, double n = 2) {
    const double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
    return {Expect::kValue, value, n * ulp, ""};
}
Expect Within(double value, double tolerance) { return {Expect::kValue, value, tolerance, ""}; }
// `error` is one of the texts above, which live as long as the program.
Expect Fails(const std::string& error) { return {Expect::kError, 0, 0, error.c_str()}; }

struct Row {
    const char* name;
    const char* text;
    double x;
    double y;
    Expect expect;
};

void ExpectOutcome(const Outcome& outcome, const Expect& expect) {
    if (expect.kind == Expect::kError) {
        EXPECT_TRUE(outcome.failed) << "gave " << outcome.value;
        EXPECT_EQ(outcome.error, expect.error);
    } else if (outcome.failed) {
        ADD_FAILURE() << "failed with " << outcome.error;
    } else if (expect.tolerance == 0) {
        EXPECT_EQ(Bits(outcome.value), Bits(expect.value)) << outcome.value << " vs " << expect.value;
    } else {
        EXPECT_NEAR(outcome.value, expect.value, expect.tolerance);
    }
}

void Check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ": '" + row.text + "' at x=" + std::to_string(row.x));
        RandomSeed = 0;
        ExpectOutcome(Evaluate(row.text, row.x, row.y), row.expect);
    }
}

const double kE15 = 2.71828182845905;

TEST(FormulaLanguage, NamesNumbersAndBlanks) {
    Check({
        {"empty text", "", 3, 0, Is(0)},
        {"blanks only", "   ", 3, 0, Is(0)},
        {"variable x", "x", 3, 0, Is(3)},
        {"variable y", "y", 3, 7, Is(7)},
        {"variable z is 0", "z", 3, 7, Is(0)},
        {"names are case-sensitive", "Sin(x)", 1, 0, Is(0)},
        {"capital X", "X", 1, 0, Is(0)},
        {"capital PI", "PI", 1, 0, Is(0)},
        {"no implicit product", "2x", 1, 0, Is(0)},
        {"xx", "xx", 1, 0, Is(0)},
        {"Cyrillic letter like x", "х", 1, 0, Is(0)},
        {"decimal comma", "1,5", 1, 0, Is(0)},
        {"pi to 15 digits", "pi", 0, 0, Is(3.14159265358979)},
        {"e to 15 digits", "e", 0, 0, Is(kE15)},
        {"e-1 is a number", "e-1", 0, 0, Is(0)},
        {"e+1 is a number", "e+1", 0, 0, Is(0)},
        {"e5 is a number", "e5", 0, 0, Is(0)},
        {"E2 is a number", "E2", 0, 0, Is(0)},
        {"bracketed e minus 1", "(e)-1", 0, 0, Is(kE15 - 1)},
        {"lone full stop", ".", 0, 0, Is(0)},
        {"digits before the point only", "1.", 0, 0, Is(1)},
        {"digits after the point only", "+.5e1", 0, 0, Is(5)},
        {"exponent without digits is no number", "1e", 0, 0, Is(0)},
        {"negative number alone", "-2", 0, 0, Is(-2)},
        {"signed exponent alone", "1e-3", 0, 0, Is(0.001)},
        {"signed exponent inside splits", "2*1e-3", 0, 0, Is(-3)},
        {"unsigned exponent inside", "2*1e3", 0, 0, Is(2000)},
        {"correctly rounded", "0.1000000000000000055511151231257827021181583404541015625", 0, 0, Is(0.1)},
        {"just above a halfway case", "9007199254740993.0000000000001", 0, 0, Is(9007199254740994.0)},
        {"too small is 0", "1e-400", 0, 0, Is(0)},
        {"denormal", "4.9406564584124654e-324", 0, 0, Is(std::numeric_limits<double>::denorm_min())},
        {"too large alone", "1e400", 0, 0, Fails(kOverflow)},
        {"too large inside", "x+1e400", 0, 0, Fails(kOverflow)},
        {"blanks join", "x m o d 3", 7, 0, Is(1)},
        {"blanks join a number", "1 2", 0, 0, Is(12)},
        {"tab is no blank", "x\t", 7, 0, Is(0)},
        {"function without brackets", "sin x", 1, 0, Near(std::sin(1.0))},
        {"function glued", "sinx", 1, 0, Near(std::sin(1.0))},
        {"longest name first: sinh", "sinh x", 1, 0, Near(std::sinh(1.0))},
        {"longest name first: sinc", "sinc x", 2, 0, Near(std::sin(2.0) / 2)},
        {"name takes following letters: cosx", "cosx", 1, 0, Near(std::cos(1.0))},
        {"name takes following letters: sine", "sine", 0, 0, Near(std::sin(kE15))},
        {"sqrt before sqr", "sqrt4", 0, 0, Is(2)},
        {"sqr", "sqr3", 0, 0, Is(9)},
        {"arcsinh before arcsin", "arcsinh 1", 0, 0, Near(std::asinh(1.0))},
        {"name with nothing after", "sin", 0, 0, Is(0)},
        {"not is bitwise", "not(x>1)", 2, 0, Is(-2)},
        {"not of false", "not(x>1)", 0, 0, Is(-1)},
        {"non-ASCII character lost with the last bracket", "(xж", 5, 0, Is(5)},
        {"non-ASCII inside an operand", "x+ж", 5, 0, Is(5)},
    });
}

TEST(FormulaLanguage, OperatorsSplitByTableOrder) {
    Check({
        {"e or x is 0 eor x", "e or x", 5, 0, Is(5)},
        {"comparisons bind loosest", "x>0 and x<1", 0.5, 0, Is(0)},
        {"comparisons bind loosest, true", "x>0 and x<1", 2, 0, Is(1)},
        {"bracketed interval test", "(x>0) and (x<1)", 0.5, 0, Is(1)},
        {"bracketed interval test, outside", "(x>0) and (x<1)", 2, 0, Is(0)},
        {"a<b=c is a<(b=c)", "0<2=2", 0, 0, Is(1)},
        {"a=b<c is (a=b)<c", "2=2<2", 0, 0, Is(1)},
        {"product before quotient", "0*1/0", 0, 0, Fails(kZeroDivide)},
        {"x/y*z is (x/y)*z", "6/2*3", 0, 0, Is(9)},
        {"a mod b div c is a mod (b div c)", "7 mod 6 div 2", 0, 0, Is(1)},
        {"a*b div c is a*(b div c)", "3*5 div 2", 0, 0, Is(6)},
        {"left-associative minus", "10-3-2", 0, 0, Is(5)},
        {"left-associative power", "2^3^2", 0, 0, Near(64)},
        {"unary minus", "-x", 3, 0, Is(-3)},
        {"unary minus before power", "-x^2", 3, 0, Near(-9)},
        {"2^-x is (2^0)-x", "2^-x", 3, 0, Is(-2)},
        {"x/-2 divides by 0", "x/-2", 3, 0, Fails(kZeroDivide)},
        {"x/-2 at 0 is 0/0", "x/-2", 0, 0, Fails(kInvalid)},
        {"x*-2 is (x*0)-2", "x*-2", 5, 0, Is(-2)},
        {"2*-x is (2*0)-x", "2*-x", 3, 0, Is(-3)},
        {"x-+2 is (x-0)+2", "x-+2", 5, 0, Is(7)},
        {"x--1 is (x-0)-1", "x--1", 5, 0, Is(4)},
        {"x+-1 works as written", "x+-1", 5, 0, Is(4)},
        {"x>-1 works as written", "x>-1", 0, 0, Is(1)},
        {"function applies before the power", "sin x^2", 2, 0, Near(std::sin(2.0) * std::sin(2.0))},
        {"bracketed argument takes the power", "sin(x^2)", 2, 0, Near(std::sin(4.0))},
        {"missing closing bracket", "(x+1", 5, 0, Is(1)},
        {"missing closing bracket of a function", "sin(x", 5, 0, Is(0)},
        {"text after a bracketed argument", "sin(x)(y)", 1, 2, Is(0)},
        {"nested brackets", "((((x))))", 4, 0, Is(4)},
        {"lone bracket", "(", 4, 0, Is(0)},
        {"closing bracket only", "x)", 4, 0, Is(0)},
        {"operator inside brackets is not at level zero", "(x+1)*2", 4, 0, Is(10)},
        {"operator without operands", "+", 4, 0, Is(0)},
        {"rnd with bracketed argument", "rnd(6)", 0, 0, Is(0)},
    });
}

TEST(FormulaOperations, ArithmeticComparisonsAndPower) {
    Check({
        // 1 + 2^-53 + 2^-64 is a tie in 80 bits, goes to 1 + 2^-53, a tie again, then to 1; a direct
        // 64-bit sum would give 1 + 2^-52.
        {"sum rounds through 80 bits", "x+y", 1, 0x1p-53 + 0x1p-64, Is(1)},
        {"difference", "x-y", 1, 3, Is(-2)},
        {"product overflow", "x*y", 1e300, 1e300, Fails(kOverflow)},
        {"product underflow is no error", "x*y", 1e-300, 1e-300, Is(0)},
        {"quotient by 0", "x/y", 1, 0, Fails(kZeroDivide)},
        {"0 divided by 0", "x/y", 0, 0, Fails(kInvalid)},
        {"not equal", "x<>y", 1, 2, Is(1)},
        {"less or equal", "x<=y", 2, 2, Is(1)},
        {"greater or equal", "x>=y", 1, 2, Is(0)},
        {"greater", "x>y", 3, 2, Is(1)},
        {"less", "x<y", 3, 2, Is(0)},
        {"equal", "x=y", 2, 2, Is(1)},
        {"power of base 0 is 0", "0^0", 0, 0, Is(0)},
        {"power of base 0, negative exponent", "0^(-1)", 0, 0, Is(0)},
        {"square root by power", "2^0.5", 0, 0, Near(1.4142135623730951, 1)},
        {"negative base, odd exponent", "(-2)^3", 0, 0, Near(-8)},
        {"negative base, even exponent", "(-2)^2", 0, 0, Near(4)},
        {"negative base, broken exponent", "(-8)^(1/3)", 0, 0, Fails(kPowerFailed)},
        {"negative base, exponent beyond 64 bits", "(-2)^1e19", 0, 0, Fails(kInvalid)},
        {"both operands are evaluated", "0^(1/0)", 0, 0, Fails(kZeroDivide)},
        {"whole exponent multiplied out exactly", "10^22", 0, 0, Is(1e22)},
        {"square", "x^2", -3, 0, Is(9)},
        {"cube of a negative base", "x^3", -2, 0, Is(-8)},
        {"cube of -0 is 0", "x^3", -0.0, 0, Is(0)},
        {"square overflow", "x^2", 1e200, 0, Fails(kOverflow)},
        {"cube overflow", "x^3", -1e200, 0, Fails(kOverflow)},
        {"square underflow", "x^2", 1e-200, 0, Is(0)},
        {"negative whole exponent", "2^(0-3)", 0, 0, Is(0.125)},
        {"whole exponent of a negative base", "(-3)^(0-2)", 0, 0, Near(1.0 / 9)},
        {"reciprocal of a power below the 80-bit range", "(1e-200)^(0-30)", 0, 0, Fails(kOverflow)},
        {"power beyond the 80-bit range", "(1e200)^30", 0, 0, Fails(kOverflow)},
        {"power overflow", "10^400", 0, 0, Fails(kOverflow)},
        {"power underflow", "10^(0-400)", 0, 0, Is(0)},
    });
}

TEST(FormulaOperations, IntegerOperations) {
    Check({
        {"mod keeps the dividend's sign", "7 mod (-3)", 0, 0, Is(1)},
        {"mod of a negative dividend", "(-7) mod 3", 0, 0, Is(-1)},
        {"div truncates", "7 div (-2)", 0, 0, Is(-3)},
        {"div truncates its operands", "5.9 div 2", 0, 0, Is(2)},
        {"div by 0", "x div 0", 1, 0, Fails(kIntZeroDivide)},
        {"mod by a truncated 0", "x mod 0.5", 1, 0, Fails(kIntZeroDivide)},
        {"div overflow", "(-9223372036854775808) div (-1)", 0, 0, Fails(kIntOverflow)},
        {"mod overflow", "(-9223372036854775808) mod (-1)", 0, 0, Fails(kIntOverflow)},
        {"operand beyond 64 bits", "1e19 div 2", 0, 0, Fails(kInvalid)},
        {"not 0", "not 0", 0, 0, Is(-1)},
        {"not 1", "not 1", 0, 0, Is(-2)},
        {"and", "6 and 3", 0, 0, Is(2)},
        {"or", "6 or 3", 0, 0, Is(7)},
        {"eor", "6 eor 3", 0, 0, Is(5)},
        {"bitwise beyond 64 bits", "x and 1", 1e19, 0, Fails(kInvalid)},
        {"shl", "1 shl 3", 0, 0, Is(8)},
        {"shl out of the word", "1 shl 63", 0, 0, Is(-9223372036854775808.0)},
        {"shl by 64", "1 shl 64", 0, 0, Is(0)},
        {"shl by 200 (128 to 255)", "1 shl 200", 0, 0, Is(0)},
        {"shl by 256 is by 0", "1 shl 256", 0, 0, Is(1)},
        {"shl by -1 is by 255", "1 shl (-1)", 0, 0, Is(0)},
        {"shr is logical", "(-1) shr 60", 0, 0, Is(15)},
        {"shr by 0", "(-1) shr 0", 0, 0, Is(-1)},
        {"shr by 100", "(-1) shr 100", 0, 0, Is(0)},
        {"odd of negative", "odd(-3)", 0, 0, Is(1)},
        {"odd of even", "odd 4", 0, 0, Is(0)},
        {"pred truncates first", "pred 0.5", 0, 0, Is(-1)},
        {"succ truncates first", "succ(-0.5)", 0, 0, Is(1)},
        {"pred overflow", "pred(-9223372036854775808)", 0, 0, Fails(kIntOverflow)},
        {"trunc", "trunc(-2.7)", 0, 0, Is(-2)},
        {"trunc beyond 64 bits", "trunc 1e19", 0, 0, Fails(kInvalid)},
        {"int", "int(-2.7)", 0, 0, Is(-2)},
        {"int beyond 64 bits", "int 1e19", 0, 0, Is(1e19)},
        {"frac keeps the sign", "frac(-2.7)", 0, 0, Is(-(2.7 - 2.0))},
        {"round half to even down", "round 2.5", 0, 0, Is(2)},
        {"round half to even up", "round 3.5", 0, 0, Is(4)},
        {"round negative half", "round(-2.5)", 0, 0, Is(-2)},
        {"round beyond 64 bits", "round 1e19", 0, 0, Fails(kInvalid)},
        {"integer result above 2^53 rounds", "9007199254740993 or 1", 0, 0, Is(9007199254740992.0)},
    });
}

TEST(FormulaOperations, Functions) {
    const double kHalfPi = 1.5707963267948966;
    Check({
        {"heavy of 0", "heavy 0", 0, 0, Is(0)},
        {"heavy of positive", "heavy x", 0.1, 0, Is(1)},
        {"sgn of 0", "sgn 0", 0, 0, Is(0)},
        {"sgn of negative", "sgn x", -5, 0, Is(-1)},
        {"sinc of 0", "sinc 0", 0, 0, Is(1)},
        {"sin beyond 2^63", "sin 1e19", 0, 0, Is(0)},
        {"cos beyond 2^63", "cos 1e19", 0, 0, Is(0)},
        {"sinc beyond 2^63", "sinc 1e19", 0, 0, Is(0)},
        {"tan beyond 2^63 is 0/0", "tan 1e19", 0, 0, Fails(kInvalid)},
        {"cos", "cos x", 1, 0, Near(std::cos(1.0))},
        {"tan", "tan x", 1, 0, Near(std::tan(1.0))},
        {"cot", "cot x", 1, 0, Near(1 / std::tan(1.0), 4)},
        {"cot of 0", "cot 0", 0, 0, Fails(kZeroDivide)},
        {"cosh", "cosh x", 1, 0, Near(std::cosh(1.0))},
        {"tanh", "tanh x", 1, 0, Near(std::tanh(1.0), 4)},
        {"tanh rounds sinh first", "tanh 1000", 0, 0, Fails(kOverflow)},
        {"coth", "coth x", 1, 0, Near(1 / std::tanh(1.0), 4)},
        {"coth of 0", "coth 0", 0, 0, Fails(kZeroDivide)},
        {"sinh overflow", "sinh 1000", 0, 0, Fails(kOverflow)},
        {"sqrt", "sqrt 2", 0, 0, Is(std::sqrt(2.0))},
        {"sqrt of negative", "sqrt(-1)", 0, 0, Fails(kInvalid)},
        {"exp", "exp 1", 0, 0, Near(std::exp(1.0))},
        {"exp below overflow", "exp 709", 0, 0, Near(std::exp(709.0))},
        {"exp overflow", "exp 710", 0, 0, Fails(kOverflow)},
        {"exp underflow", "exp(-1000)", 0, 0, Is(0)},
        {"abs", "abs x", -2.5, 0, Is(2.5)},
        {"ln", "ln 10", 0, 0, Near(std::log(10.0))},
        {"ln of 0", "ln 0", 0, 0, Fails(kZeroDivide)},
        {"ln of negative", "ln(-1)", 0, 0, Fails(kInvalid)},
        {"arcsin of 1 is the 64-bit pi/2", "arcsin 1", 0, 0, Is(kHalfPi)},
        {"arcsin", "arcsin 0.5", 0, 0, Near(std::asin(0.5))},
        {"arcsin of -1", "arcsin(-1)", 0, 0, Fails(kZeroDivide)},
        {"arcsin beyond 1", "arcsin 2", 0, 0, Fails(kInvalid)},
        // pi/2 in 80 bits minus its 64-bit value, to the 80-bit ulp of pi/2.
        {"arccos of 1", "arccos 1", 0, 0, Within(6.123233995736766e-17, 1.1e-19)},
        {"arccos of -1", "arccos(-1)", 0, 0, Fails(kZeroDivide)},
        {"arccos", "arccos 0.5", 0, 0, Near(std::acos(0.5))},
        {"arctan", "arctan 1", 0, 0, Near(std::atan(1.0))},
        {"arccot", "arccot 1", 0, 0, Near(kHalfPi - std::atan(1.0))},
        {"arcsinh of large negative cancels to ln 0", "arcsinh(-1e10)", 0, 0, Fails(kZeroDivide)},
        {"arccosh", "arccosh 2", 0, 0, Near(std::acosh(2.0))},
        {"arccosh of 1", "arccosh 1", 0, 0, Is(0)},
        {"arccosh below 1", "arccosh 0.5", 0, 0, Fails(kInvalid)},
        {"arccosh of negative", "arccosh(-2)", 0, 0, Fails(kInvalid)},
        {"arctanh", "arctanh 0.5", 0, 0, Near(std::atanh(0.5))},
        {"arctanh of 1", "arctanh 1", 0, 0, Fails(kZeroDivide)},
        {"arctanh of -1", "arctanh(-1)", 0, 0, Fails(kZeroDivide)},
        {"arctanh beyond 1", "arctanh 2", 0, 0, Fails(kInvalid)},
        {"arccoth is minus arctanh", "arccoth 0.5", 0, 0, Near(-0.5493061443340549)},
        {"arccoth of 2", "arccoth 2", 0, 0, Fails(kInvalid)},
        {"arccoth of 1", "arccoth 1", 0, 0, Fails(kZeroDivide)},
        {"arccoth of -1", "arccoth(-1)", 0, 0, Fails(kZeroDivide)},
        {"fac of 0", "fac 0", 0, 0, Is(1)},
        {"fac below 1", "fac 0.5", 0, 0, Is(1)},
        {"fac truncates", "fac 3.9", 0, 0, Is(6)},
        {"fac of 170", "fac 170", 0, 0, Within(7.257415615307994e306, 170 * 2.3e-16 * 7.26e306)},
        {"fac of 171", "fac 171", 0, 0, Fails(kOverflow)},
        {"fac of negative", "fac(-1)", 0, 0, Fails(kFactorialFailed)},
        {"fac beyond 32 bits", "fac 3e9", 0, 0, Fails(kRangeCheck)},
        {"fac beyond 64 bits", "fac 1e20", 0, 0, Fails(kInvalid)},
    });
}

TEST(FormulaOperations, NumberConstantsAreThoseOfTheTexts) {
    // e is the 80-bit exponential of 1 written with 15 digits.
    EXPECT_EQ(FloatToStr(expl(1.0L)), std::string(kEText));
    EXPECT_EQ(FloatToStr(3.14159265358979323846L), std::string(kPiText));
}

TEST(RandomGenerator, RealAndIntegerDrawsFromAFreshStart) {
    const double reals[] = {2.3283064365386963e-10, 0.031379939522594213, 0.8610484672244638};
    RandomSeed = 0;
    for (double expected : reals) EXPECT_EQ(Bits(RandomReal()), Bits(expected));
    RandomSeed = 0;
    for (std::uint32_t expected : {0u, 0u, 5u}) EXPECT_EQ(RandomBelow(6), expected);
    RandomSeed = 0;
    EXPECT_EQ(RandomBelow(0), 0u);

    // In formulas: each evaluation draws once, and the draws carry on.
    RandomSeed = 0;
    for (double expected : reals) EXPECT_EQ(Bits(Evaluate("rnd", 0).value), Bits(expected));
    for (const char* text : {"rnd 6", "rnd(6)", "rnd x"}) {
        RandomSeed = 0;
        for (double expected : {0.0, 0.0, 5.0}) EXPECT_EQ(Evaluate(text, 6).value, expected) << text;
    }
    // Left before right: the first draw goes to the left operand.
    RandomSeed = 0;
    const double difference = static_cast<double>(static_cast<Extended>(reals[0]) - reals[1]);
    EXPECT_EQ(Bits(Evaluate("rnd-rnd", 0).value), Bits(difference));
    // The argument is read as 32 unsigned bits: -1 is 2^32 - 1.
    RandomSeed = 0;
    EXPECT_EQ(Evaluate("rnd(-1)", 0).value, 0);
    EXPECT_EQ(Evaluate("rnd(-1)", 0).value, static_cast<double>((134775814ull * 4294967295ull) >> 32));
    // A draw whose argument fails does not advance the seed.
    RandomSeed = 0;
    EXPECT_EQ(Evaluate("rnd 1e19", 0).error, kInvalid);
    EXPECT_EQ(RandomSeed, 0u);
}

TEST(FormulaCompiler, FindOperatorTakesTheLastOccurrenceBalancedToItsRight) {
    const struct { const char* text; const char* op; bool found; std::size_t position; } rows[] = {
        {"a-b-c", "-", true, 4},
        {"x-(y-z)", "-", true, 2},
        {"(x+1", "+", true, 3},
        {"a)+(b", "+", false, 0},
        {"(a+b))", "+", false, 0},
        {"eorx", "eor", true, 1},
        {"7mod(-3)", "mod", true, 2},
        {"x+1mod)", "mod", false, 0},
        {"x<>y", ">", true, 3},
        {"x", "<>", false, 0},
        {"", "+", false, 0},
    };
    for (const auto& row : rows) {
        std::size_t position = 0;
        EXPECT_EQ(FindOperator(row.text, row.op, position), row.found) << row.text;
        if (row.found) {
            EXPECT_EQ(position, row.position) << row.text;
        }
    }
}

TEST(FormulaCompiler, SplitFormulaSteps) {
    const struct { const char* text; FormulaOperation operation; const char* left; const char* right; } rows[] = {
        {"", &OpIdentity, "0", ""},
        {"  ", &OpIdentity, "0", ""},
        {" 1 . 5 ", &OpIdentity, "1.5", ""},
        {"(x+1", kFormulaOperators[6].Operation, "(x", "1"},
        {"x<>y", kFormulaOperators[0].Operation, "x", "y"},
        {"sin(x)", kFormulaNames[6].Operation, "(x)", ""},
        {"rnd", &OpRandomReal, "", ""},
        {"rnd(6)", &OpRandomInteger, "(6)", ""},
        {"pi", &OpIdentity, "3.14159265358979", ""},
        {"((e))", &OpIdentity, "2.71828182845905", ""},
        {"(xж", &OpReadX, "", ""},
        {"Sin", &OpIdentity, "", ""},
    };
    for (const auto& row : rows) {
        const FormulaSplit split = SplitFormula(row.text);
        EXPECT_EQ(split.Operation, row.operation) << row.text;
        EXPECT_EQ(split.LeftText, row.left) << row.text;
        EXPECT_EQ(split.RightText, row.right) << row.text;
    }
}

TEST(FormulaCompiler, TablesInSearchOrder) {
    std::string operators, names;
    for (const FormulaWord& word : kFormulaOperators) operators += std::string(word.Text) + " ";
    for (const FormulaWord& word : kFormulaNames) names += std::string(word.Text) + " ";
    EXPECT_EQ(operators, "<> <= >= > < = + - eor or * / and mod div ^ shl shr ");
    EXPECT_EQ(names,
              "not sinc sinh cosh tanh coth sin cos tan cot sqrt sqr arcsinh arccosh arctanh arccoth arcsin "
              "arccos arctan arccot heavy sgn frac exp abs trunc ln odd pred succ round int fac ");
}

// Texts made of the language's pieces: the indexed compile must agree with the literal one, and the
// program with the tree walk, on every one of them.
TEST(FormulaCompiler, AgreesWithTheLiteralStepsOnGeneratedTexts) {
    const char* const pieces[] = {"x", "y", "z", "(", ")", "(", ")", "+", "-", "*", "/", "^", "<", ">", "=",
                                  "<>", "<=", "or", "eor", "and", "mod", "div", "shl", "shr", "sin", "sinh",
                                  "arcsin", "ln", "fac", "rnd", "not", "pi", "e", "1", "2.5", "1e3", "1e-2",
                                  ".", " ", "ж", "0", "e5", "E", "round", "sqr", "sqrt", "frac"};
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * n) >> 32);
    };
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (std::uint32_t k = next(12) + 1; k > 0; --k) text += pieces[next(std::size(pieces))];
        RandomSeed = next(1000);
        Evaluate(text, static_cast<double>(next(7)) - 3, 1.5);
    }
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// `function` applied `times` times, one evaluation of its one-node formula each.
double Iterate(const char* function, double x, int times) {
    const Tree tree(BuildNode(nullptr, std::string(function) + " x"));
    for (int i = 0; i < times; ++i) x = EvaluateAt(tree.get(), x);
    return x;
}

// A tree of 2^depth leaves of equal depth: (B)+(B).
std::string Balanced(int depth, const std::string& leaf) {
    return depth == 0 ? leaf : "(" + Balanced(depth - 1, leaf) + ")+(" + Balanced(depth - 1, leaf) + ")";
}

constexpr std::size_t kFieldLength = 32767;

// BuildNode alone, then both evaluators (EvaluateTree): the literal compile takes long on such texts.
Outcome CompileAndEvaluate(const std::string& text, double x, double y) {
    Tree tree;
    const Outcome compiled = Capture([&] {
        tree.reset(BuildNode(nullptr, text));
        return 0.0;
    });
    return compiled.failed ? compiled : EvaluateTree(tree.get(), x, y);
}

// Texts as long as the formula field holds, deep in every direction the language builds its trees
// (left through a chain of one operator, right through brackets, down a function's argument, both
// ways at once): every one compiles and both evaluators give the value of a shorter equivalent or a
// closed form, or the error the language gives.
TEST(FormulaCompiler, LongTextsOfEveryShape) {
    const double sin_twice = Iterate("sin", 2, 6553), sin_glued = Iterate("sin", 2, 10922);
    const struct {
        const char* name;
        std::string text;
        double x, y;
        Expect expect;
    } rows[] = {
        {"long sum", "x" + Repeat("+x", 16383), 3, 0, Is(3 * 16384)},
        {"long product, even count", "x" + Repeat("*x", 16383), -1, 0, Is(1)},
        {"long product, odd count", "x" + Repeat("*x", 16382), -1, 0, Is(-1)},
        {"long difference", "x" + Repeat("-x", 16383), 0.5, 0, Is(0.5 - 16383 * 0.5)},
        {"nested brackets", Repeat("(", 16383) + "x" + Repeat(")", 16383), 3, 0, Is(3)},
        {"brackets around a left chain", Repeat("(", 8191) + "x" + Repeat("+1)", 8191), 3, 0, Is(3 + 8191)},
        {"right chain in brackets", Repeat("x+(", 8191) + "x" + Repeat(")", 8191), 3, 0, Is(3 * 8192)},
        {"sin chain", Repeat("sin(", 6553) + "x" + Repeat(")", 6553), 2, 0, Is(sin_twice)},
        {"sin chain without brackets", Repeat("sin", 10922) + "x", 2, 0, Is(sin_glued)},
        {"not chain", Repeat("not", 10922) + "x", 5, 0, Is(5)},
        {"power chain", "x" + Repeat("^x", 16383), -1, 0, Is(-1)},
        {"power chain of ones", "x" + Repeat("^1", 16383), 3, 0, Is(3)},
        {"power chain that overflows", "x" + Repeat("^2", 16383), 2, 0, Fails(kOverflow)},
        {"unary minus chain", Repeat("-", 32766) + "x", 3, 0, Is(-3)},
        {"unary minus chain with blanks", Repeat("- ", 16383) + "x", 3, 0, Is(-3)},
        {"nested unary minus", Repeat("-(", 10921) + "x" + Repeat(")", 10921), 3, 0, Is(-3)},
        {"balanced tree", Balanced(12, "y*x"), 3, 0.5, Is(4096 * 1.5)},
        {"brackets one short", Repeat("(", 16383) + "x+1" + Repeat(")", 16381), 3, 0, Is(1)},
        {"bracket runs after a name", "x" + Repeat("(x)", 10922), 3, 0, Is(0)},
        {"open brackets only", Repeat("(", 32767), 3, 0, Is(0)},
        {"minus signs only", Repeat("-", 32767), 3, 0, Is(0)},
        {"one long name", Repeat("x", 32767), 3, 0, Is(0)},
        {"long mantissa", "0." + Repeat("5", 32765), 0, 0, Is(5.0 / 9)},
        {"long number", Repeat("1", 32767), 0, 0, Fails(kOverflow)},
        {"long number before a chain", Repeat("1", 31000) + Repeat("+", 1766) + "x", 0, 0, Fails(kOverflow)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_LE(row.text.size(), kFieldLength);
        EXPECT_GT(row.text.size(), kFieldLength - 10);
        RandomSeed = 0;
        ExpectOutcome(CompileAndEvaluate(row.text, row.x, row.y), row.expect);
    }
}

// The window compiles and runs formulas on threads of its own: no depth may depend on a thread's stack.
// Here the deepest shapes go through the compiler and both evaluators on a thread with 256 KiB of it.
TEST(FormulaCompiler, DeepTextsNeedNoDeepStack) {
    struct Job {
        std::vector<std::string> texts;
        std::vector<double> walked, run;
    } job;
    job.texts = {"x" + Repeat("+x", 16383), Repeat("x+(", 8191) + "x" + Repeat(")", 8191),
                 Repeat("sin", 10922) + "x", Repeat("-(", 10921) + "x" + Repeat(")", 10921)};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    const auto body = [](void* data) -> void* {
        auto& given = *static_cast<Job*>(data);
        for (const std::string& text : given.texts) {
            const Tree tree(BuildNode(nullptr, text));
            FormulaProgram program;
            program.Build(tree.get());
            given.walked.push_back(EvaluateAt(tree.get(), 0.5));
            given.run.push_back(program.Run(0.5, 0));
        }
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &job), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    const std::vector<double> expected = {0.5 * 16384, 0.5 * 8192, Iterate("sin", 0.5, 10922), -0.5};
    EXPECT_EQ(job.walked, expected);
    EXPECT_EQ(job.run, expected);
}

TEST(FormulaCompiler, OverflowCarriesTheNumber) {
    for (const std::string& number : {std::string("1e400"), std::string("-2e308"), Repeat("9", 400)}) {
        try {
            const Tree tree(BuildNode(nullptr, "x*(2+" + number + ")"));
            ADD_FAILURE() << number << " compiled";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), kOverflow);
            EXPECT_EQ(error.argument(), number);
        }
    }
}

TEST(FormulaCompiler, FailedCompileLeavesAValidNode) {
    FormulaNode node;
    BuildNode(&node, "x*x");
    EXPECT_EQ(EvaluateAt(&node, 3), 9);
    // The operation and the left child were written before the right operand failed.
    EXPECT_THROW(BuildNode(&node, "x+1e400"), Error);
    EXPECT_EQ(node.Operation, kFormulaOperators[6].Operation);
    EXPECT_EQ(node.Right, nullptr);
    EXPECT_NO_THROW(EvaluateAt(&node, 3));
    // A child that failed deep down is not linked; a finished one stays.
    EXPECT_THROW(BuildNode(&node, "(1e400" + Repeat("+x", 3000) + ")*x"), Error);
    EXPECT_EQ(node.Operation, kFormulaOperators[10].Operation);
    EXPECT_EQ(node.Left, nullptr);
    EXPECT_EQ(node.Right, nullptr);
    EXPECT_NO_THROW(EvaluateAt(&node, 3));
    EXPECT_THROW(BuildNode(&node, "x-" + Repeat("(x*", 3000) + "1e400" + Repeat(")", 3000)), Error);
    EXPECT_EQ(node.Operation, kFormulaOperators[7].Operation);
    ASSERT_NE(node.Left, nullptr);
    EXPECT_EQ(node.Left->Operation, &OpReadX);
    EXPECT_EQ(node.Right, nullptr);
    EXPECT_NO_THROW(EvaluateAt(&node, 3));
    BuildNode(&node, "2*x");
    EXPECT_EQ(EvaluateAt(&node, 3), 6);
    ReleaseChildren(node);
}

}  // namespace
