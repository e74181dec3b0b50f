// The current formula, compiled from a page's formula field, with its value and its first and second
// derivatives by forward differences. The formula topics evaluate only through here. Each thread has its
// own current formula: a page's run compiles its formula on its worker thread, so a keystroke on another
// page, or another run, never changes the formula under it.
#pragma once

#include <string>

#include "platform/Extended.h"

struct FormulaNode;

// The root of the formula compiled last on this thread; none until its first SetFormula. The root record
// is kept and rebuilt in place by every compile.
extern thread_local constinit FormulaNode* CurrentFormula;

// The derivative step of FirstDerivative and SecondDerivative.
inline constexpr Extended kDerivativeStep = 1e-6L;

// Compiles `text` into the current formula: 0 when compiled, 200 when the compile raised an error.
// Never raises.
int SetFormula(const std::string& text);

// A formula page's run on a thread of its own: compiles `text` into that thread's current formula (check
// it with CheckFormulaCompiled) and continues the program's random sequence where the last run left it,
// handing it on to the next run at the end, so runs one after another draw as they did on one thread.
class FormulaRunScope {
public:
    explicit FormulaRunScope(const std::string& text);
    ~FormulaRunScope();
    FormulaRunScope(const FormulaRunScope&) = delete;
    FormulaRunScope& operator=(const FormulaRunScope&) = delete;
};

// Raises, in the words the formula pages show, why the last SetFormula returned 200 (a number beyond
// the 64-bit range, or exhausted memory); nothing after a compile that succeeded. A page and the
// command line call it before they run anything on the current formula.
void CheckFormulaCompiled();

// The current formula at x (y and z are 0), and at x and y (z is 0). An evaluation error passes through with
// its kind, its text naming the point ("x=…", and "y=…" for FormulaValueXY).
double FormulaValue(double x);
double FormulaValueXY(double x, double y);

// (f(x + h) - f(x)) / h with h = 1e-6, and the same difference of FirstDerivative.
double FirstDerivative(double x);
double SecondDerivative(double x);

// The same differences for a method that may evaluate f only on [lo; hi]: at x on [lo; hi] they are the
// forward differences above wherever their points stay inside (the same bits), the backward ones
// (f(x) − f(x − h)) / h where x + h would pass hi, and across [lo; hi] itself where it is narrower than
// the step. At x outside [lo; hi] (an iterate that has left it) they are the forward differences.
double FirstDerivativeWithin(double x, double lo, double hi);
double SecondDerivativeWithin(double x, double lo, double hi);
