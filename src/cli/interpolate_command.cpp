// tervalan-cli interpolate: --x and --y the point grid, --at the query values, -m the formula.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "runs/InterpolRun.h"

namespace {

const std::vector<std::string> kInterpolAliases = {"lagrange", "newton-forward", "newton-backward"};

int RunInterpolateCommand(const CliOptions& options) {
    const int method = ResolveMethod(options.method, kInterpolMethods, kInterpolAliases);
    return RunWithStatus([&] {
        InterpolInput input;
        input.points = PointGridFromOptions(options);
        input.queries = QueryGridFromOptions(options);
        input.method = method;
        RunInterpol(input);
    });
}

const bool registered = RegisterCliCommand("interpolate", &RunInterpolateCommand);

}  // namespace
