// The base of every page the host shows: a form created by class name, which runs its creation
// handler while it is being constructed and keeps its designed size when hosted.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

#include "runs/ResultLog.h"

// The output box's lines as the result log sees them. Unbinds the log when it goes away, so nothing
// is ever written into the list of a page that is gone.
class MemoLines : public LineList {
public:
    explicit MemoLines(QPlainTextEdit* memo) : memo_(memo) {}
    MemoLines(const MemoLines&) = delete;
    MemoLines& operator=(const MemoLines&) = delete;
    ~MemoLines() override { ReleaseResultLog(*this); }
    void Clear() override { memo_->clear(); }
    void Add(const std::string& line) override { memo_->appendPlainText(QString::fromStdString(line)); }

private:
    QPlainTextEdit* memo_;
};

class TForm : public QWidget {
    Q_OBJECT
public:
    // `designedSize` is the form's client size: the size it has inside the host panel.
    TForm(const QString& className, QSize designedSize);

protected:
    // Binds the result log to this page's output box and empties it (topic pages, in FormCreate).
    void BindResultLog(QPlainTextEdit* memo);

private:
    std::unique_ptr<MemoLines> resultLines_;  // released before the box itself is destroyed
};
