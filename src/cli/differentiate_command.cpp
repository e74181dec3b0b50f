// tervalan-cli differentiate: --x and --y the point grid, --at the query values.
#include "cli/CliCommand.h"
#include "cli/PointGridOptions.h"
#include "runs/DifferentialRun.h"

namespace {

int RunDifferentiateCommand(const CliOptions& options) {
    return RunWithStatus([&] {
        DifferentialInput input;
        input.points = PointGridFromOptions(options);
        input.queries = QueryGridFromOptions(options);
        RunDifferential(input);
    });
}

const bool registered = RegisterCliCommand("differentiate", &RunDifferentiateCommand);

}  // namespace
