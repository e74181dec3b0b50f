// A formula compiled once for a run: its tree, that tree made into a program for speed, and why the compile
// failed if it did. A method takes one as its f and evaluates it at x (and y), with its first and second
// derivatives by forward differences. Evaluating checks the stop request of the run it is bound to, so a
// stopped run ends at its next evaluation. Not shared between threads: a run compiles its own.
#pragma once

#include <memory>
#include <string>

#include "platform/Errors.h"
#include "platform/Extended.h"

namespace run_control {
class RunState;
}
struct FormulaNode;

// The derivative step of First and Second.
inline constexpr Extended kDerivativeStep = 1e-6L;

class CompiledFormula {
public:
    // Compiles `text`; never raises. A failed compile is kept (CheckCompiled raises it) and what could be
    // built of the tree still evaluates, as the tree walk takes it.
    explicit CompiledFormula(const std::string& text = "");
    ~CompiledFormula();
    CompiledFormula(CompiledFormula&&) noexcept;
    CompiledFormula& operator=(CompiledFormula&&) noexcept;

    // Compiles `text` in place of the formula held: 0 when compiled, 200 when the compile raised an error.
    int Compile(const std::string& text);
    // Raises, in the words the formula pages show, why the last compile failed (a number beyond the 64-bit
    // range, or exhausted memory); nothing after a compile that succeeded.
    void CheckCompiled() const;

    // Evaluation checks `run`'s stop request; none bound: the calling thread's run.
    void BindRun(const run_control::RunState* run) noexcept { run_ = run; }

    // f at x (y and z are 0), and at x and y (z is 0). An evaluation error passes through with its kind, its
    // text naming the point ("x=…", and "y=…" for the second).
    double operator()(double x) const { return Evaluate(x, 0, false); }
    double At(double x, double y) const { return Evaluate(x, y, true); }

    // f at x for a report or a picture only: the random sequence is put back where it stood, so the method's
    // own evaluations draw as they would with nobody looking.
    double Peek(double x) const;

    // (f(x + h) − f(x)) / h with h = 1e-6, and the same difference of First.
    double First(double x) const;
    double Second(double x) const;
    // The same differences for a method that may evaluate f only on [lo; hi]: at x on [lo; hi] they are the
    // forward differences above wherever their points stay inside (the same bits), the backward ones
    // (f(x) − f(x − h)) / h where x + h would pass hi, and across [lo; hi] itself where it is narrower than
    // the step. At x outside [lo; hi] (an iterate that has left it) they are the forward differences.
    double FirstWithin(double x, double lo, double hi) const;
    double SecondWithin(double x, double lo, double hi) const;

    // The tree, for the checks that walk it; nullptr before the first compile.
    const FormulaNode* Tree() const;

private:
    struct State;
    double Evaluate(double x, double y, bool showY) const;
    double Backward(double x) const;

    std::unique_ptr<State> state_;
    const run_control::RunState* run_ = nullptr;
};
