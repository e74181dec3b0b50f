// tervalan-cli differentiate: --x and --y the point grid, --at the query values, --data-error the bound on the error of the y values.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "cli/TopicHelp.h"
#include "topics/differentiation.h"

namespace {

int RunDifferentiateCommand(const CliOptions& options) {
    // A table of one method has no -m list: -m is not read then.
    const CliMethodList* list = TopicMethods("differentiate");
    const int method = list ? ResolveMethod(options.method, list->items, list->aliases, list->legacy) : 0;
    ParameterOptions(options, list ? list->parameters : nullptr, method);
    return RunWithStatus([&] {
        DifferentiationInput input;
        input.points = PointGridFromOptions(options, kDifferentiationExample);
        input.queries = QueryGridFromOptions(options, kDifferentiationExample);
        input.dataError = options.dataError.value_or("");
        input.method = method;
        RunDifferentiation(input);
    });
}

const bool registered = RegisterCliCommand("differentiate", &RunDifferentiateCommand);

}  // namespace
