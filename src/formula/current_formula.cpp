#include "formula/current_formula.h"

#include <atomic>
#include <memory>

#include "formula/evalcomp.h"
#include "platform/Errors.h"

namespace {
// The thread's formula, made on its first use; it goes with its thread.
thread_local std::unique_ptr<CompiledFormula> threadFormula;
// Set when there was no memory for it: the compile counts as failed.
thread_local constinit bool threadFormulaMissing = false;

CompiledFormula* State() noexcept {
    if (!threadFormula) {
        try {
            threadFormula = std::make_unique<CompiledFormula>();
        } catch (...) {
        }
    }
    threadFormulaMissing = !threadFormula;
    return threadFormula.get();
}

// Where the program's random sequence stands between runs: each run continues it on its own thread.
std::atomic<std::uint32_t> programSeed{0};

const CompiledFormula& Current() {
    if (CompiledFormula* formula = State()) return *formula;
    Raise(ErrorKind::OutOfMemory);
}
}  // namespace

const CompiledFormula& ThreadFormula() { return Current(); }

int SetFormula(const std::string& text) {
    CompiledFormula* formula = State();
    return formula ? formula->Compile(text) : 200;
}

void CheckFormulaCompiled() {
    if (threadFormulaMissing) Raise(ErrorKind::OutOfMemory);
    if (threadFormula) threadFormula->CheckCompiled();
}

RandomSequenceScope::RandomSequenceScope() { RandomSeed = programSeed.load(); }
RandomSequenceScope::~RandomSequenceScope() { programSeed.store(RandomSeed); }

FormulaRunScope::FormulaRunScope(const std::string& text) {
    RandomSeed = programSeed.load();
    SetFormula(text);
}

FormulaRunScope::~FormulaRunScope() { programSeed.store(RandomSeed); }

double FormulaValue(double x) { return Current()(x); }
double FormulaValueXY(double x, double y) { return Current().At(x, y); }
double FirstDerivative(double x) { return Current().First(x); }
double SecondDerivative(double x) { return Current().Second(x); }
double FirstDerivativeWithin(double x, double lo, double hi) { return Current().FirstWithin(x, lo, hi); }
double SecondDerivativeWithin(double x, double lo, double hi) { return Current().SecondWithin(x, lo, hi); }
