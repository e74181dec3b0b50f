// The point and query grids of the interpolation and differentiation commands, from --x, --y and --at.
#pragma once

#include "cli/CliCommand.h"
#include "runs/LabelledGrid.h"

// --x and --y into the point grid: as many points as the longer row has cells (the fresh page's table
// when neither is given), a missing cell "0" as on the page.
LabelledGrid PointGridFromOptions(const CliOptions& options, const WorkedTable& fresh);
// --at into the query grid: its cells (the fresh page's when not given).
LabelledGrid QueryGridFromOptions(const CliOptions& options, const WorkedTable& fresh);
