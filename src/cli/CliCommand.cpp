/*
 * Holds the table of topic commands and the option handling the topics share. Commands enter the
 * table by name through RegisterCliCommand and are looked up with FindCliCommand. ResolveMethod
 * and ParameterOptions then turn the typed options into a list position and checked parameter
 * texts, raising CliUsageError for what they refuse. Results go to standard output and every
 * message to standard error, and ReportFailure turns an exception into a message and an exit
 * status.
 */
#include "cli/CliCommand.h"

#include "formula/FormulaCheck.h"
#include "platform/Errors.h"

#include <iostream>
#include <map>
#include <new>
#include <sstream>

namespace {
// A function-local static, so a registration made by another file's static initialiser finds the
// map already constructed, whatever order the files are initialised in.
std::map<std::string, CliCommandFunction>& Commands() {
    static std::map<std::string, CliCommandFunction> commands;
    return commands;
}
}  // namespace

// Returns true only so that a static variable can be initialised with the call. Registering a
// topic twice keeps the later command.
bool RegisterCliCommand(const char* topic, CliCommandFunction run) {
    Commands()[topic] = run;
    return true;
}

CliCommandFunction FindCliCommand(const std::string& topic) {
    const auto found = Commands().find(topic);
    return found == Commands().end() ? nullptr : found->second;
}

namespace {
// A list text as typed: a hyphen where the list has an en dash ("Рунге-Кутти" for "Рунге–Кутти") still
// names the method, as the list was spelt before.
bool SpelledAlike(std::string item, const std::string& typed) {
    static const std::string kEnDash = "–";
    // The replacement shortens the text from the dash's three bytes to one, so the search goes on
    // at `at + 1`, just past the new hyphen.
    for (std::size_t at = item.find(kEnDash); at != std::string::npos; at = item.find(kEnDash, at + 1))
        item.replace(at, kEnDash.size(), "-");
    return item == typed;
}
}  // namespace

int ResolveMethod(const std::string& method, const std::vector<std::string>& items,
                  const std::vector<std::string>& aliases, const std::vector<std::string>& legacy) {
    // At most three digits reach std::stoi, so it cannot overflow. A number past the end of the
    // list, such as 12 with five items, is still compared as text below before it is refused.
    if (!method.empty() && method.find_first_not_of("0123456789") == std::string::npos && method.size() < 4) {
        const int position = std::stoi(method);
        if (position < static_cast<int>(items.size())) return position;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == method || SpelledAlike(items[i], method) || (i < aliases.size() && aliases[i] == method) ||
            (i < legacy.size() && !legacy[i].empty() && legacy[i] == method))
            return static_cast<int>(i);
    throw CliUsageError("невідомий метод «" + method + "»");
}

ParameterTexts ParameterOptions(const CliOptions& options, ParameterTable table, int method) {
    // Needs an entry for each of kParameterKinds: names.at throws for a kind left out.
    static const std::map<ParameterKind, std::string> names = {
        {ParameterKind::Eps, "--eps"},           {ParameterKind::Step, "--step"},
        {ParameterKind::MaxIterations, "--max-iter"}, {ParameterKind::Relaxation, "--omega"},
        {ParameterKind::Pivoting, "--pivoting"}};
    for (const ParameterKind kind : kParameterKinds)
        if (options.parameters[kind] && !(table && table(kind, method)))
            throw CliUsageError(names.at(kind) + " не стосується теми " + options.topic +
                                (table ? " -m " + options.method : ""));
    return options.parameters;
}

std::vector<std::string> SplitCells(const std::string& text) {
    std::vector<std::string> cells;
    std::istringstream stream(text);
    for (std::string cell; stream >> cell;) cells.push_back(cell);
    return cells;
}

// Each finding's message is written as it is printed: the messages of a long formula may quote much of it.
void PrintFormulaFindings(const std::string& formula, bool hasY) {
    const FormulaAnalysis analysis(formula, {.hasY = hasY});
    for (std::size_t i = 0; i < analysis.FindingCount(); ++i) {
        const FormulaFinding finding = analysis.Finding(i);
        std::cerr << (finding.level == FindingLevel::Error ? "Помилка. " : "Попередження. ") << DescribeFinding(finding)
                  << std::endl;
    }
}

void CheckFormulaText(const std::string& formula, bool hasY) {
    const FormulaAnalysis analysis(formula, {.hasY = hasY});
    // Errors leave here as an exception, so the findings printed below are warnings.
    analysis.RaiseFirstError();
    std::cout.flush();
    for (std::size_t i = 0; i < analysis.FindingCount(); ++i)
        std::cerr << "Попередження. " << DescribeFinding(analysis.Finding(i)) << std::endl;
}

int ReportFailure(const std::exception& error) {
    constexpr int kExitFailure = 1;
    constexpr int kExitInterrupted = 130;  // as a shell reports a run ended by Ctrl+C
    std::cout.flush();
    // The library's own texts (exhausted memory, anything else not ours) mean nothing to a student.
    if (dynamic_cast<const std::bad_alloc*>(&error)) std::cerr << ErrorText(ErrorKind::OutOfMemory) << std::endl;
    else if (dynamic_cast<const Error*>(&error) || dynamic_cast<const CliUsageError*>(&error))
        std::cerr << error.what() << std::endl;
    else std::cerr << ErrorText(ErrorKind::Unknown) << std::endl;
    // Null for exceptions other than Error, which therefore give status 1.
    const auto* own = dynamic_cast<const Error*>(&error);
    return own && own->kind() == ErrorKind::Cancelled ? kExitInterrupted : kExitFailure;
}
