// What a method is handed besides its input: the run it computes for (the stop request its loops check, its
// progress, its count of passes) and who listens to its steps. With nobody listening a report costs one
// pointer test: a method computes a row only when Tracing() is true, and a report never changes a value, a
// stored rounding or a random draw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "methods/Trace.h"
#include "platform/RunControl.h"

class MethodContext {
public:
    // `steps`: the listener of the step tables (nullptr: none). `counted`: the passes go to the run's count,
    // which the window shows while it computes (a check's or a comparison's side runs are not counted).
    explicit MethodContext(run_control::RunState& run, trace::Listener* steps = nullptr, bool counted = true) noexcept
        : run_(&run), steps_(steps), counted_(counted) {}

    run_control::RunState& Run() const noexcept { return *run_; }
    const run_control::RunState* RunPointer() const noexcept { return run_; }

    // The same run with nobody listening and its passes not counted: a method run on the side.
    MethodContext Unheard() const noexcept { return MethodContext(*run_, nullptr, false); }

    // Someone listens: only then is a step's row worth computing.
    bool Tracing() const noexcept { return steps_ != nullptr; }
    void BeginTable(const std::string& title, const std::vector<std::string>& headings) const {
        if (steps_) steps_->BeginTable(title, headings);
    }
    void Row(std::initializer_list<trace::Cell> cells) const {
        if (steps_) steps_->Row(std::span<const trace::Cell>(cells.begin(), cells.size()));
    }
    void Row(std::span<const trace::Cell> cells) const {
        if (steps_) steps_->Row(cells);
    }
    // A row of numbers built out of line: in a hot loop the report is a call, with no cells to build or destroy
    // at the call site.
    [[gnu::cold, gnu::noinline]] void NumberRow(std::initializer_list<Extended> numbers) const;
    // `count` rows of the current table were left out here (the middle terms of a long sum).
    void Skip(std::int64_t count) const {
        if (steps_ && count > 0) steps_->Skip(count);
    }

    // A cancellation point: raises the "stopped" error once a stop was requested.
    void CheckStop() const {
        if (run_->StopRequested()) [[unlikely]]
            Raise(ErrorKind::Cancelled);
    }
    // One more pass of an iteration whose end is not known in advance; also a cancellation point.
    void CountIteration() const {
        if (counted_) run_->AddIteration();
        CheckStop();
    }
    // Progress where it is known: `done` of `total` (clamped to 0 … 1).
    void ReportProgress(double done, double total) const noexcept {
        if (!counted_) return;
        double fraction = total > 0 ? done / total : 0;
        fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
        if (fraction != fraction) fraction = 0;  // NaN
        run_->SetProgress(static_cast<std::uint32_t>(fraction * 10000));
    }

private:
    run_control::RunState* run_;
    trace::Listener* steps_;
    bool counted_;
};

// Progress of a march from `from` to `to` by its running abscissa, reported every kEvery steps so the common
// step costs one increment and one test.
class MarchProgress {
public:
    MarchProgress(const MethodContext& context, double from, double to)
        : context_(context), from_(from), length_(to - from) {}
    void At(double x) noexcept {
        if ((++steps_ & (kEvery - 1)) == 0) context_.ReportProgress(x - from_, length_);
    }

private:
    static constexpr unsigned kEvery = 1024;
    const MethodContext& context_;
    double from_, length_;
    unsigned steps_ = 0;
};
