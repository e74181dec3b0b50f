// The point and query grids of the interpolation and differentiation commands, from --x, --y and --at.
#pragma once

#include "cli/CliCommand.h"
#include "runs/LabelledGrid.h"

// --x and --y into the point grid, one point per cell (the fresh page's table when neither is given). Rows of
// unequal length raise PointRowsUnequal naming both; empty rows give an empty table, which the run refuses.
LabelledGrid PointGridFromOptions(const CliOptions& options, const WorkedTable& fresh);
// --at into the query grid: its cells (the fresh page's when not given).
LabelledGrid QueryGridFromOptions(const CliOptions& options, const WorkedTable& fresh);
