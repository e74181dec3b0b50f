// The libFuzzer target of the formula check and the reading: any text is checked as the formula pages
// check it (without y, and with y as the differential equations page has it) and read back. A crash, a
// sanitizer report, a finding whose place lies outside the text, an error the check finds that the
// first-error refusal does not raise, or a text the check passes whose reading computes something else
// than the text itself is a finding.
#include <bit>
#include <cmath>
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

// A value or the error that took its place, and where the random sequence stands after it. Any two NaNs
// are the same value.
struct Outcome {
    bool failed = false;
    std::uint64_t bits = 0;
    std::string error;
    std::uint32_t seed = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome Evaluate(const FormulaNode* tree, double x, double y) {
    Outcome outcome;
    RandomSeed = 7;
    try {
        const double value = EvaluateAtXY(tree, x, y);
        outcome.bits = std::isnan(value) ? 0x7ff8000000000000u : std::bit_cast<std::uint64_t>(value);
    } catch (const Error& error) {
        outcome.failed = true;
        outcome.error = error.what();
    }
    outcome.seed = RandomSeed;
    return outcome;
}

// The reading of a text the check passes computes what the text computes, at a few points.
void CheckReading(std::string_view text, const std::string& reading) {
    OwnedFormulaTree original, reread;
    try {
        original.reset(BuildNode(nullptr, std::string(text)));
    } catch (const Error&) {
        Finding("a text the check passes does not compile", text);
    }
    try {
        reread.reset(BuildNode(nullptr, reading));
    } catch (const Error&) {
        Finding("the reading does not compile", text);
    }
    const double points[][2] = {{0, 0}, {1, 3}, {-2.5, 0.5}, {0.75, -1}};
    for (const auto& point : points)
        if (!(Evaluate(original.get(), point[0], point[1]) == Evaluate(reread.get(), point[0], point[1])))
            Finding("the reading computes something else than the text", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t characters = Characters(text);
    // With y supplied only where the text has a y to read: elsewhere both checks are the same.
    const bool mentionsY = text.find_first_of("yY") != std::string_view::npos;
    for (const bool hasY : {false, true}) {
        if (hasY && !mentionsY) break;
        const FormulaAnalysis analysis(text, {.hasY = hasY});
        const std::vector<FormulaFinding> findings = analysis.Findings();
        for (const FormulaFinding& finding : findings) {
            // Characters concerned lie inside the text; a place with none (a missing operand) may be its end.
            if (finding.position > characters || finding.length > characters - finding.position)
                Finding("a finding's place lies outside the text", text);
            if (finding.message.empty()) Finding("a finding without a message", text);
            if (DescribeFinding(finding).empty()) Finding("a finding without a description", text);
        }
        if (analysis.HasError() != HasFormulaError(findings)) Finding("the analysis disagrees with its findings", text);
        bool raised = false;
        try {
            analysis.RaiseFirstError();
        } catch (const Error&) {
            raised = true;
        }
        if (raised != HasFormulaError(findings)) Finding("the refusal disagrees with the findings", text);
        const std::string reading = analysis.Reading();
        if (reading.empty()) Finding("no reading", text);
        if (!hasY && !analysis.HasError()) CheckReading(text, reading);
    }
    return 0;
}
