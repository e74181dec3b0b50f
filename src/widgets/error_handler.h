// The default error handler: an error that leaves an event handler is shown in a message box with its
// text and the program goes on. Every handler of ours runs inside Guarded, so no exception crosses Qt's
// event loop; TervalanApplication catches anything that slips past as a last resort.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <new>

#include "platform/Errors.h"

// Shows an error's text in the program's message box (or hands it to the sink tests installed): a warning
// under the caption ErrorMessageCaption gives.
void ShowErrorMessage(const QString& text);

// The message box's caption: what the caption source gives (the host: the title of the page shown, its
// topic), or the program's name when it gives nothing or none is set.
QString ErrorMessageCaption();
void SetErrorCaptionSource(std::function<QString()> source);

// Replaces the message box, for tests; an empty function restores it.
void SetErrorMessageSink(std::function<void(const QString&)> sink);

// Runs an event handler's body; an error it raises is shown and the program goes on.
template <typename Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const Error& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        ShowErrorMessage(QString::fromStdString(ErrorText(ErrorKind::OutOfMemory)));
    } catch (...) {  // the library's own texts are English and say nothing to a student
        ShowErrorMessage(QString::fromStdString(ErrorText(ErrorKind::Unknown)));
    }
}

// The application with the program's look: the Fusion style in a light palette whatever the desktop's
// theme, the green accent for selections and focus, and one font for every window.
class TervalanApplication : public QApplication {
public:
    TervalanApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
