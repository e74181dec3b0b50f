// tervalan-cli equation, integral and ode: the three formula pages' runs. Each compiles -f once, refuses it as
// its page does, then runs on it with the texts of -a and -b.
#include "cli/CliCommand.h"
#include "cli/TopicHelp.h"
#include "topics/ode.h"
#include "topics/quadrature.h"
#include "topics/roots.h"

void CheckOwnFieldOptions(const CliOptions& options, int method) {
    const struct {
        const std::optional<std::string>& given;
        const char* option;
        RootsField field;
    } fields[] = {{options.multiplicity, "--multiplicity", RootsField::Multiplicity},
                  {options.phi, "--phi", RootsField::Phi}};
    for (const auto& field : fields) {
        if (!field.given || RootsMethodReads(field.field, method)) continue;
        std::string alias;
        for (std::size_t m = 0; m < RootsMethods().size(); ++m)
            if (RootsMethods()[m].field == field.field) alias = RootsMethods()[m].entry.alias;
        throw CliUsageError(std::string(field.option) + " стосується лише -m " + alias);
    }
}

namespace {

using FormulaRun = void (*)(const FormulaPageInput&, const CompiledFormula&);

int RunFormulaPage(const CliOptions& options, FormulaRun run) {
    const CliMethodList& list = *TopicMethods(options.topic);
    const int method = ResolveMethod(options.method, list.items, list.aliases, list.legacy);
    const ParameterTexts parameters = ParameterOptions(options, list.parameters, method);
    CheckOwnFieldOptions(options, method);
    return RunWithStatus([&] {
        // Compiled once; refused before the run: the message alone, nothing on standard output.
        const CompiledFormula f = CompileRunFormula(options.formula);
        CheckFormulaText(options.formula, run == static_cast<FormulaRun>(&RunOde));
        run({options.formula, options.a, options.b, method, options.y0, parameters, options.exactSolution,
             options.multiplicity.value_or(""), options.phi.value_or("")},
            f);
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
