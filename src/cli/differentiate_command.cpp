// tervalan-cli differentiate: --x and --y the point grid, --at the query values, --data-error the bound on the error of the y values.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "runs/DifferentialRun.h"

namespace {

int RunDifferentiateCommand(const CliOptions& options) {
    ParameterOptions(options, nullptr, 0);  // the table derivative has no parameters
    return RunWithStatus([&] {
        DifferentialInput input;
        input.points = PointGridFromOptions(options, kDifferentialExample);
        input.queries = QueryGridFromOptions(options, kDifferentialExample);
        input.dataError = options.dataError.value_or("");
        RunDifferential(input);
    });
}

const bool registered = RegisterCliCommand("differentiate", &RunDifferentiateCommand);

}  // namespace
