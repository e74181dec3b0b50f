#include "formula/Pohidna.h"

#include "formula/FormulaProgram.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"

FormulaNode* CurrentFormula = nullptr;

namespace {
// CurrentFormula compiled for speed; rebuilt after every compile, also a failed one.
FormulaProgram CurrentProgram;

// Why the last compile failed, as the error the pages show; kind OutOfMemory without a text as well
// where the reason could not be kept.
struct CompileFailure {
    bool failed = false;
    ErrorKind kind = ErrorKind::OutOfMemory;
    std::string argument;
};
CompileFailure LastFailure;

// A number may fill the whole field: the message shows its beginning.
constexpr std::size_t kShownNumberLength = 40;

void KeepFailure(const Error* error) noexcept {
    LastFailure = {true, ErrorKind::OutOfMemory, {}};
    if (!error) return;
    try {
        if (error->kind() == ErrorKind::FloatOverflow) {
            std::string number = error->argument();
            if (number.size() > kShownNumberLength) number = number.substr(0, kShownNumberLength) + "…";
            LastFailure = {true, ErrorKind::FormulaNumberTooLarge, std::move(number)};
        } else {
            LastFailure = {true, error->kind(), error->argument()};
        }
    } catch (...) {
    }
}
}  // namespace

int SetFormula(const std::string& text) {
    int status = 0;
    LastFailure = {};
    try {
        if (!CurrentFormula) CurrentFormula = new FormulaNode();
        BuildNode(CurrentFormula, text);
    } catch (const Error& error) {
        status = 200;
        KeepFailure(&error);
    } catch (...) {
        status = 200;
        KeepFailure(nullptr);
    }
    try {
        CurrentProgram.Build(CurrentFormula);
    } catch (...) {
        CurrentProgram.Clear();  // out of memory: the tree walk serves
    }
    return status;
}

void CheckFormulaCompiled() {
    if (LastFailure.failed) Raise(LastFailure.kind, LastFailure.argument);
}

namespace {
// The current formula at (x, y); a fault names the point, with y where the page has one. The try costs
// nothing until something is raised.
double Evaluate(double x, double y, bool showY) {
    run_control::CheckStop();  // every formula topic evaluates here: a stop request ends its run
    try {
        return CurrentProgram.Ready() ? CurrentProgram.Run(x, y) : EvaluateAtXY(CurrentFormula, x, y);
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
