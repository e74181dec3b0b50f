// The one error type of the program and every text it can carry, in one place.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

enum class ErrorKind {
    FloatZeroDivide,   // a real divided by zero (also ln 0, cot 0)
    FloatInvalid,      // a real operation without a defined result (0/0, ln or sqrt of a negative, ...)
    FloatOverflow,     // a real result beyond the 64-bit range
    IntDivByZero,      // mod or div by zero (64-bit integer division)
    IntOverflow,       // a 64-bit integer result beyond its range (pred, succ, div)
    RangeCheck,        // a number, index or count outside its bounds
    InvalidInteger,    // a text that is not a whole number (argument: the text)
    InvalidFloat,      // a text that is not a real number (argument: the text)
    ClassNotFound,     // a page class never registered (argument: its name)
    PowerFailed,       // x^y with a negative x and a y that is not whole
    FactorialFailed,   // fac of a negative number
    NoConvergence,     // an iterative method reached its bound of passes
    MethodNotChosen,   // "Виконати" with no item of the method list selected
    TooFewPoints,      // a point table too short for the method
    Cancelled,         // the user stopped a run
    CountTooLarge,     // a count beyond what a page's grid can hold (argument: the largest allowed)
    CountTooSmall,     // a count below what a table needs (argument: the least allowed)
    LpSignUnknown,     // a constraint's sign cell that is none of ≤, ≥, = (argument: row and text)
    SingularSystem,    // a linear system whose matrix is singular (every direct method); with an argument,
                       // singular within rounding (argument: what is 0, its value, the bound, its value)
    PointTableEmpty,   // a point table with no nodes
    PointRowsUnequal,  // the x and y rows of a point table of different lengths (argument: both rows and counts)
    EqualNodes,        // two nodes of a point table with one x (argument: both numbers, then the x)
    ParameterNegative, // a field that takes 0 or more, below 0 (argument: the field, and the text in «»)
    RootNotIsolated,   // f(A) and f(B) non-zero and of one sign: no root is bracketed on [A; B]
    NewtonUnequalSpacing,      // Newton's forms on unequal steps (argument: the two differing steps)
    DerivativeUnequalSpacing,  // the table derivative on unequal steps (argument: the two differing steps)
    OutOfMemory,       // an allocation failed
    FormulaNumberTooLarge,  // a formula refused: a number in it beyond the 64-bit range (argument: the number)
    LineHasNul,             // an input line of eval with a NUL byte in it
    ValueNotFinite,         // inf or nan as an input value (argument: the text)
    ValueTooLarge,          // an input value beyond the 64-bit range (argument: the text)
    NotANumber,        // a cell or field that is not a number (argument: where, and the text in «»)
    NumberOutOfRange,  // a cell or field beyond the 64-bit range (argument: where, and the text in «»)
    FieldNotConstant,  // A or B given as a formula of x, y or rnd (argument: the field, and the text in «»)
    FieldError,        // a field's constant formula that cannot be computed (argument: the whole message)
    FormulaSlip,       // the formula check found an error in the formula (argument: the whole message)
    SystemNotSquare,   // a linear system with more or fewer unknowns than equations (argument: both counts)
    // A page's parameters; the argument's parts, separated by '\n', fill the text's %s in order.
    ParameterNotPositive,  // a tolerance or step not above 0 (argument: the field, and the text in «»)
    ParameterNotWhole,     // a count not whole or outside its bounds (argument: the field and text; smallest;
                           // largest)
    TooManySteps,          // a step giving too many steps (argument: "Крок h=…"; "5000 кроків"; the most allowed)
    StepBelowResolution,   // a step below the spacing of the numbers, x + h = x (argument: "Крок h=…"; x; spacing)
    FileNotWritten,    // the output could not be saved to a file (argument: the file's name)
    ZeroDenominator,   // a cell typed as a fraction p/q with q = 0 (argument: where, and the text in «»)
    LpRowLength,       // a constraint with more or fewer coefficients than the objective (argument: the row;
                       // its count; what it differs from with that count)
    PivotLimit,        // the simplex method reached its bound of pivots (argument: the bound as a count)
    SecantFlat,        // the secant method's last two iterates with one value of f (argument: both iterates)
    TangentFlat,       // f′ = 0 at an iterate where f is not 0: a tangent parallel to the axis (argument: the iterate)
    IterationLeftInterval,  // x = φ(x) with the student's φ left [A; B] (argument: the pass, the iterate, A, B)
    ParameterNotBelow, // a real parameter not inside (0; bound) (argument: the field and text; the bound)
    NotSymmetric,      // the square-root method on a matrix that is not symmetric (argument: a_ij, its value,
                       // a_ji, its value)
    NotPositiveDefinite,  // the square-root method meets a leading minor that is not positive (argument: its
                          // order, then "від'ємний" or "нуль з точністю до округлення", then the value computed)
    NotTridiagonal,    // the Thomas algorithm on a matrix with an entry off the three diagonals (argument: a_ij,
                       // its value)
    SweepZeroDenominator,  // the Thomas algorithm meets bᵢ + aᵢαᵢ₋₁ = 0 (argument: the step)
    Unknown,           // anything raised that is none of ours; stays last, so tests can walk every kind
};

// The text shown to the user for an error of this kind; `argument` replaces %s where the text has one
// (the rejected text, the class name, the number of passes).
std::string ErrorText(ErrorKind kind, const std::string& argument = {});

class Error : public std::runtime_error {
public:
    explicit Error(ErrorKind kind, const std::string& argument = {}) : Error(kind, argument, ErrorText(kind, argument)) {}
    // An error whose text says more than ErrorText alone (see ErrorAtFormulaPoint).
    Error(ErrorKind kind, const std::string& argument, const std::string& text)
        : std::runtime_error(text),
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

// The same error raised by the current formula at a known point (`point` as "x=0.5" or "x=0.5, y=1"): its
// kind and argument, and its text followed by the point where the formula failed.
Error ErrorAtFormulaPoint(const Error& error, const std::string& point);
