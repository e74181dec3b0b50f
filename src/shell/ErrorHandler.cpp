#include "shell/ErrorHandler.h"

#include <QMessageBox>

namespace {
std::function<void(const QString&)>& Sink() {
    static std::function<void(const QString&)> sink;
    return sink;
}
}  // namespace

void SetErrorMessageSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }

void ShowErrorMessage(const QString& text) {
    if (Sink()) {
        Sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Тервалан"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool TervalanApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
