// tervalan-cli eval: the current formula at the values of each line of standard input.
#include <iostream>
#include <string>

#include "cli/CliCommand.h"
#include "runs/EvalRun.h"
#include "runs/ResultLog.h"

namespace {

int RunEvalCommand(const CliOptions& options) {
    CompileEvalFormula(options.formula);
    for (std::string line; std::getline(std::cin, line);) {
        if (const auto output = EvalLine(line, options.bits)) LogLine(*output);
        // Answer at once when the input comes line by line (a terminal, a pipe from another program).
        if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
    }
    return 0;
}

const bool registered = RegisterCliCommand("eval", &RunEvalCommand);

}  // namespace
