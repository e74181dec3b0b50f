// tervalan-cli lp: --max or --min, --objective "C1 C2 …", one --row "a1 a2 … <= b" per constraint.
#include "cli/CliCommand.h"
#include "topics/linear_programming.h"

#include "platform/Errors.h"
#include "platform/Plural.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// The row's cells before its sign, the sign, and the cell after it.
LinearProgrammingRowTexts ParseRow(const std::string& text) {
    static const std::array<std::pair<const char*, LpSign>, 5> kSigns = {{
        {"<=", LpSign::LessEqual}, {">=", LpSign::GreaterEqual}, {"≤", LpSign::LessEqual}, {"≥", LpSign::GreaterEqual},
        {"=", LpSign::Equal},
    }};
    const auto refuse = [&] {
        throw CliUsageError("--row «" + text + "»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина");
    };
    std::size_t at = std::string::npos, length = 0;
    LpSign sign = LpSign::LessEqual;
    for (std::size_t i = 0; i < text.size() && at == std::string::npos; ++i)
        for (const auto& [symbol, meaning] : kSigns)
            if (text.compare(i, std::char_traits<char>::length(symbol), symbol) == 0) {
                at = i, length = std::char_traits<char>::length(symbol), sign = meaning;
                break;
            }
    if (at == std::string::npos) refuse();
    LinearProgrammingRowTexts row;
    row.coefficients = SplitCells(text.substr(0, at));
    row.sign = sign;
    // At most one cell after the sign: b, blank like any cell when left out.
    const std::vector<std::string> right = SplitCells(text.substr(at + length));
    if (right.size() > 1) refuse();
    for (const auto& [symbol, meaning] : kSigns)
        if (!right.empty() && right.front().find(symbol) != std::string::npos) refuse();
    if (!right.empty()) row.rightSide = right.front();
    return row;
}

// Every row has as many coefficients as the objective (or, without one, as the first row): a cell left out
// is no zero on the command line, where nothing shows which column it was.
void CheckRowLengths(const CliOptions& options, const LinearProgrammingInput& input) {
    if (input.rows.empty()) return;
    const bool byObjective = options.objective.has_value();
    const std::size_t n = byObjective ? input.objective.size() : input.rows.front().coefficients.size();
    const auto coefficients = [](std::size_t count) {
        return CountText(static_cast<std::int64_t>(count), "коефіцієнт", "коефіцієнти", "коефіцієнтів");
    };
    for (std::size_t i = 0; i < input.rows.size(); ++i) {
        const std::size_t count = input.rows[i].coefficients.size();
        if (count == n) continue;
        Raise(ErrorKind::LpRowLength, std::to_string(i + 1) + " («" + options.rows[i] + "»)\n" + coefficients(count) + "\n" +
                                          (byObjective ? "цільова функція — " : "обмеження 1 — ") + std::to_string(n));
    }
}

int RunLpCommand(const CliOptions& options) {
    // Only the bound of pivots applies; the others are refused as by a topic without a method list.
    CliOptions others = options;
    others.parameters.maxIterations.reset();
    ParameterOptions(others, nullptr, 0);
    const ParameterTexts parameters = ParameterOptions(options, LinearProgrammingParameter, 0);
    // Without a problem, the help page's example.
    LinearProgrammingInput input = options.objective || !options.rows.empty() ? LinearProgrammingInput{} : LinearProgrammingExample();
    input.maximize = options.extremum != "min";
    input.parameters = parameters;
    if (options.objective) input.objective = SplitCells(*options.objective);
    for (const std::string& row : options.rows) input.rows.push_back(ParseRow(row));
    return RunWithStatus([&] {
        CheckRowLengths(options, input);
        RunLinearProgramming(input);
    });
}

const bool registered = RegisterCliCommand("lp", &RunLpCommand);

}  // namespace
