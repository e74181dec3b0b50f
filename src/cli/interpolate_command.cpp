// tervalan-cli interpolate: --x and --y the point grid, --at the query values, --data-error the bound on the error of the y values, -m the formula.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "cli/TopicHelp.h"
#include "runs/InterpolRun.h"

namespace {

int RunInterpolateCommand(const CliOptions& options) {
    const CliMethodList& list = *TopicMethods("interpolate");
    const int method = ResolveMethod(options.method, list.items, list.aliases, list.legacy);
    ParameterOptions(options, nullptr, method);  // interpolation has no parameters
    return RunWithStatus([&] {
        InterpolInput input;
        input.points = PointGridFromOptions(options, kInterpolExample);
        input.queries = QueryGridFromOptions(options, kInterpolExample);
        input.dataError = options.dataError.value_or("");
        input.method = method;
        RunInterpol(input);
    });
}

const bool registered = RegisterCliCommand("interpolate", &RunInterpolateCommand);

}  // namespace
