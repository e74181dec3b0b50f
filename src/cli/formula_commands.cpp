// tervalan-cli equation, integral and ode: the three formula pages' runs. Each compiles -f into the
// current formula, as its page does when it is created, then runs with the texts of -a and -b.
#include "cli/CliCommand.h"
#include "formula/Pohidna.h"
#include "runs/DiffequaRun.h"
#include "runs/EquationRun.h"
#include "runs/IntegralRun.h"

namespace {

int RunFormulaPage(const CliOptions& options, const std::vector<std::string>& items,
                   const std::vector<std::string>& aliases, void (*run)(const FormulaPageInput&)) {
    const int method = ResolveMethod(options.method, items, aliases);
    SetFormula(options.formula);
    return RunWithStatus([&] {
        CheckFormulaCompiled();  // refused before the run: the message alone, nothing on standard output
        run({options.formula, options.a, options.b, method, options.y0});
    });
}

int RunEquationCommand(const CliOptions& options) {
    return RunFormulaPage(options, kEquationMethods, {"chord", "tangent", "combined", "bisection", "iteration"},
                          RunEquation);
}

int RunIntegralCommand(const CliOptions& options) {
    return RunFormulaPage(options, kIntegralMethods,
                          {"left", "right", "middle", "trapezoid", "monte-carlo", "simpson", "double-recount"},
                          RunIntegral);
}

int RunOdeCommand(const CliOptions& options) {
    return RunFormulaPage(options, kDiffequaMethods, {"euler", "runge-kutta", "milne", "adams"}, RunDiffequa);
}

const bool registered = RegisterCliCommand("equation", &RunEquationCommand) &&
                        RegisterCliCommand("integral", &RunIntegralCommand) &&
                        RegisterCliCommand("ode", &RunOdeCommand);

}  // namespace
