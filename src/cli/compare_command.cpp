// tervalan-cli TOPIC --compare: the comparison of every method of a computing topic on one input.
#include "cli/CompareCommand.h"

#include <iostream>

#include "cli/PointGridOptions.h"
#include "formula/Pohidna.h"
#include "runs/Compare.h"

namespace {

FormulaPageInput FormulaInput(const CliOptions& options) {
    return {options.formula, options.a, options.b, 0, options.y0, options.parameters};
}

// The topics with a formula compile -f and refuse it as their run does.
void UseFormula(const CliOptions& options, bool hasY) {
    SetFormula(options.formula);
    CheckFormulaCompiled();
    CheckFormulaText(options.formula, hasY);
}

// Usage errors before anything runs: a topic of one method, --exact where answers are not one number.
void CheckCompareUsage(const CliOptions& options) {
    const std::string& topic = options.topic;
    if (topic != "equation" && topic != "integral" && topic != "ode" && topic != "linear" && topic != "interpolate")
        throw CliUsageError("--compare не стосується теми " + topic + ": у неї один метод");
    if (options.exact && topic != "equation" && topic != "integral" && topic != "ode")
        throw CliUsageError("--exact не стосується теми " + topic);
}

CompareTable Compare(const CliOptions& options) {
    const std::string& topic = options.topic;
    if (topic == "equation") return UseFormula(options, false), CompareEquation(FormulaInput(options), options.exact);
    if (topic == "integral") return UseFormula(options, false), CompareIntegral(FormulaInput(options), options.exact);
    if (topic == "ode") return UseFormula(options, true), CompareDiffequa(FormulaInput(options), options.exact);
    if (topic == "linear") {
        LinearInput input;
        input.parameters = options.parameters;
        input.grid = SystemGridFromOptions(options);
        return CompareLinear(input);
    }
    if (topic == "interpolate") {
        InterpolInput input;
        input.points = PointGridFromOptions(options, kInterpolExample);
        input.queries = QueryGridFromOptions(options, kInterpolExample);
        return CompareInterpol(input);
    }
    return {};
}

}  // namespace

int RunCompareCommand(const CliOptions& options) {
    CheckCompareUsage(options);
    return RunWithStatus([&] {
        for (const std::string& line : CompareLines(Compare(options))) std::cout << line << '\n';
    });
}
