#include "pages/run_controller.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

#include "widgets/error_handler.h"

namespace {
// A run that ends within this time finishes as if it had run on the window's thread: no flicker of
// disabled controls or progress for the common short run.
constexpr std::chrono::milliseconds kQuietRunTime(150);
constexpr int kProgressRefreshMs = 50;
}  // namespace

RunController::RunController(QWidget* page) : QObject(page), page_(page) {
    stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    stopKey_->setContext(Qt::WindowShortcut);
    stopKey_->setEnabled(false);
    connect(stopKey_, &QShortcut::activated, this, [this] { Stop(); });
}

RunController::~RunController() { StopAndWait(); }

void RunController::Stop() {
    if (Running()) state_.RequestStop();
}

bool RunController::StopAndWait() {
    if (!worker_.joinable()) return false;
    state_.RequestStop();
    worker_.join();
    state_.Reset();
    return true;
}

void RunController::SetControls(std::vector<QWidget*> inputs, QWidget* statusBand) {
    inputs_.assign(inputs.begin(), inputs.end());
    statusBand_ = statusBand;
    status_ = new QWidget(statusBand);
    status_->setObjectName("RunStatus");
    status_->setGeometry(statusBand->rect());
    statusBand->installEventFilter(this);
    status_->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(status_);
    layout->setContentsMargins(4, 2, 4, 2);
    progress_ = new QProgressBar(status_);
    progress_->setObjectName("RunProgress");
    progress_->setRange(0, 10000);
    progress_->setTextVisible(true);
    iterationsLabel_ = new QLabel(status_);
    iterationsLabel_->setObjectName("RunIterations");
    stopButton_ = new QPushButton(QStringLiteral("Зупинити"), status_);
    stopButton_->setObjectName("StopButton");
    layout->addWidget(progress_, 1);
    layout->addWidget(iterationsLabel_);
    layout->addWidget(stopButton_);
    status_->hide();
    connect(stopButton_, &QPushButton::clicked, this, [this] { Stop(); });
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressRefreshMs);
    connect(progressTimer_, &QTimer::timeout, this, [this] { UpdateProgress(); });
}

bool RunController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusBand_ && event->type() == QEvent::Resize) status_->setGeometry(statusBand_->rect());
    return QObject::eventFilter(watched, event);
}

void RunController::Start(std::function<void()> work, Ended ended) {
    if (Running()) return;  // one run at a time on a page
    state_.Reset();
    failure_ = nullptr;
    ended_ = std::move(ended);
    std::promise<void> done;
    finished_ = done.get_future();
    const std::uint64_t id = ++runId_;
    worker_ = std::thread([this, id, work = std::move(work), done = std::move(done)]() mutable {
        try {
            // This page's stop request and progress, whatever page the host shows.
            const run_control::RunScope ownRun(state_);
            work();
        } catch (...) {
            failure_ = std::current_exception();
        }
        done.set_value();
        // If the page is gone by then, Qt drops this call with it.
        QMetaObject::invokeMethod(this, [this, id] { Guarded([this, id] { Finish(id); }); }, Qt::QueuedConnection);
    });
    if (finished_.wait_for(kQuietRunTime) == std::future_status::ready) {
        Finish(id);
        return;
    }
    ShowRunning(true);
}

void RunController::Finish(std::uint64_t id) {
    // The queued call of a run that already finished here (a quiet run) may arrive during a later run.
    if (id != runId_ || !worker_.joinable()) return;
    worker_.join();
    ShowRunning(false);
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    const Ended ended = std::exchange(ended_, nullptr);
    state_.Reset();
    if (ended) ended(failure);
}

void RunController::ShowRunning(bool running) {
    // Only what the run disabled comes back: a parameter field the chosen method does not read stays off.
    if (running) {
        resting_.clear();
        for (const auto& input : inputs_)
            if (input && !input->testAttribute(Qt::WA_ForceDisabled)) {
                resting_.push_back(input);
                input->setEnabled(false);
            }
    } else {
        for (const auto& input : std::exchange(resting_, {}))
            if (input) input->setEnabled(true);
    }
    stopKey_->setEnabled(running);
    if (!status_) return;
    status_->setVisible(running);
    if (running) {
        status_->raise();
        UpdateProgress();
        progressTimer_->start();
        stopButton_->setFocus();
    } else {
        progressTimer_->stop();
    }
}

void RunController::UpdateProgress() {
    const std::uint32_t permyriad = state_.ProgressPermyriad();
    if (permyriad == run_control::kUnknownProgress) {
        progress_->setRange(0, 0);  // busy indicator
    } else {
        progress_->setRange(0, 10000);
        progress_->setValue(static_cast<int>(permyriad));
    }
    const std::uint64_t passes = state_.Iterations();
    iterationsLabel_->setText(passes ? QStringLiteral("ітерацій: %1").arg(passes) : QString());
}
