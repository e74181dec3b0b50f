// Тервалан: start-up. Page modules register first, then the application, the main window (disabled
// until shown) and the hidden about box; the event loop runs until the main window is closed.
#include <QLocale>

#include "pages/PageModules.h"
#include "platform/NumberText.h"
#include "shell/ErrorHandler.h"
#include "shell/ufAbout.h"
#include "shell/ufMain.h"
#include "shell/ufTools.h"

int main(int argc, char** argv) {
    RegisterPageModules();
    TervalanApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Тервалан"));
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    TfrmMain frmMain;
    TAboutBox aboutBox(&frmMain);
    AboutBox = &aboutBox;
    frmMain.show();
    return application.exec();
}
