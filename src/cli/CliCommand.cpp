#include "cli/CliCommand.h"

#include "platform/Errors.h"

#include <iostream>
#include <map>
#include <new>
#include <sstream>

namespace {
std::map<std::string, CliCommandFunction>& Commands() {
    static std::map<std::string, CliCommandFunction> commands;
    return commands;
}
}  // namespace

bool RegisterCliCommand(const char* topic, CliCommandFunction run) {
    Commands()[topic] = run;
    return true;
}

CliCommandFunction FindCliCommand(const std::string& topic) {
    const auto found = Commands().find(topic);
    return found == Commands().end() ? nullptr : found->second;
}

int ResolveMethod(const std::string& method, const std::vector<std::string>& items,
                  const std::vector<std::string>& aliases) {
    if (!method.empty() && method.find_first_not_of("0123456789") == std::string::npos && method.size() < 4) {
        const int position = std::stoi(method);
        if (position < static_cast<int>(items.size())) return position;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == method || (i < aliases.size() && aliases[i] == method)) return static_cast<int>(i);
    throw CliUsageError("unknown method '" + method + "'");
}

std::vector<std::string> SplitCells(const std::string& text) {
    std::vector<std::string> cells;
    std::istringstream stream(text);
    for (std::string cell; stream >> cell;) cells.push_back(cell);
    return cells;
}

int ReportFailure(const std::exception& error) {
    constexpr int kExitFailure = 1;
    constexpr int kExitInterrupted = 130;  // as a shell reports a run ended by Ctrl+C
    std::cout.flush();
    // The library's own text for exhausted memory means nothing to a student.
    if (dynamic_cast<const std::bad_alloc*>(&error)) std::cerr << ErrorText(ErrorKind::OutOfMemory) << std::endl;
    else std::cerr << error.what() << std::endl;
    const auto* own = dynamic_cast<const Error*>(&error);
    return own && own->kind() == ErrorKind::Cancelled ? kExitInterrupted : kExitFailure;
}
