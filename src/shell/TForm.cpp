#include "shell/TForm.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include <chrono>

#include "platform/Errors.h"
#include "shell/ErrorHandler.h"
#include "shell/OutputBox.h"
#include "shell/PageInputs.h"
#include "shell/RunDetails.h"
#include "plot/PlotView.h"
#include "runs/Compare.h"
#include "runs/StepTables.h"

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

TForm::TForm(const QString& className) {
    setObjectName(className);
    // Ctrl+Enter also where Enter means something else: a new line in the box, committing a grid cell.
    auto* runKey = new QShortcut(this);
    runKey->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    runKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(runKey, &QShortcut::activated, this, [this] { Guarded([this] { RunFromKeyboard(); }); });
    auto* clearKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    clearKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(clearKey, &QShortcut::activated, this, [this] { ClearOutput(); });
    stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopKey_->setContext(Qt::WindowShortcut);
    stopKey_->setEnabled(false);
    connect(stopKey_, &QShortcut::activated, this, [this] { StopRun(); });
}

void TForm::SetTabChain(const std::vector<QWidget*>& chain) {
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (!widget) continue;
        if (previous) setTabOrder(previous, widget);
        else firstField_ = widget;
        previous = widget;
    }
}

void TForm::FocusFirstField() {
    const auto takes = [](QWidget* w) { return w && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); };
    QWidget* target = firstField_;
    if (!takes(target) || !target->isVisibleTo(this)) {
        target = nullptr;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (isAncestorOf(w) && takes(w) && w->isVisibleTo(this) && !w->focusProxy()) {
                target = w;
                break;
            }
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void TForm::RunFromKeyboard() {
    if (!runButton_ || !runButton_->isEnabled() || !runButton_->isVisible()) return;
    // Moving the focus ends a grid cell's editing, so the run reads what was typed there.
    QPointer<QWidget> before = QApplication::focusWidget();
    QPointer<QAbstractItemView> grid;
    for (QWidget* w = before; w && w != this; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) grid = view;
    runButton_->setFocus(Qt::OtherFocusReason);
    runButton_->click();
    // Back where the student was, unless the run took the focus (a long run: "Зупинити").
    if (QApplication::focusWidget() != runButton_) return;
    if (grid && grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
    else if (before && before->isEnabled() && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // Enter that a one-line field or a list passed on (a grid's cell editor keeps its own Enter).
        QWidget* focus = QApplication::focusWidget();
        bool inGrid = false;
        for (QWidget* w = focus; w && w != this; w = w->parentWidget())
            inGrid = inGrid || qobject_cast<QAbstractItemView*>(w) != nullptr;
        if (!inGrid && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus) ||
                        qobject_cast<QAbstractSpinBox*>(focus))) {
            Guarded([this] { RunFromKeyboard(); });
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

TForm::~TForm() { StopAndWait(); }

void TForm::BindResultLog(QPlainTextEdit* memo) {
    memo_ = memo;
    output_box::Attach(memo);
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

void TForm::ClearOutput() {
    if (memo_) memo_->clear();
    if (stepsView_) stepsView_->Clear();
    if (checksView_) checksView_->Clear();
    if (plotView_) plotView_->Clear();
}

void TForm::SetRunControls(std::vector<QWidget*> inputs, QWidget* statusBand, bool details) {
    runInputs_.assign(inputs.begin(), inputs.end());
    statusBand_ = statusBand;
    status_ = new QWidget(statusBand);
    status_->setObjectName("RunStatus");
    status_->setGeometry(statusBand->rect());
    statusBand->installEventFilter(this);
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
    if (!details) return;
    // The side panel's tabs of this page: hidden here until the window's panel takes them.
    runSteps_ = std::make_unique<StepTables>();
    plotView_ = new PlotView(this);
    plotView_->hide();
    SetSideWidget(SideTab::Plot, plotView_);
    stepsView_ = new StepsView(this);
    stepsView_->hide();
    SetSideWidget(SideTab::Steps, stepsView_);
    checksView_ = new ChecksView(this);
    checksView_->hide();
    SetSideWidget(SideTab::Checks, checksView_);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusBand_ && event->type() == QEvent::Resize) status_->setGeometry(statusBand_->rect());
    return QWidget::eventFilter(watched, event);
}

void TForm::StartRun(std::function<void()> run) {
    if (Running()) return;  // one run at a time on a page
    SavePageInputs(this);    // what the run starts from is kept, whatever becomes of the program
    runState_.Reset();
    failure_ = nullptr;
    pendingFailure_ = nullptr;
    if (resultLines_) resultLines_->HoldLines();
    if (runSteps_) runSteps_->Clear();
    runChecks_.clear();
    runPicture_ = {};
    std::promise<void> done;
    finished_ = done.get_future();
    const std::uint64_t id = ++runId_;
    worker_ = std::thread([this, id, run = std::move(run), done = std::move(done)]() mutable {
        try {
            // This page's stop request and progress, and its own box, whatever page the host shows.
            const run_control::RunScope ownRun(runState_);
            const ResultLogScope ownLines(resultLines_.get());
            // Steps and checks only for a page that shows them.
            const trace::ListenerScope ownSteps(stepsView_ ? runSteps_.get() : nullptr);
            const ChecksScope ownChecks(checksView_ ? &runChecks_ : nullptr);
            const PictureScope ownPicture(plotView_ && !comparing_ ? &runPicture_ : nullptr);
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
    if (stepsView_) stepsView_->Show(runSteps_->Tables());
    if (checksView_ && !comparing_) checksView_->Show(runChecks_);
    if (plotView_ && !comparing_) plotView_->Show(std::move(runPicture_));
    if (comparing_ && stepsView_) emit stepsView_->attention();
    comparing_ = false;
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
    if (!failure) RunEnded();
    if (!failure || cancelled) return;
    // A page hidden in the host keeps its error until the student comes back to it.
    if (parentWidget() && isHidden()) {
        pendingFailure_ = failure;
        return;
    }
    std::rethrow_exception(failure);
}

void TForm::StartCompare(std::function<CompareTable()> compare) {
    if (Running()) return;
    comparing_ = true;
    StartRun([compare = std::move(compare), steps = runSteps_.get()] {
        CompareTable table;
        {
            // The methods compared leave no steps and no checks of their own.
            const trace::ListenerScope quietSteps(nullptr);
            const ChecksScope quietChecks(nullptr);
            table = compare();
        }
        for (const std::string& line : CompareLines(table)) LogLine(line);
        if (steps) AddCompareTable(*steps, table);
    });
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
    stopKey_->setEnabled(running);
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
