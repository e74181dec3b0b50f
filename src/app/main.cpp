// Тервалан: start-up. Page modules register first, then the application, the main window (disabled
// until shown) and the hidden about box; the event loop runs until the main window is closed. Closing
// stops every page's run and saves what was typed on the pages for the next start.
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "pages/page_inputs.h"
#include "pages/page_modules.h"
#include "platform/NumberText.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/page_host.h"
#include "widgets/error_handler.h"

int main(int argc, char** argv) {
    RegisterPageModules();
    TervalanApplication application(argc, argv);
    // The settings file's place: ~/.config/Tervalan/tervalan.conf on Linux.
    application.setOrganizationName(QStringLiteral("Tervalan"));
    application.setApplicationName(QStringLiteral("tervalan"));
    application.setApplicationDisplayName(QStringLiteral("Тервалан"));
    // The menu entry and the icon the package installs: the desktop shows them for the window too.
    application.setDesktopFileName(QStringLiteral("org.tervalan.Tervalan"));
    application.setWindowIcon(QIcon::fromTheme(QStringLiteral("tervalan")));
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    SetNumberStyle(NumberStyle::Window);  // 3,34·10⁻⁵: the window writes powers of ten for reading
    KeepInputsInProgramSettings();
    // Qt's own texts (a field's context menu, the standard buttons) in Ukrainian, whatever the locale.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Ukrainian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTexts);

    MainWindow window;
    AboutBox aboutBox(&window);
    TheAboutBox = &aboutBox;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { ClosePages(); });
    window.show();
    return application.exec();
}
