// tervalan-cli interpolate: --x and --y the point grid, --at the query values, --data-error the bound on the error of the y values, -m the formula.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "cli/TopicHelp.h"
#include "topics/interpolation.h"

namespace {

int RunInterpolateCommand(const CliOptions& options) {
    const CliMethodList& list = *TopicMethods("interpolate");
    const int method = ResolveMethod(options.method, list.items, list.aliases, list.legacy);
    ParameterOptions(options, list.parameters, method);
    return RunWithStatus([&] {
        InterpolationInput input;
        input.points = PointGridFromOptions(options, kInterpolationExample);
        input.queries = QueryGridFromOptions(options, kInterpolationExample);
        input.dataError = options.dataError.value_or("");
        input.method = method;
        RunInterpolation(input);
    });
}

const bool registered = RegisterCliCommand("interpolate", &RunInterpolateCommand);

}  // namespace
