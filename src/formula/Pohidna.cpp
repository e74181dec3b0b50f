#include "formula/Pohidna.h"

#include <atomic>
#include <memory>

#include "formula/FormulaProgram.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"

thread_local constinit FormulaNode* CurrentFormula = nullptr;

namespace {
// Why the last compile failed, as the error the pages show; kind OutOfMemory without a text as well
// where the reason could not be kept.
struct CompileFailure {
    bool failed = false;
    ErrorKind kind = ErrorKind::OutOfMemory;
    std::string argument;
};

// The rest of a thread's current formula: CurrentFormula compiled for speed (rebuilt after every compile,
// also a failed one) and why the last compile failed. It goes with its thread, tree and all.
struct ThreadFormula {
    FormulaProgram program;
    CompileFailure lastFailure;
    ~ThreadFormula() {
        ReleaseTree(CurrentFormula);
        CurrentFormula = nullptr;
    }
};
// The evaluation reads only the plain pointer: no thread-local construction check on the hot path.
thread_local constinit ThreadFormula* threadFormula = nullptr;
thread_local std::unique_ptr<ThreadFormula> ownedThreadFormula;
// Set when there was no memory even for the state: the compile counts as failed.
thread_local constinit bool threadFormulaMissing = false;

// The calling thread's state, made on its first compile; nullptr when there is no memory for it.
ThreadFormula* CurrentState() noexcept {
    if (!threadFormula) {
        try {
            ownedThreadFormula = std::make_unique<ThreadFormula>();
            threadFormula = ownedThreadFormula.get();
        } catch (...) {
        }
    }
    threadFormulaMissing = !threadFormula;
    return threadFormula;
}

// Where the program's random sequence stands between runs: each run continues it on its own thread.
std::atomic<std::uint32_t> programSeed{0};

// A number may fill the whole field: the message shows its beginning.
constexpr std::size_t kShownNumberLength = 40;

void KeepFailure(CompileFailure& failure, const Error* error) noexcept {
    failure = {true, ErrorKind::OutOfMemory, {}};
    if (!error) return;
    try {
        if (error->kind() == ErrorKind::FloatOverflow) {
            std::string number = error->argument();
            if (number.size() > kShownNumberLength) number = number.substr(0, kShownNumberLength) + "…";
            failure = {true, ErrorKind::FormulaNumberTooLarge, std::move(number)};
        } else {
            failure = {true, error->kind(), error->argument()};
        }
    } catch (...) {
    }
}
}  // namespace

int SetFormula(const std::string& text) {
    ThreadFormula* state = CurrentState();
    if (!state) return 200;
    int status = 0;
    state->lastFailure = {};
    try {
        if (!CurrentFormula) CurrentFormula = new FormulaNode();
        BuildNode(CurrentFormula, text);
    } catch (const Error& error) {
        status = 200;
        KeepFailure(state->lastFailure, &error);
    } catch (...) {
        status = 200;
        KeepFailure(state->lastFailure, nullptr);
    }
    try {
        state->program.Build(CurrentFormula);
    } catch (...) {
        state->program.Clear();  // out of memory: the tree walk serves
    }
    return status;
}

void CheckFormulaCompiled() {
    if (threadFormulaMissing) Raise(ErrorKind::OutOfMemory);
    if (!threadFormula) return;
    const CompileFailure& failure = threadFormula->lastFailure;
    if (failure.failed) Raise(failure.kind, failure.argument);
}

FormulaRunScope::FormulaRunScope(const std::string& text) {
    RandomSeed = programSeed.load();
    SetFormula(text);
}

FormulaRunScope::~FormulaRunScope() { programSeed.store(RandomSeed); }

namespace {
// The current formula at (x, y); a fault names the point, with y where the page has one. The try costs
// nothing until something is raised.
double Evaluate(double x, double y, bool showY) {
    run_control::CheckStop();  // every formula topic evaluates here: a stop request ends its run
    try {
        ThreadFormula* state = threadFormula;
        return state && state->program.Ready() ? state->program.Run(x, y) : EvaluateAtXY(CurrentFormula, x, y);
    } catch (const Error& error) {
        std::string point = "x=" + FloatToStr(x);
        if (showY) point += ", y=" + FloatToStr(y);
        throw ErrorAtFormulaPoint(error, point);
    }
}
}  // namespace

double FormulaValueXY(double x, double y) { return Evaluate(x, y, true); }

double FormulaValue(double x) { return Evaluate(x, 0, false); }

double FirstDerivative(double x) {
    const double t = StoreDouble(x + kDerivativeStep);
    const double a = FormulaValue(t);
    const double b = FormulaValue(x);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}

double SecondDerivative(double x) {
    const double t = StoreDouble(x + kDerivativeStep);
    const double a = FirstDerivative(t);
    const double b = FirstDerivative(x);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}

namespace {
bool Within(double x, double lo, double hi) { return lo <= x && x <= hi; }

// (f(x) − f(x − h)) / h.
double BackwardDerivative(double x) {
    const double t = StoreDouble(x - kDerivativeStep);
    const double a = FormulaValue(x);
    const double b = FormulaValue(t);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}
}  // namespace

double FirstDerivativeWithin(double x, double lo, double hi) {
    if (!Within(x, lo, hi) || StoreDouble(x + kDerivativeStep) <= hi) return FirstDerivative(x);
    if (StoreDouble(x - kDerivativeStep) >= lo) return BackwardDerivative(x);
    if (!(hi > lo)) return FirstDerivative(x);  // a single point: no difference stays on it
    const double a = FormulaValue(hi);
    const double b = FormulaValue(lo);
    return StoreDouble((static_cast<Extended>(a) - b) / (static_cast<Extended>(hi) - lo));
}

double SecondDerivativeWithin(double x, double lo, double hi) {
    if (!Within(x, lo, hi) || StoreDouble(StoreDouble(x + kDerivativeStep) + kDerivativeStep) <= hi)
        return SecondDerivative(x);
    const double s = StoreDouble(x - kDerivativeStep);
    if (StoreDouble(s - kDerivativeStep) >= lo) {
        const double a = BackwardDerivative(x);
        const double b = BackwardDerivative(s);
        return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
    }
    if (!(hi > lo)) return SecondDerivative(x);
    // [lo; hi] narrower than two steps: the second difference over its ends and middle.
    const double m = StoreDouble((static_cast<Extended>(lo) + hi) / 2);
    const Extended fl = FormulaValue(lo), fm = FormulaValue(m), fh = FormulaValue(hi);
    const Extended left = static_cast<Extended>(m) - lo, right = static_cast<Extended>(hi) - m;
    if (!(left > 0) || !(right > 0)) return 0;
    return StoreDouble(2 * ((fh - fm) / right - (fm - fl) / left) / (left + right));
}
