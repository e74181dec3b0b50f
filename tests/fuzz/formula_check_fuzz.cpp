// The libFuzzer target of the formula check and the reading: any text is checked as the formula pages
// check it (without y, and with y as the differential equations page has it) and read back. A crash, a
// sanitizer report, a finding whose place lies outside the text, or an error the check finds that the
// first-error refusal does not raise is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formula/FormulaCheck.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"

namespace {

[[noreturn]] void Finding(const char* what, std::string_view text) {
    std::fprintf(stderr, "finding: %s for '%.*s'\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

// The text's length in characters, as the check counts them.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = FormulaCharacterEnd(text, i)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t characters = Characters(text);
    // With y supplied only where the text has a y to read: elsewhere both checks are the same.
    const bool mentionsY = text.find_first_of("yY") != std::string_view::npos;
    for (const bool hasY : {false, true}) {
        if (hasY && !mentionsY) break;
        const std::vector<FormulaFinding> findings = CheckFormula(text, {.hasY = hasY});
        for (const FormulaFinding& finding : findings) {
            // Characters concerned lie inside the text; a place with none (a missing operand) may be its end.
            if (finding.position > characters || finding.length > characters - finding.position)
                Finding("a finding's place lies outside the text", text);
            if (finding.message.empty()) Finding("a finding without a message", text);
            if (DescribeFinding(finding).empty()) Finding("a finding without a description", text);
        }
        bool raised = false;
        try {
            RaiseFirstFormulaError(findings);
        } catch (const Error&) {
            raised = true;
        }
        if (raised != HasFormulaError(findings)) Finding("the refusal disagrees with the findings", text);
    }
    const std::string reading = FormulaReading(text);
    if (characters <= kMaxAnalysedFormulaLength && reading.empty()) Finding("no reading of an analysed text", text);
    return 0;
}
