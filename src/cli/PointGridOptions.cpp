#include "cli/PointGridOptions.h"

namespace {

constexpr std::size_t kDefaultCells = 5;

std::vector<std::string> CellsOr(const std::optional<std::string>& option, std::size_t defaultCount) {
    return option ? SplitCells(*option) : std::vector<std::string>(defaultCount, "0");
}

}  // namespace

LabelledGrid PointGridFromOptions(const CliOptions& options) {
    const std::size_t defaultCount = (options.x || options.y) ? 0 : kDefaultCells;
    return LabelledGridWithCells({CellsOr(options.x, defaultCount), CellsOr(options.y, defaultCount)});
}

LabelledGrid QueryGridFromOptions(const CliOptions& options) {
    return LabelledGridWithCells({CellsOr(options.at, kDefaultCells)});
}
