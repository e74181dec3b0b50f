// The base of every page the host shows: a form created by class name, which runs its creation handler
// while it is being constructed; its layout makes it fit the host's area. A topic page's "Виконати"
// runs its computation on a worker thread through StartRun, so the window never freezes; the run goes on
// while the host shows another page, and its lines reach this page's box when it ends.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/RunControl.h"
#include "runs/Checks.h"
#include "runs/Picture.h"
#include "runs/ResultLog.h"

class ChecksView;
class PlotView;
class QLabel;
class QProgressBar;
class StepTables;
class StepsView;
struct CompareTable;
class QShortcut;
class QPushButton;
class QTimer;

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

    // Set and read on the window's thread only, before the worker starts and after it has ended.
    void HoldLines() { holding_ = true; }
    // Ends holding; appends the held lines to the box, or drops them.
    void ReleaseLines(bool append);

private:
    QPlainTextEdit* memo_;
    bool holding_ = false;
    std::vector<std::string> held_;
};

// The tabs of the window's side panel.
enum class SideTab { Plot, Steps, Checks };

class TForm : public QWidget {
    Q_OBJECT
public:
    // The page's layout sizes it; the host shows it filling its area.
    explicit TForm(const QString& className);
    ~TForm() override;

    bool Running() const { return worker_.joinable(); }
    // "Зупинити": asks the run to stop; it ends at its next check, within a fraction of a second.
    void StopRun();
    // Asks the run to stop and waits until it has ended (the page is going away).
    void StopAndWait();

    // Binds the window thread's result log to this page's output box as it is (the host shows the page);
    // a page without a box unbinds it.
    void TakeResultLog();

    QPushButton* StopButton = nullptr;
    QProgressBar* RunProgress = nullptr;

    // The page's keys: Enter in a one-line field, and Ctrl+Enter anywhere on the page (the output box, a
    // grid), press the page's run button; Ctrl+L clears its output box; Esc stops its run.
    QPushButton* RunButton() const { return runButton_; }
    void RunFromKeyboard();

    // "Очистити" and Ctrl+L: the output box, the steps and the checks of the last run.
    void ClearOutput();

    // The side panel's views of the last run's steps and checks (a page with a run has them).
    StepsView* Steps() const { return stepsView_; }
    ChecksView* Checks() const { return checksView_; }
    PlotView* Plot() const { return plotView_; }

    // Puts the keyboard focus in the page's first field (the head of its Tab chain, or else the first widget
    // that takes Tab), so that typing and Enter work at once after the page is shown.
    void FocusFirstField();

    // What this page shows in a tab of the window's side panel, or null.
    QWidget* SideWidget(SideTab tab) const { return sideWidgets_[static_cast<int>(tab)]; }

protected:
    // Gives the side panel's tab a widget of this page (owned by the page until the panel takes it).
    void SetSideWidget(SideTab tab, QWidget* widget) { sideWidgets_[static_cast<int>(tab)] = widget; }

    // Binds the result log to this page's output box and empties it (topic pages, in FormCreate).
    void BindResultLog(QPlainTextEdit* memo);

    // The button Enter and Ctrl+Enter press ("Виконати").
    void SetRunButton(QPushButton* button) { runButton_ = button; }

    // Tab goes through `chain` in this order (null entries are left out).
    void SetTabChain(const std::vector<QWidget*>& chain);

    void keyPressEvent(QKeyEvent* event) override;

    // A run that failed while the host showed another page reports when this page is shown again.
    void showEvent(QShowEvent* event) override;

    // The controls a run disables while it computes, and the band its progress and "Зупинити" cover;
    // `details`: the side panel shows the run's steps and checks.
    void SetRunControls(std::vector<QWidget*> inputs, QWidget* statusBand, bool details = true);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs `run` (a topic run writing through the result log) on a worker thread, with this page's own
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
    void FinishRun(std::uint64_t id);
    void ShowRunning(bool running);
    void UpdateProgress();

    std::unique_ptr<MemoLines> resultLines_;  // released before the box itself is destroyed
    // The running run's steps and checks, filled on its worker, shown when it has ended.
    std::unique_ptr<StepTables> runSteps_;
    CheckList runChecks_;
    Picture runPicture_;
    bool comparing_ = false;
    StepsView* stepsView_ = nullptr;
    ChecksView* checksView_ = nullptr;
    PlotView* plotView_ = nullptr;
    run_control::RunState runState_;         // this page's run: its stop request and progress
    std::thread worker_;
    std::future<void> finished_;
    std::exception_ptr failure_;
    std::exception_ptr pendingFailure_;      // failed while hidden in the host; shown on return
    std::uint64_t runId_ = 0;  // which run a queued end belongs to
    std::vector<QPointer<QWidget>> runInputs_;
    QWidget* status_ = nullptr;
    QWidget* statusBand_ = nullptr;  // the band status_ covers, kept its size
    QLabel* iterationsLabel_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    QPushButton* runButton_ = nullptr;  // a child of the page
    QWidget* firstField_ = nullptr;     // the head of the Tab chain, a child of the page
    QPlainTextEdit* memo_ = nullptr;
    QPointer<QWidget> sideWidgets_[3];
    QShortcut* stopKey_ = nullptr;  // enabled only while a run computes, so Esc still closes lists and editors
};
