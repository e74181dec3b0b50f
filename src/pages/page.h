// The base of every page the host shows: a form created by class name, which runs its creation handler
// while it is being constructed; its layout makes it fit the host's area. A topic page's "Виконати" runs its
// computation on a worker thread through StartRun (its RunController), so the window never freezes; the run
// goes on while the host shows another page, and its lines reach this page's box when it ends. The page's
// keys and Tab order are its PageKeys.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_keys.h"
#include "pages/run_controller.h"
#include "runs/Checks.h"
#include "runs/Picture.h"
#include "runs/ResultLog.h"

class ChecksView;
class PlotView;
class QProgressBar;
class QPushButton;
class StepTables;
class StepsView;
struct CompareTable;

// The output box's lines as the result log sees them. While a run computes on its worker thread, the
// lines it writes are held back and appended to the box when it ends. Unbinds the log when it goes away,
// so nothing is ever written into the list of a page that is gone.
class MemoLines : public LineList {
public:
    explicit MemoLines(QPlainTextEdit* memo) : memo_(memo) {}
    MemoLines(const MemoLines&) = delete;
    MemoLines& operator=(const MemoLines&) = delete;
    ~MemoLines() override { ReleaseResultLog(*this); }
    void Clear() override { memo_->clear(); }
    void Add(const std::string& line) override;
    void AddAnswer(const std::string& line) override;

    // Set and read on the window's thread only, before the worker starts and after it has ended.
    void HoldLines() { holding_ = true; }
    // Ends holding; appends the held lines to the box, or drops them.
    void ReleaseLines(bool append);
    // Adds " (note)" to the held answer line, if the run wrote one.
    void NoteAnswer(const std::string& note);

private:
    QPlainTextEdit* memo_;
    bool holding_ = false;
    std::vector<std::string> held_;
    std::optional<std::size_t> answer_;  // the answer line among the held ones
};

// The tabs of the window's side panel.
enum class SideTab { Plot, Steps, Checks };

class Page : public QWidget {
    Q_OBJECT
public:
    // The page's layout sizes it; the host shows it filling its area.
    explicit Page(const QString& className);
    ~Page() override;

    bool Running() const { return run_->Running(); }
    // "Зупинити": asks the run to stop; it ends at its next check, within a fraction of a second.
    void StopRun() { run_->Stop(); }
    // Asks the run to stop and waits until it has ended (the page is going away).
    void StopAndWait();

    // Binds the window thread's result log to this page's output box as it is (the host shows the page);
    // a page without a box unbinds it.
    void TakeResultLog();

    // The band of a long run: its progress and "Зупинити" (null on a page without runs).
    QPushButton* StopButton() const { return run_->StopButton(); }
    QProgressBar* RunProgress() const { return run_->Progress(); }

    // The page's keys: Enter in a one-line field, and Ctrl+Enter anywhere on the page (the output box, a
    // grid), press the page's run button; Ctrl+L clears its output box; Esc stops its run.
    QPushButton* RunButton() const { return keys_->RunButton(); }
    void RunFromKeyboard() { keys_->RunFromKeyboard(); }

    // "Очистити" and Ctrl+L: the output box, the steps and the checks of the last run.
    void ClearOutput();

    // The side panel's views of the last run's steps and checks (a page with a run has them).
    StepsView* Steps() const { return stepsView_; }
    ChecksView* Checks() const { return checksView_; }
    PlotView* Plot() const { return plotView_; }

    // Puts the keyboard focus in the page's first field, so that typing and Enter work at once after the
    // page is shown.
    void FocusFirstField() { keys_->FocusFirstField(); }

    // What this page shows in a tab of the window's side panel, or null.
    QWidget* SideWidget(SideTab tab) const { return sideWidgets_[static_cast<int>(tab)]; }

protected:
    // Gives the side panel's tab a widget of this page (owned by the page until the panel takes it).
    void SetSideWidget(SideTab tab, QWidget* widget) { sideWidgets_[static_cast<int>(tab)] = widget; }

    // Binds the result log to this page's output box and empties it (topic pages, in FormCreate).
    void BindResultLog(QPlainTextEdit* memo);

    // The button Enter and Ctrl+Enter press ("Виконати").
    void SetRunButton(QPushButton* button) { keys_->SetRunButton(button); }

    // Tab goes through `chain` in this order (null entries are left out).
    void SetTabChain(const std::vector<QWidget*>& chain) { keys_->SetTabChain(chain); }

    // A run that failed while the host showed another page reports when this page is shown again.
    void showEvent(QShowEvent* event) override;

    // The controls a run disables while it computes, and the band its progress and "Зупинити" cover;
    // `details`: the side panel shows the run's steps and checks.
    void SetRunControls(std::vector<QWidget*> inputs, QWidget* statusBand, bool details = true);

    // Runs `run` (a topic run writing through the result log) on the page's worker, with this page's own
    // stop request and progress and the log bound to this page's box. A run that ends within a moment
    // finishes here as if it ran on this thread; a longer one disables the inputs and shows its progress
    // and "Зупинити", and finishes when it ends, also while the host shows another page. Either way its
    // lines reach the box only when it has ended, and its error (if any) is raised to the caller's handler
    // or shown then (if the page is hidden in the host: when it is shown again).
    void StartRun(std::function<void()> run);

    // Called when a run of this page has ended and its lines are in the box (not when it was stopped or
    // failed): a page that shows more of the run (a picture) does it here.
    virtual void RunEnded() {}

    // "Порівняти методи": runs `compare` like a run (on the worker, stoppable), with no steps or checks of
    // its own methods; its table goes to the output box and to "Кроки", the checks of the last run stay.
    void StartCompare(std::function<CompareTable()> compare);

private:
    // The run has ended (its worker joined): its steps, checks and picture to the side panel, its lines to
    // the box, its error raised.
    void RunFinished(std::exception_ptr failure);

    PageKeys* keys_;       // a child of the page
    RunController* run_;   // a child of the page
    std::unique_ptr<MemoLines> resultLines_;  // released before the box itself is destroyed
    // The running run's steps and checks, filled on its worker, shown when it has ended.
    std::unique_ptr<StepTables> runSteps_;
    CheckList runChecks_;
    Picture runPicture_;
    bool comparing_ = false;
    StepsView* stepsView_ = nullptr;
    ChecksView* checksView_ = nullptr;
    PlotView* plotView_ = nullptr;
    std::exception_ptr pendingFailure_;  // failed while hidden in the host; shown on return
    QPlainTextEdit* memo_ = nullptr;
    QPointer<QWidget> sideWidgets_[3];
};
