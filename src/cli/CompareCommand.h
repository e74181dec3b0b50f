// tervalan-cli TOPIC --compare: every method of the topic on the input the options give, as a table.
#pragma once

#include "cli/CliCommand.h"
#include "topics/linear_systems.h"

// The table of the topic's methods (--exact: the exact value to measure from); the exit status as a run's.
int RunCompareCommand(const CliOptions& options);

// The linear system's grid from --row as `linear` reads it (the fresh page's system without --row).
SystemGrid SystemGridFromOptions(const CliOptions& options);
