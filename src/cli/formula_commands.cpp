// tervalan-cli equation, integral and ode: the three formula pages' runs. Each compiles -f into the
// current formula, as its page does when it is created, then runs with the texts of -a and -b.
#include "cli/CliCommand.h"
#include "formula/Pohidna.h"
#include "runs/DiffequaRun.h"
#include "runs/EquationRun.h"
#include "runs/IntegralRun.h"

namespace {

// `legacy`: the list's texts before their spelling was corrected, still accepted by -m.
int RunFormulaPage(const CliOptions& options, const std::vector<std::string>& items,
                   const std::vector<std::string>& aliases, const std::vector<std::string>& legacy,
                   void (*run)(const FormulaPageInput&), ParameterTable table) {
    const int method = ResolveMethod(options.method, items, aliases, legacy);
    const ParameterTexts parameters = ParameterOptions(options, table, method);
    SetFormula(options.formula);
    return RunWithStatus([&] {
        CheckFormulaCompiled();  // refused before the run: the message alone, nothing on standard output
        CheckFormulaText(options.formula, run == &RunDiffequa);
        run({options.formula, options.a, options.b, method, options.y0, parameters});
    });
}

int RunEquationCommand(const CliOptions& options) {
    return RunFormulaPage(options, kEquationMethods, {"chord", "tangent", "combined", "bisection", "iteration"},
                          {"", "", "Комбінований"}, RunEquation, EquationParameter);
}

int RunIntegralCommand(const CliOptions& options) {
    return RunFormulaPage(options, kIntegralMethods,
                          {"left", "right", "middle", "trapezoid", "monte-carlo", "simpson", "double-recount"},
                          {"ЛІВИХ ПРЯМОКУТНИКІВ", "ПРАВИХ ПРЯМОКУТНИКІВ", "СЕРЕДНІХ ПРЯМОКУТНИКІВ", "ТРАПЕЦІЙ",
                           "МОНТЕ-КАРЛО", "СІМПСОНА", "ПОДВІЙНОГО ПЕРЕРАХУНКУ"},
                          RunIntegral, IntegralParameter);
}

int RunOdeCommand(const CliOptions& options) {
    return RunFormulaPage(options, kDiffequaMethods, {"euler", "runge-kutta", "milne", "adams"}, {"", "Рунге-Кутта"},
                          RunDiffequa, DiffequaParameter);
}

const bool registered = RegisterCliCommand("equation", &RunEquationCommand) &&
                        RegisterCliCommand("integral", &RunIntegralCommand) &&
                        RegisterCliCommand("ode", &RunOdeCommand);

}  // namespace
