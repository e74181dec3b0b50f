// Runs on threads of their own, as the window's pages compute while another page is shown: each thread
// has its own current formula, variable cells, result log and run state, and runs one after another
// continue the one random sequence.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "platform/RunControl.h"

namespace {

struct PlainLines : LineList {
    std::vector<std::string> lines;
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
};

// A run on its own thread compiles, then the window's thread compiles another formula, stops another run
// and writes to its own log; only then does the run evaluate, check its stop and write.
TEST(RunThreads, EachRunKeepsItsOwnFormulaLogAndRunState) {
    CapturedLines windowLines;
    run_control::RunState ownRun;
    PlainLines ownLines;
    std::latch compiled(1), windowDone(1);
    double value = 0, valueXY = 0, varX = 0;
    std::optional<std::string> stopError, failedCompile;
    std::uint32_t progress = 0;
    std::thread worker([&] {
        const run_control::RunScope run(ownRun);
        const ResultLogScope log(&ownLines);
        {
            const FormulaRunScope broken("1e400");
            failedCompile = ErrorOf([] { CheckFormulaCompiled(); });
        }
        const FormulaRunScope formula("x*x+y");
        compiled.count_down();
        windowDone.wait();
        value = FormulaValue(3);
        valueXY = FormulaValueXY(3, 0.5);
        varX = VarX;
        run_control::ReportProgress(1, 4);
        progress = ownRun.ProgressPermyriad();
        stopError = ErrorOf([] { run_control::CheckStop(); });
        LogLine("from the run");
    });
    compiled.wait();
    ASSERT_EQ(SetFormula("x+1"), 0);
    EXPECT_NO_THROW(CheckFormulaCompiled());  // the run's failed compile is its own
    EXPECT_EQ(FormulaValue(-7), -6);
    run_control::RunState otherRun;
    otherRun.RequestStop();
    LogLine("from the window");
    windowDone.count_down();
    worker.join();

    EXPECT_EQ(failedCompile, ErrorText(ErrorKind::FormulaNumberTooLarge, "1e400"));
    EXPECT_EQ(value, 9);
    EXPECT_EQ(valueXY, 9.5);
    EXPECT_EQ(varX, 3);
    EXPECT_EQ(VarX, -7);
    EXPECT_EQ(FormulaValue(1), 2) << "the window's formula after the run";
    EXPECT_EQ(stopError, std::nullopt) << "another run's stop request";
    EXPECT_EQ(progress, 2500u);
    EXPECT_EQ(run_control::ProgressPermyriad(), run_control::kUnknownProgress) << "the run's progress is its own";
    EXPECT_EQ(ownLines.lines, std::vector<std::string>{"from the run"});
    EXPECT_EQ(windowLines.lines, std::vector<std::string>{"from the window"});

    // A stop request reaches the run it is meant for, and the thread's default run after the scope.
    ownRun.RequestStop();
    std::thread stopped([&] {
        {
            const run_control::RunScope run(ownRun);
            stopError = ErrorOf([] { run_control::CheckStop(); });
        }
        EXPECT_FALSE(run_control::CurrentRun().StopRequested());
    });
    stopped.join();
    EXPECT_EQ(stopError, ErrorText(ErrorKind::Cancelled));
}

// Two runs on two threads, one after the other, draw what one thread drawing throughout would.
TEST(RunThreads, RunsContinueOneRandomSequence) {
    std::uint32_t start = 0;
    std::vector<double> draws;
    std::thread first([&] {
        const FormulaRunScope formula("rnd");
        start = RandomSeed;
        for (int i = 0; i < 3; ++i) draws.push_back(FormulaValue(0));
    });
    first.join();
    std::thread second([&] {
        const FormulaRunScope formula("rnd");
        for (int i = 0; i < 2; ++i) draws.push_back(FormulaValue(0));
    });
    second.join();

    ASSERT_EQ(SetFormula("rnd"), 0);
    const std::uint32_t saved = RandomSeed;
    RandomSeed = start;
    std::vector<double> oneThread;
    for (int i = 0; i < 5; ++i) oneThread.push_back(FormulaValue(0));
    RandomSeed = saved;
    EXPECT_EQ(draws, oneThread);
}

}  // namespace
