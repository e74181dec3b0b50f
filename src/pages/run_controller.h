// A page's run: its worker thread, its stop request and progress, and the band that shows them. A run that
// ends within a moment finishes as if it ran on the window's thread; a longer one disables the page's inputs
// and covers the status band with its progress, its count of iterations and "Зупинити" (Esc too) until it
// ends, also while the host shows another page.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/RunControl.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTimer;
class QWidget;

class RunController : public QObject {
    Q_OBJECT
public:
    explicit RunController(QWidget* page);
    ~RunController() override;

    bool Running() const { return worker_.joinable(); }
    // "Зупинити": asks the run to stop; it ends at its next check, within a fraction of a second.
    void Stop();
    // Asks the run to stop and waits until it has ended; false when none was running.
    bool StopAndWait();

    // The controls a run disables while it computes, and the band its progress and "Зупинити" cover.
    void SetControls(std::vector<QWidget*> inputs, QWidget* statusBand);
    QPushButton* StopButton() const { return stopButton_; }
    QProgressBar* Progress() const { return progress_; }

    // The run's stop request and progress: the worker binds them for the methods it runs.
    run_control::RunState& State() { return state_; }

    // What the window's thread does when a run has ended and its worker is joined: given the run's error,
    // or null.
    using Ended = std::function<void(std::exception_ptr failure)>;
    // Runs `work` on a worker thread (one run at a time: nothing happens while one computes). `ended` is
    // called here before Start returns for a quiet run, else from the event loop when the run ends (never
    // if the page is gone by then).
    void Start(std::function<void()> work, Ended ended);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(std::uint64_t id);
    void ShowRunning(bool running);
    void UpdateProgress();

    QWidget* page_;
    run_control::RunState state_;
    std::thread worker_;
    std::future<void> finished_;
    std::exception_ptr failure_;
    Ended ended_;
    std::uint64_t runId_ = 0;  // which run a queued end belongs to
    std::vector<QPointer<QWidget>> inputs_;
    std::vector<QPointer<QWidget>> resting_;  // the inputs this run disabled, enabled again at its end
    QWidget* status_ = nullptr;
    QWidget* statusBand_ = nullptr;  // the band status_ covers, kept its size
    QProgressBar* progress_ = nullptr;
    QLabel* iterationsLabel_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    QShortcut* stopKey_ = nullptr;  // enabled only while a run computes, so Esc still closes lists and editors
};
