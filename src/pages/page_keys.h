// The keys of a page and its Tab order: Enter in a one-line field, and Ctrl+Enter anywhere on the page (the
// output box, a grid), press the page's run button; Ctrl+L clears its output; Tab goes through the fields in
// reading order, and a shown page puts the focus in its first field.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QPushButton;
class QWidget;

class PageKeys : public QObject {
    Q_OBJECT
public:
    // `clear`: what Ctrl+L does on `page`.
    PageKeys(QWidget* page, std::function<void()> clear);

    // The button Enter and Ctrl+Enter press ("Виконати").
    void SetRunButton(QPushButton* button) { runButton_ = button; }
    QPushButton* RunButton() const { return runButton_; }
    // Presses the run button as Enter does, then gives the focus back where the student was.
    void RunFromKeyboard();

    // Tab goes through `chain` in this order (null entries are left out).
    void SetTabChain(const std::vector<QWidget*>& chain);
    // Puts the keyboard focus in the page's first field (the head of its Tab chain, or else the first widget
    // that takes Tab), so that typing and Enter work at once after the page is shown.
    void FocusFirstField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    QPushButton* runButton_ = nullptr;  // a child of the page
    QWidget* firstField_ = nullptr;     // the head of the Tab chain, a child of the page
};
