#include "pages/page.h"

#include <QShowEvent>

#include "pages/page_inputs.h"
#include "platform/Errors.h"
#include "runs/Checks.h"
#include "runs/Compare.h"
#include "runs/StepTables.h"
#include "widgets/error_handler.h"
#include "widgets/output_box.h"
#include "widgets/plot_view.h"
#include "widgets/run_details.h"

void MemoLines::Add(const std::string& line) {
    if (holding_)
        held_.push_back(line);
    else
        memo_->appendPlainText(QString::fromStdString(line));
}

void MemoLines::AddAnswer(const std::string& line) {
    if (holding_) answer_ = held_.size();
    Add(line);
}

void MemoLines::NoteAnswer(const std::string& note) {
    if (answer_ && !note.empty()) held_[*answer_] += " (" + note + ")";
}

void MemoLines::ReleaseLines(bool append) {
    holding_ = false;
    answer_.reset();
    if (append)
        for (const auto& line : held_) memo_->appendPlainText(QString::fromStdString(line));
    held_.clear();
}

Page::Page(const QString& className)
    : keys_(new PageKeys(this, [this] { ClearOutput(); })), run_(new RunController(this)) {
    setObjectName(className);
    setProperty(output_box::kReportPage, true);  // the output box's report shows this page's inputs
}

Page::~Page() { StopAndWait(); }

void Page::StopAndWait() {
    if (!run_->StopAndWait()) return;
    if (resultLines_) resultLines_->ReleaseLines(false);
}

void Page::BindResultLog(QPlainTextEdit* memo) {
    memo_ = memo;
    output_box::Attach(memo);
    resultLines_ = std::make_unique<MemoLines>(memo);
    SetResultLog(*resultLines_);
}

void Page::TakeResultLog() { RebindResultLog(resultLines_.get()); }

void Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!pendingFailure_) return;
    // After the page is on screen, so the message box stands over it.
    QMetaObject::invokeMethod(this, [this] {
        Guarded([this] {
            if (std::exception_ptr failure = std::exchange(pendingFailure_, nullptr)) std::rethrow_exception(failure);
        });
    }, Qt::QueuedConnection);
}

void Page::ClearOutput() {
    if (memo_) memo_->clear();
    if (stepsView_) stepsView_->Clear();
    if (checksView_) checksView_->Clear();
    if (plotView_) plotView_->Clear();
}

void Page::SetRunControls(std::vector<QWidget*> inputs, QWidget* statusBand, bool details) {
    run_->SetControls(std::move(inputs), statusBand);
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

void Page::StartRun(std::function<void()> run) {
    if (Running()) return;  // one run at a time on a page
    SavePageInputs(this);    // what the run starts from is kept, whatever becomes of the program
    pendingFailure_ = nullptr;
    if (resultLines_) resultLines_->HoldLines();
    if (runSteps_) runSteps_->Clear();
    runChecks_.clear();
    runPicture_ = {};
    run_->Start(
        [this, run = std::move(run)] {
            // This page's own box, steps, checks and picture, whatever page the host shows.
            const ResultLogScope ownLines(resultLines_.get());
            // Steps and checks only for a page that shows them.
            const trace::ListenerScope ownSteps(stepsView_ ? runSteps_.get() : nullptr);
            const ChecksScope ownChecks(checksView_ ? &runChecks_ : nullptr);
            const PictureScope ownPicture(plotView_ && !comparing_ ? &runPicture_ : nullptr);
            run();
        },
        [this](std::exception_ptr failure) { RunFinished(std::move(failure)); });
}

void Page::RunFinished(std::exception_ptr failure) {
    if (stepsView_) stepsView_->Show(runSteps_->Tables());
    if (checksView_ && !comparing_) checksView_->Show(runChecks_);
    if (plotView_ && !comparing_) plotView_->Show(std::move(runPicture_));
    if (comparing_ && stepsView_) emit stepsView_->attention();
    const bool comparing = comparing_;
    comparing_ = false;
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
        // The answer line with the digits its checks trust, when they know.
        if (!failure && !comparing && checksView_) resultLines_->NoteAnswer(AnswerNote(runChecks_));
        resultLines_->ReleaseLines(!cancelled);
        if (cancelled) resultLines_->Add(ErrorText(ErrorKind::Cancelled));
    }
    if (!failure) RunEnded();
    if (!failure || cancelled) return;
    // A page hidden in the host keeps its error until the student comes back to it.
    if (parentWidget() && isHidden()) {
        pendingFailure_ = failure;
        return;
    }
    std::rethrow_exception(failure);
}

void Page::StartCompare(std::function<CompareTable()> compare) {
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
        // In the output box's fixed-pitch font the columns line up.
        for (const std::string& line : AlignedCompareLines(table)) LogLine(line);
        if (steps) AddCompareTable(*steps, table);
    });
}
