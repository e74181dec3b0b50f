/*
 * Shows error texts in a modal warning box, or hands them to an installed sink, and gives the
 * application its palette and its last catch for exceptions. An exception leaving an event handler
 * reaches Guarded through notify, then ShowErrorMessage, which takes its title from
 * ErrorMessageCaption. The sink and the caption source are shared by the whole program.
 */
#include "widgets/error_handler.h"

#include <QMessageBox>
#include <QPalette>
#include <QPushButton>


namespace {
// Returned by reference so that the setter can replace it; until then it is empty, which selects
// the message box.
std::function<void(const QString&)>& Sink() {
    static std::function<void(const QString&)> sink;
    return sink;
}

std::function<QString()>& CaptionSource() {
    static std::function<QString()> source;
    return source;
}
}  // namespace

void SetErrorMessageSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }

void ShowErrorMessage(const QString& text) {
    if (Sink()) {
        Sink()(text);
        return;
    }
    // exec runs its own event loop and returns once the box is closed, so the caller waits here.
    QMessageBox box(QMessageBox::Warning, ErrorMessageCaption(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Гаразд"));
    box.exec();
}

void SetErrorCaptionSource(std::function<QString()> source) { CaptionSource() = std::move(source); }

QString ErrorMessageCaption() {
    // An empty caption from the source falls through to the program's name.
    if (CaptionSource())
        if (const QString caption = CaptionSource()(); !caption.isEmpty()) return caption;
    return QStringLiteral("Тервалан");
}

TervalanApplication::TervalanApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(QStringLiteral("Fusion"));
    QPalette light(QColor(0xEF, 0xEF, 0xEF), QColor(0xF6, 0xF6, 0xF6));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::AlternateBase, QColor(0xF3, 0xF8, 0xF3));
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    light.setColor(QPalette::ToolTipText, Qt::black);
    // The accent: a darker shade of the heading's green, legible under white text.
    light.setColor(QPalette::Highlight, QColor(0x2E, 0x7D, 0x32));
    light.setColor(QPalette::HighlightedText, Qt::white);
    light.setColor(QPalette::Link, QColor(0x1B, 0x5E, 0x20));
    // setColor without a group writes every group, so the greys for disabled text must come after
    // the general colours or they would be overwritten.
    light.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    light.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    light.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    setPalette(light);
}

bool TervalanApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when the handler throws: the error is shown and the event is reported as not
    // handled.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
