#include "formula/compiled_formula.h"

#include "formula/FormulaProgram.h"
#include "formula/evalcomp.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"

namespace {
// A number may fill the whole field: the message shows its beginning.
constexpr std::size_t kShownNumberLength = 40;

// Why the last compile failed, as the error the pages show; kind OutOfMemory without a text as well where
// the reason could not be kept.
struct CompileFailure {
    bool failed = false;
    ErrorKind kind = ErrorKind::OutOfMemory;
    std::string argument;
};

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

bool Within(double x, double lo, double hi) { return lo <= x && x <= hi; }
}  // namespace

struct CompiledFormula::State {
    FormulaNode* tree = nullptr;  // rebuilt in place by every compile
    FormulaProgram program;       // the tree compiled for speed (rebuilt after every compile, also a failed one)
    CompileFailure lastFailure;
    bool missing = false;         // there was no memory even for the state: the compile counts as failed
    ~State() { ReleaseTree(tree); }
};

CompiledFormula::CompiledFormula(const std::string& text) { Compile(text); }
CompiledFormula::~CompiledFormula() = default;
CompiledFormula::CompiledFormula(CompiledFormula&&) noexcept = default;
CompiledFormula& CompiledFormula::operator=(CompiledFormula&&) noexcept = default;

int CompiledFormula::Compile(const std::string& text) {
    if (!state_) {
        try {
            state_ = std::make_unique<State>();
        } catch (...) {
            return 200;
        }
    }
    State& state = *state_;
    int status = 0;
    state.lastFailure = {};
    try {
        if (!state.tree) state.tree = new FormulaNode();
        BuildNode(state.tree, text);
    } catch (const Error& error) {
        status = 200;
        KeepFailure(state.lastFailure, &error);
    } catch (...) {
        status = 200;
        KeepFailure(state.lastFailure, nullptr);
    }
    try {
        state.program.Build(state.tree);
    } catch (...) {
        state.program.Clear();  // out of memory: the tree walk serves
    }
    return status;
}

void CompiledFormula::CheckCompiled() const {
    if (!state_) Raise(ErrorKind::OutOfMemory);
    const CompileFailure& failure = state_->lastFailure;
    if (failure.failed) Raise(failure.kind, failure.argument);
}

const FormulaNode* CompiledFormula::Tree() const { return state_ ? state_->tree : nullptr; }

// A fault names the point, with y where the page has one. The try costs nothing until something is raised.
double CompiledFormula::Evaluate(double x, double y, bool showY) const {
    // every evaluation is a cancellation point: a stop request ends the run
    if ((run_ ? *run_ : run_control::CurrentRun()).StopRequested()) [[unlikely]]
        Raise(ErrorKind::Cancelled);
    try {
        State* state = state_.get();
        if (!state) return EvaluateAtXY(nullptr, x, y);
        return state->program.Ready() ? state->program.Run(x, y) : EvaluateAtXY(state->tree, x, y);
    } catch (const Error& error) {
        std::string point = "x=" + FloatToStr(x);
        if (showY) point += ", y=" + FloatToStr(y);
        throw ErrorAtFormulaPoint(error, point);
    }
}

double CompiledFormula::Peek(double x) const {
    const std::uint32_t seed = RandomSeed;
    struct Restore {
        std::uint32_t seed;
        ~Restore() { RandomSeed = seed; }
    } restore{seed};
    return (*this)(x);
}

double CompiledFormula::First(double x) const {
    const double t = StoreDouble(x + kDerivativeStep);
    const double a = (*this)(t);
    const double b = (*this)(x);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}

double CompiledFormula::Second(double x) const {
    const double t = StoreDouble(x + kDerivativeStep);
    const double a = First(t);
    const double b = First(x);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}

// (f(x) − f(x − h)) / h.
double CompiledFormula::Backward(double x) const {
    const double t = StoreDouble(x - kDerivativeStep);
    const double a = (*this)(x);
    const double b = (*this)(t);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}

double CompiledFormula::FirstWithin(double x, double lo, double hi) const {
    if (!Within(x, lo, hi) || StoreDouble(x + kDerivativeStep) <= hi) return First(x);
    if (StoreDouble(x - kDerivativeStep) >= lo) return Backward(x);
    if (!(hi > lo)) return First(x);  // a single point: no difference stays on it
    const double a = (*this)(hi);
    const double b = (*this)(lo);
    return StoreDouble((static_cast<Extended>(a) - b) / (static_cast<Extended>(hi) - lo));
}

double CompiledFormula::SecondWithin(double x, double lo, double hi) const {
    if (!Within(x, lo, hi) || StoreDouble(StoreDouble(x + kDerivativeStep) + kDerivativeStep) <= hi)
        return Second(x);
    const double s = StoreDouble(x - kDerivativeStep);
    if (StoreDouble(s - kDerivativeStep) >= lo) {
        const double a = Backward(x);
        const double b = Backward(s);
        return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
    }
    if (!(hi > lo)) return Second(x);
    // [lo; hi] narrower than two steps: the second difference over its ends and middle.
    const double m = StoreDouble((static_cast<Extended>(lo) + hi) / 2);
    const Extended fl = (*this)(lo), fm = (*this)(m), fh = (*this)(hi);
    const Extended left = static_cast<Extended>(m) - lo, right = static_cast<Extended>(hi) - m;
    if (!(left > 0) || !(right > 0)) return 0;
    return StoreDouble(2 * ((fh - fm) / right - (fm - fl) / left) / (left + right));
}
