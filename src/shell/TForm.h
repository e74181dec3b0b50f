// The base of every page the host shows: a form created by class name, which runs its creation
// handler while it is being constructed and keeps its designed size when hosted.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "runs/ResultLog.h"

class TForm : public QWidget {
    Q_OBJECT
public:
    // `designedSize` is the form's client size: the size it has inside the host panel.
    TForm(const QString& className, QSize designedSize);
};

// The output box's lines as the result log sees them. Unbinds the log when the box goes away, so
// nothing is ever written into the list of a page that is gone.
class MemoLines : public LineList {
public:
    explicit MemoLines(QPlainTextEdit* memo) : memo_(memo) {}
    ~MemoLines() override { ReleaseResultLog(*this); }
    void Clear() override { memo_->clear(); }
    void Add(const std::string& line) override { memo_->appendPlainText(QString::fromStdString(line)); }

private:
    QPlainTextEdit* memo_;
};
