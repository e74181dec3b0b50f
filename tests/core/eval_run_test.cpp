// The evaluator's command-line run: one output line per input line, and the compile status line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formula/evalcomp.h"
#include "platform/NumberText.h"
#include "runs/EvalRun.h"
#include "runs/ResultLog.h"

namespace {

class Lines : public LineList {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST(EvalRun, OneLinePerInputLine) {
    Lines log;
    SetResultLog(log);
    CompileEvalFormula("x*x+y");
    EXPECT_TRUE(log.lines.empty());
    const struct { const char* name; const char* input; bool bits; std::optional<std::string> output; } rows[] = {
        {"x alone", "3", false, "9"},
        {"x and y", "3 0.5", false, "9.5"},
        {"blanks and tabs around", "  3\t 1 ", false, "10"},
        {"strtod forms", "0x10 -1e-3", false, "255.999"},
        {"general format", "1e10", false, "1E20"},
        {"bit pattern", "1", true, "3ff0000000000000"},
        {"bit pattern of a negative", "0 -2", true, "c000000000000000"},
        {"evaluation error", "1e300", false, "error: Floating point overflow"},
        {"no number", "abc", false, "error: 'abc' is not a valid floating point value"},
        {"decimal comma is no number", "1,5", false, "error: '1,5' is not a valid floating point value"},
        {"three fields", "1 2 3", false, "error: '1 2 3' is not a valid floating point value"},
        {"blank line", "  ", false, std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(EvalLine(row.input, row.bits), row.output) << row.name;
    ReleaseResultLog(log);
}

TEST(EvalRun, FailedCompileAndTheGeneratorCarryOn) {
    Lines log;
    SetResultLog(log);
    CompileEvalFormula("x+1e400");
    EXPECT_EQ(log.lines, std::vector<std::string>{"compile: 200"});
    EXPECT_TRUE(EvalLine("1", false).has_value());

    CompileEvalFormula("rnd");
    RandomSeed = 0;
    EXPECT_EQ(EvalLine("0", false), "2.3283064365387E-10");
    EXPECT_EQ(EvalLine("0", false), "0.0313799395225942");
    {
        const std::string saved = DecimalSeparator();
        SetDecimalSeparator(",");
        EXPECT_EQ(EvalLine("0", false), "0,861048467224464");
        SetDecimalSeparator(saved);
    }
    ReleaseResultLog(log);
}

}  // namespace
