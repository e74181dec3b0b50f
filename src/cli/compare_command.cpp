// tervalan-cli TOPIC --compare: the comparison of every method of a computing topic on one input.
#include "cli/CompareCommand.h"

#include <iostream>

#include "cli/PointGridOptions.h"
#include "cli/TopicHelp.h"
#include "runs/Compare.h"
#include "topics/ode.h"
#include "topics/interpolation.h"
#include "topics/quadrature.h"
#include "topics/roots.h"

namespace {

// The method -m selects and the parameters given for it, refused as the topic's run refuses them; the
// comparison applies them only to the methods that have the very same parameter.
struct Selected {
    int method = 0;
    ParameterTexts parameters;
};

Selected SelectedMethod(const CliOptions& options) {
    const CliMethodList* list = TopicMethods(options.topic);
    if (!list) return {};
    const int method = ResolveMethod(options.method, list->items, list->aliases, list->legacy);
    if (options.topic == "equation") CheckOwnFieldOptions(options, method);
    return {method, ParameterOptions(options, list->parameters, method)};
}

FormulaPageInput FormulaInput(const CliOptions& options, const Selected& selected) {
    return {options.formula, options.a, options.b, selected.method, options.y0, selected.parameters, {},
            options.multiplicity.value_or(""), options.phi.value_or("")};
}

// The topics with a formula compile -f once and refuse it as their run does.
CompiledFormula UseFormula(const CliOptions& options, bool hasY) {
    CompiledFormula f = CompileRunFormula(options.formula);
    CheckFormulaText(options.formula, hasY);
    return f;
}

// Usage errors before anything runs: a topic of one method, --exact where answers are not one number.
void CheckCompareUsage(const CliOptions& options) {
    const std::string& topic = options.topic;
    if (topic != "equation" && topic != "integral" && topic != "ode" && topic != "linear" && topic != "interpolate")
        throw CliUsageError("--compare не стосується теми " + topic + ": у неї один метод");
    if (options.exact && topic != "equation" && topic != "integral" && topic != "ode")
        throw CliUsageError("--exact не стосується теми " + topic);
}

CompareTable Compare(const CliOptions& options, const Selected& selected) {
    const std::string& topic = options.topic;
    const FormulaPageInput formula = FormulaInput(options, selected);
    if (topic == "equation") return CompareRoots(formula, UseFormula(options, false), options.exact);
    if (topic == "integral") return CompareQuadrature(formula, UseFormula(options, false), options.exact);
    if (topic == "ode") return CompareOde(formula, UseFormula(options, true), options.exact);
    if (topic == "linear") {
        LinearSystemsInput input;
        input.method = selected.method;
        input.parameters = selected.parameters;
        input.grid = SystemGridFromOptions(options);
        return CompareLinearSystems(input);
    }
    if (topic == "interpolate") {
        InterpolationInput input;
        input.points = PointGridFromOptions(options, kInterpolationExample);
        input.queries = QueryGridFromOptions(options, kInterpolationExample);
        return CompareInterpolation(input);
    }
    return {};
}

}  // namespace

int RunCompareCommand(const CliOptions& options) {
    CheckCompareUsage(options);
    const Selected selected = SelectedMethod(options);
    return RunWithStatus([&] {
        for (const std::string& line : CompareLines(Compare(options, selected))) std::cout << line << '\n';
    });
}
