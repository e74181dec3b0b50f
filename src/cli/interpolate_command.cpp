// tervalan-cli interpolate: --x and --y the point grid, --at the query values, -m the formula.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "runs/InterpolRun.h"

namespace {

const std::vector<std::string> kInterpolAliases = {"lagrange", "newton-forward", "newton-backward"};
// The list's texts before their spelling was corrected; still accepted by -m.
const std::vector<std::string> kInterpolLegacyNames = {"Лангранжа", "Ньютона першого вигляду", "Ньютона другого вигляду"};

int RunInterpolateCommand(const CliOptions& options) {
    const int method = ResolveMethod(options.method, kInterpolMethods, kInterpolAliases, kInterpolLegacyNames);
    ParameterOptions(options, nullptr, method);  // interpolation has no parameters
    return RunWithStatus([&] {
        InterpolInput input;
        input.points = PointGridFromOptions(options, kInterpolExample);
        input.queries = QueryGridFromOptions(options, kInterpolExample);
        input.method = method;
        RunInterpol(input);
    });
}

const bool registered = RegisterCliCommand("interpolate", &RunInterpolateCommand);

}  // namespace
