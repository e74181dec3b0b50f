#include "cli/StepOutput.h"

#include <fstream>
#include <iostream>

#include "methods/Trace.h"
#include "platform/Errors.h"
#include "runs/StepTables.h"

int RunWithSteps(const CliOptions& options, const std::function<int()>& command) {
    if (!options.steps && !options.stepsCsv) return command();
    StepTables steps;
    int status = 0;
    {
        const trace::ListenerScope listening(&steps);
        status = command();
    }
    const std::vector<StepTable>& tables = steps.Tables();
    if (options.steps) std::cout << StepTablesText(tables) << std::flush;
    if (options.stepsCsv) {
        std::ofstream file(*options.stepsCsv, std::ios::binary);
        file << StepTablesCsv(tables);
        file.close();
        if (!file) {
            const int failed = ReportFailure(Error(ErrorKind::FileNotWritten, *options.stepsCsv));
            if (status == 0) status = failed;
        }
    }
    return status;
}
