// tervalan-cli equation, integral and ode: the three formula pages' runs. Each compiles -f into the
// current formula, as its page does when it is created, then runs with the texts of -a and -b.
#include "cli/CliCommand.h"
#include "cli/TopicHelp.h"
#include "formula/current_formula.h"
#include "topics/ode.h"
#include "topics/quadrature.h"
#include "topics/roots.h"

namespace {

int RunFormulaPage(const CliOptions& options, void (*run)(const FormulaPageInput&)) {
    const CliMethodList& list = *TopicMethods(options.topic);
    const int method = ResolveMethod(options.method, list.items, list.aliases, list.legacy);
    const ParameterTexts parameters = ParameterOptions(options, list.parameters, method);
    SetFormula(options.formula);
    return RunWithStatus([&] {
        CheckFormulaCompiled();  // refused before the run: the message alone, nothing on standard output
        CheckFormulaText(options.formula, run == &RunOde);
        run({options.formula, options.a, options.b, method, options.y0, parameters, options.exactSolution});
    });
}

int RunEquationCommand(const CliOptions& options) {
    return RunFormulaPage(options, RunRoots);
}

int RunIntegralCommand(const CliOptions& options) {
    return RunFormulaPage(options, RunQuadrature);
}

int RunOdeCommand(const CliOptions& options) {
    return RunFormulaPage(options, RunOde);
}

const bool registered = RegisterCliCommand("equation", &RunEquationCommand) &&
                        RegisterCliCommand("integral", &RunIntegralCommand) &&
                        RegisterCliCommand("ode", &RunOdeCommand);

}  // namespace
