/*
 * Routes the application's event delivery through Guarded, and shows an error text either through
 * a replaceable sink or in a modal warning box titled after the current page.
 */
#include "shell/ErrorHandler.h"

#include <QMessageBox>
#include <QPushButton>

#include "shell/ufTools.h"

namespace {
std::function<void(const QString&)>& Sink() {
    static std::function<void(const QString&)> sink;
    return sink;
}
}  // namespace

void SetErrorMessageSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }

void ShowErrorMessage(const QString& text) {
    // An empty std::function tests as false, so setting an empty sink brings the message box back.
    if (Sink()) {
        Sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, ErrorMessageCaption(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Гаразд"));
    box.exec();
}

QString ErrorMessageCaption() {
    if (CurrentPage && !CurrentPage->windowTitle().isEmpty()) return CurrentPage->windowTitle();
    return QStringLiteral("Тервалан");
}

bool TervalanApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when the delivery throws before the assignment.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
