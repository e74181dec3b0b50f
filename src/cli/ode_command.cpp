// tervalan-cli ode: the differential-equations page's run.
#include "cli/CliCommand.h"
#include "formula/Pohidna.h"
#include "runs/DiffequaRun.h"

namespace {

// Resolves the method, sets the formula, then runs the differential-equations computation and
// returns its status.
int RunOdeCommand(const CliOptions& options) {
    const int method = ResolveMethod(options.method, kDiffequaMethods, {"euler", "runge-kutta", "milne", "adams"});
    SetFormula(options.formula);
    return RunWithStatus([&] { RunDiffequa({options.formula, options.a, options.b, method}); });
}

// Initialising this constant registers the command, so Run can find it by topic.
const bool registered = RegisterCliCommand("ode", &RunOdeCommand);

}  // namespace
