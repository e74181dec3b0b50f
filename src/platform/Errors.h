// The one error type of the program and every text it can carry, in one place.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

enum class ErrorKind {
    FloatZeroDivide,   // "Floating point division by zero"
    FloatInvalid,      // "Invalid floating point operation"
    FloatOverflow,     // "Floating point overflow"
    IntDivByZero,      // "Division by zero" (64-bit integer division)
    IntOverflow,       // "Integer overflow"
    RangeCheck,        // "Range check error"
    InvalidInteger,    // "'%s' is not a valid integer value"
    InvalidFloat,      // "'%s' is not a valid floating point value"
    ClassNotFound,     // "Class %s not found"
    PowerFailed,       // the evaluator's " Немогу вычислить x^y "
    FactorialFailed,   // the evaluator's " Немогу вычислить факториал "
    NoConvergence,     // an iterative method reached its bound of passes
    MethodNotChosen,   // "Виконати" with no item of the method list selected
    TooFewPoints,      // a point table too short for the method
    Cancelled,         // the user stopped a run
    CountTooLarge,     // a count beyond what a page's grid can hold (argument: the largest allowed)
    SingularSystem,    // a linear system whose matrix is singular (every direct method)
    RootNotIsolated,   // f(A) and f(B) non-zero and of one sign: no root is bracketed on [A; B]
    NewtonUnequalSpacing,      // Newton's forms on unequal steps (argument: the two differing steps)
    DerivativeUnequalSpacing,  // the table derivative on unequal steps (argument: the two differing steps)
    OutOfMemory,       // an allocation failed
    FormulaNumberTooLarge,  // a formula refused: a number in it beyond the 64-bit range (argument: the number)
    LineHasNul,             // an input line of eval with a NUL byte in it
    ValueNotFinite,         // inf or nan as an input value (argument: the text)
    ValueTooLarge,          // an input value beyond the 64-bit range (argument: the text)
    InvalidInitialValue,  // the ODE page's y(A) that does not read as a number (argument: its text)
};

// The text shown to the user for an error of this kind; `argument` replaces %s where the text has one
// (the rejected text, the class name, the number of passes).
std::string ErrorText(ErrorKind kind, const std::string& argument = {});

class Error : public std::runtime_error {
public:
    explicit Error(ErrorKind kind, const std::string& argument = {})
        : std::runtime_error(ErrorText(kind, argument)),
          kind_(kind),
          argument_(argument.empty() ? nullptr : std::make_shared<const std::string>(argument)) {}
    ErrorKind kind() const noexcept { return kind_; }
    // What the error was raised with, also where its text does not show it.
    const std::string& argument() const noexcept {
        static const std::string none;
        return argument_ ? *argument_ : none;
    }

private:
    ErrorKind kind_;
    std::shared_ptr<const std::string> argument_;  // shared: copying an error must not throw
};

[[noreturn]] void Raise(ErrorKind kind, const std::string& argument = {});
