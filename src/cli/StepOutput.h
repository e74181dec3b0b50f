// --steps and --steps-csv: the steps of the run, printed after the page's lines or written as CSV.
#pragma once

#include <functional>

#include "cli/CliCommand.h"

// Runs `command` (a topic's command, returning its exit status) with the step tables collected when
// --steps or --steps-csv asks for them; then prints them (--steps) and writes the CSV file (--steps-csv).
// A file that cannot be written makes the status 1 with the message on standard error. The tables are
// given also when the run failed: the steps up to the failure show why; a run refused before any step
// leaves the CSV file as it was. The file is replaced whole or not at all.
int RunWithSteps(const CliOptions& options, const std::function<int()>& command);
