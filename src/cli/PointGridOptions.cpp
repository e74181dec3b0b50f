#include "cli/PointGridOptions.h"

LabelledGrid PointGridFromOptions(const CliOptions& options, const WorkedTable& fresh) {
    if (!options.x && !options.y) return WorkedPointGrid(fresh);
    return LabelledGridWithCells({options.x ? SplitCells(*options.x) : std::vector<std::string>{},
                                  options.y ? SplitCells(*options.y) : std::vector<std::string>{}});
}

LabelledGrid QueryGridFromOptions(const CliOptions& options, const WorkedTable& fresh) {
    return options.at ? LabelledGridWithCells({SplitCells(*options.at)}) : WorkedQueryGrid(fresh);
}
