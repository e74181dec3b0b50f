#include "shell/TForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <chrono>

#include "platform/Errors.h"
#include "shell/ErrorHandler.h"

namespace {
// A run that ends within this time finishes as if it had run on the window's thread: no flicker of
// disabled controls or progress for the common short run.
constexpr std::chrono::milliseconds kQuietRunTime(150);
constexpr int kProgressRefreshMs = 50;
}  // namespace

void MemoLines::Add(const std::string& line) {
    if (holding_)
        held_.push_back(line);
    else
        memo_->appendPlainText(QString::fromStdString(line));
}

void MemoLines::ReleaseLines(bool append) {
    holding_ = false;
    if (append)
        for (const auto& line : held_) memo_->appendPlainText(QString::fromStdString(line));
    held_.clear();
}

TForm::TForm(const QString& className, QSize designedSize) {
    setObjectName(className);
    resize(designedSize);
}

TForm::~TForm() { StopAndWait(); }

void TForm::BindResultLog(QPlainTextEdit* memo) {
    resultLines_ = std::make_unique<MemoLines>(memo);
    SetResultLog(*resultLines_);
}

void TForm::TakeResultLog() { RebindResultLog(resultLines_.get()); }

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!pendingFailure_) return;
    // After the page is on screen, so the message box stands over it.
    QMetaObject::invokeMethod(this, [this] {
        Guarded([this] {
            if (std::exception_ptr failure = std::exchange(pendingFailure_, nullptr)) std::rethrow_exception(failure);
        });
    }, Qt::QueuedConnection);
}

void TForm::SetRunControls(std::vector<QWidget*> inputs, QRect statusArea) {
    runInputs_.assign(inputs.begin(), inputs.end());
    status_ = new QWidget(this);
    status_->setObjectName("RunStatus");
    status_->setGeometry(statusArea);
    status_->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(status_);
    layout->setContentsMargins(4, 2, 4, 2);
    RunProgress = new QProgressBar(status_);
    RunProgress->setObjectName("RunProgress");
    RunProgress->setRange(0, 10000);
    RunProgress->setTextVisible(true);
    iterationsLabel_ = new QLabel(status_);
    iterationsLabel_->setObjectName("RunIterations");
    StopButton = new QPushButton(QStringLiteral("Зупинити"), status_);
    StopButton->setObjectName("StopButton");
    layout->addWidget(RunProgress, 1);
    layout->addWidget(iterationsLabel_);
    layout->addWidget(StopButton);
    status_->hide();
    connect(StopButton, &QPushButton::clicked, this, [this] { StopRun(); });
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressRefreshMs);
    connect(progressTimer_, &QTimer::timeout, this, [this] { UpdateProgress(); });
}

void TForm::StartRun(std::function<void()> run) {
    if (Running()) return;  // one run at a time on a page
    runState_.Reset();
    failure_ = nullptr;
    pendingFailure_ = nullptr;
    if (resultLines_) resultLines_->HoldLines();
    std::promise<void> done;
    finished_ = done.get_future();
    const std::uint64_t id = ++runId_;
    worker_ = std::thread([this, id, run = std::move(run), done = std::move(done)]() mutable {
        try {
            // This page's stop request and progress, and its own box, whatever page the host shows.
            const run_control::RunScope ownRun(runState_);
            const ResultLogScope ownLines(resultLines_.get());
            run();
        } catch (...) {
            failure_ = std::current_exception();
        }
        done.set_value();
        // If the page is gone by then, Qt drops this call with it.
        QMetaObject::invokeMethod(this, [this, id] { Guarded([this, id] { FinishRun(id); }); }, Qt::QueuedConnection);
    });
    if (finished_.wait_for(kQuietRunTime) == std::future_status::ready) {
        FinishRun(id);
        return;
    }
    ShowRunning(true);
}

void TForm::FinishRun(std::uint64_t id) {
    // The queued call of a run that already finished here (a quiet run) may arrive during a later run.
    if (id != runId_ || !worker_.joinable()) return;
    worker_.join();
    ShowRunning(false);
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    bool cancelled = false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const Error& error) {
            cancelled = error.kind() == ErrorKind::Cancelled;
        } catch (...) {
        }
    }
    if (resultLines_) {
        resultLines_->ReleaseLines(!cancelled);
        if (cancelled) resultLines_->Add(ErrorText(ErrorKind::Cancelled));
    }
    runState_.Reset();
    if (!failure || cancelled) return;
    // A page hidden in the host keeps its error until the student comes back to it.
    if (parentWidget() && isHidden()) {
        pendingFailure_ = failure;
        return;
    }
    std::rethrow_exception(failure);
}

void TForm::StopRun() {
    if (Running()) runState_.RequestStop();
}

void TForm::StopAndWait() {
    if (!worker_.joinable()) return;
    runState_.RequestStop();
    worker_.join();
    if (resultLines_) resultLines_->ReleaseLines(false);
    runState_.Reset();
}

void TForm::ShowRunning(bool running) {
    for (const auto& input : runInputs_)
        if (input) input->setEnabled(!running);
    if (!status_) return;
    status_->setVisible(running);
    if (running) {
        status_->raise();
        UpdateProgress();
        progressTimer_->start();
        StopButton->setFocus();
    } else {
        progressTimer_->stop();
    }
}

void TForm::UpdateProgress() {
    const std::uint32_t permyriad = runState_.ProgressPermyriad();
    if (permyriad == run_control::kUnknownProgress) {
        RunProgress->setRange(0, 0);  // busy indicator
    } else {
        RunProgress->setRange(0, 10000);
        RunProgress->setValue(static_cast<int>(permyriad));
    }
    const std::uint64_t passes = runState_.Iterations();
    iterationsLabel_->setText(passes ? QStringLiteral("ітерацій: %1").arg(passes) : QString());
}
