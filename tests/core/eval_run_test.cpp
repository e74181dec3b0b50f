// The evaluator's command-line run: one output line per input line, and the compile status line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"
#include "runs/EvalRun.h"
#include "runs/ResultLog.h"
#include "test_support.h"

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
        {"evaluation error names x", "1e300", false, "error: " + FormulaFault(ErrorKind::FloatOverflow, "x=1E300")},
        {"no number", "abc", false, "error: " + ErrorText(ErrorKind::InvalidFloat, "abc")},
        {"decimal comma is no number", "1,5", false, "error: " + ErrorText(ErrorKind::InvalidFloat, "1,5")},
        {"three fields", "1 2 3", false, "error: " + ErrorText(ErrorKind::InvalidFloat, "1 2 3")},
        {"blank line", "  ", false, std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(EvalLine(row.input, row.bits), row.output) << row.name;
    ReleaseResultLog(log);
}

// Values no formula can take are errors of their line, before the formula is evaluated: the same lines
// whatever the formula, and no draw of the random generator.
TEST(EvalRun, LinesWithValuesNoFormulaTakes) {
    const std::string nul_inside("1\0002", 3), nul_after("3\000", 2), nul_alone("\000", 1);
    const std::string no_nul = ErrorText(ErrorKind::LineHasNul);
    const struct { std::string input; std::string output; } rows[] = {
        {nul_inside, no_nul},
        {nul_after, no_nul},
        {nul_alone, no_nul},
        {"inf", ErrorText(ErrorKind::ValueNotFinite, "inf")},
        {"-Infinity", ErrorText(ErrorKind::ValueNotFinite, "-Infinity")},
        {"nan", ErrorText(ErrorKind::ValueNotFinite, "nan")},
        {"1 NAN(0x1)", ErrorText(ErrorKind::ValueNotFinite, "NAN(0x1)")},
        {"1e309", ErrorText(ErrorKind::ValueTooLarge, "1e309")},
        {"-1e400 2", ErrorText(ErrorKind::ValueTooLarge, "-1e400")},
        {"2 1e99999", ErrorText(ErrorKind::ValueTooLarge, "1e99999")},
        {"0x1p1024", ErrorText(ErrorKind::ValueTooLarge, "0x1p1024")},
    };
    Lines log;
    SetResultLog(log);
    for (const char* formula : {"x", "0", "rnd", "1/0"}) {
        CompileEvalFormula(formula);
        for (const auto& row : rows) {
            RandomSeed = 0;
            EXPECT_EQ(EvalLine(row.input, false), "error: " + row.output) << formula << " at " << row.input;
            EXPECT_EQ(RandomSeed, 0u);
        }
    }
    // The largest finite values and those too small for a 64-bit real are values.
    CompileEvalFormula("x+y");
    EXPECT_EQ(EvalLine("1.7976931348623157e308 -1.7976931348623157e308", false), "0");
    EXPECT_EQ(EvalLine("1e-400 4.9e-324", true), "0000000000000001");
    EXPECT_TRUE(log.lines.empty());
    ReleaseResultLog(log);
}

TEST(EvalRun, StopRequestEndsTheRunInsteadOfALine) {
    CompileEvalFormula("x");
    run_control::RequestStop();
    try {
        EvalLine("1", false);
        ADD_FAILURE() << "the line was answered";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Cancelled);
    }
    run_control::Reset();
    EXPECT_EQ(EvalLine("1", false), "1");
}

TEST(EvalRun, FailedCompileAndTheGeneratorCarryOn) {
    Lines log;
    SetResultLog(log);
    CompileEvalFormula("x+1e400");
    // The status and, after a blank, the message the formula pages show.
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"compile: 200 " + ErrorText(ErrorKind::FormulaNumberTooLarge, "1e400")});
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
