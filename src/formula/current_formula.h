// The calling thread's current formula: the formula a page or the command line compiled last on this
// thread (the eval topic, the formula field's checks, and the runs not yet handed a compiled formula of
// their own). Each thread has its own, so a keystroke on one page never changes another run's formula.
#pragma once

#include <string>

#include "formula/compiled_formula.h"

// The calling thread's current formula (empty until its first SetFormula).
const CompiledFormula& ThreadFormula();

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

// The program's random sequence handed from run to run: a run on any thread continues it where the last
// one left it (its start), and hands it on at its end.
class RandomSequenceScope {
public:
    RandomSequenceScope();
    ~RandomSequenceScope();
    RandomSequenceScope(const RandomSequenceScope&) = delete;
    RandomSequenceScope& operator=(const RandomSequenceScope&) = delete;
};

// Raises, in the words the formula pages show, why the last SetFormula returned 200 (a number beyond
// the 64-bit range, or exhausted memory); nothing after a compile that succeeded. A page and the
// command line call it before they run anything on the current formula.
void CheckFormulaCompiled();

// The current formula at x (y and z are 0), and at x and y (z is 0). An evaluation error passes through with
// its kind, its text naming the point ("x=…", and "y=…" for FormulaValueXY).
double FormulaValue(double x);
double FormulaValueXY(double x, double y);

// The current formula's differences: CompiledFormula's First, Second, FirstWithin and SecondWithin.
double FirstDerivative(double x);
double SecondDerivative(double x);
double FirstDerivativeWithin(double x, double lo, double hi);
double SecondDerivativeWithin(double x, double lo, double hi);
