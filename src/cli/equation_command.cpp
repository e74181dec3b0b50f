// tervalan-cli equation: the equations page's run.
#include "cli/CliCommand.h"
#include "formula/Pohidna.h"
#include "runs/EquationRun.h"

namespace {

int RunEquationCommand(const CliOptions& options) {
    // The English names keep the order of kEquationMethods, because the result is a position
    // counted from 0: "bisection" gives 3.
    const int method = ResolveMethod(options.method, kEquationMethods,
                                     {"chord", "tangent", "combined", "bisection", "iteration"});
    SetFormula(options.formula);
    return RunWithStatus([&] { RunEquation({options.formula, options.a, options.b, method}); });
}

// The constant exists for its initialiser, which does the registering.
const bool registered = RegisterCliCommand("equation", &RunEquationCommand);

}  // namespace
