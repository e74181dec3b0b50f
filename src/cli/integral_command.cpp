// tervalan-cli integral: the integrals page's run.
#include "cli/CliCommand.h"
#include "formula/Pohidna.h"
#include "runs/IntegralRun.h"

namespace {

int RunIntegralCommand(const CliOptions& options) {
    // A name's place here must match its method's place in kIntegralMethods: "simpson" gives 5,
    // counted from 0.
    const int method = ResolveMethod(options.method, kIntegralMethods,
                                     {"left", "right", "middle", "trapezoid", "monte-carlo", "simpson", "double-recount"});
    // Runs before RunWithStatus is entered, so an exception thrown here does not pass through it.
    SetFormula(options.formula);
    return RunWithStatus([&] { RunIntegral({options.formula, options.a, options.b, method}); });
}

const bool registered = RegisterCliCommand("integral", &RunIntegralCommand);

}  // namespace
