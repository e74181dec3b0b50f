#include "cli/PointGridOptions.h"

#include "platform/Errors.h"
#include "platform/Plural.h"

namespace {
std::string NumberCount(std::size_t count) {
    return CountText(static_cast<std::int64_t>(count), "число", "числа", "чисел");
}
}  // namespace

LabelledGrid PointGridFromOptions(const CliOptions& options, const WorkedTable& fresh) {
    if (!options.x && !options.y) return WorkedPointGrid(fresh);
    const std::vector<std::string> xs = options.x ? SplitCells(*options.x) : std::vector<std::string>{};
    const std::vector<std::string> ys = options.y ? SplitCells(*options.y) : std::vector<std::string>{};
    // The grid's bound first; then a node without its value (or a value without its node), which would be an
    // empty cell of the page's grid.
    LabelledGrid grid = LabelledGridWithCells({xs, ys});
    if (xs.size() != ys.size())
        Raise(ErrorKind::PointRowsUnequal,
              "--x\n" + NumberCount(xs.size()) + "\n--y\n" + NumberCount(ys.size()));
    return grid;
}

LabelledGrid QueryGridFromOptions(const CliOptions& options, const WorkedTable& fresh) {
    return options.at ? LabelledGridWithCells({SplitCells(*options.at)}) : WorkedQueryGrid(fresh);
}
