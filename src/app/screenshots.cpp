// Developer tool: pictures of the main window with each page shown, on any Qt platform (offscreen too).
// Usage: tervalan-screenshots OUTDIR [PAGE[:ACTION] ...]   (ACTION "run" presses the page's "Виконати",
// "params" opens its "Параметри", "params-run" does both; "f=TEXT" types TEXT into the formula field;
// "run-graph" also shows the linear programming page's "Графічний метод"; "cell=COLUMN,ROW,TEXT" types TEXT into that cell of the page's first grid, then presses "Виконати"; PAGE
// "f=TEXT:run" types and runs; "set=NAME=TEXT" types TEXT into the field NAME; "m=N" chooses item N of the
// method list; "help" is the help window at its contents, "helpN" at topic N). TERVALAN_SHOT_SIZE=WxH, "min" or "max"
// sets the window's size (default: its first-start size; "max" is 1366×700, a maximised laptop window;
// "screen" the screen's area less a title bar); the screen's size and scale come from the offscreen
// platform's configuration, e.g. QT_QPA_PLATFORM=offscreen:configfile=FILE with {"screens": [{"width": 1280,
// "height": 800, "dpr": 2}]}, or from QT_SCALE_FACTOR;
// TERVALAN_SHOT_SIDE=N shows the side panel's tab N.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QScreen>

#include "pages/page_modules.h"
#include "platform/NumberText.h"
#include "shell/about_box.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/page_host.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

int main(int argc, char** argv) {
    RegisterPageModules();
    TervalanApplication application(argc, argv);
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    SetNumberStyle(NumberStyle::Window);  // 3,34·10⁻⁵: the window writes powers of ten for reading
    const QStringList args = application.arguments().mid(1);
    if (args.isEmpty()) return 2;
    const QDir out(args[0]);
    QStringList pages = args.mid(1);
    if (pages.isEmpty()) pages = {"0", "1", "2", "3", "4", "5", "6", "help", "help2"};
    QStringList messages;
    SetErrorMessageSink([&](const QString& text) { messages << text; });

    MainWindow window;
    AboutBox about(&window);
    TheAboutBox = &about;
    window.show();
    const QString size = qEnvironmentVariable("TERVALAN_SHOT_SIZE");
    const auto applySize = [&] {
        if (size == "min") {
            for (int i = 0; i < 2; ++i) {  // the least size the layout allows, once it has taken the page in
                QCoreApplication::processEvents();
                window.resize(1, 1);
            }
        } else if (size == "max") {
            window.resize(1366, 700);
        } else if (size == "screen") {  // maximised on the screen: its whole area less a title bar
            if (const QScreen* screen = window.screen()) window.resize(screen->availableGeometry().size() - QSize(0, 30));
        } else if (const QStringList wh = size.split('x'); wh.size() == 2) {
            window.resize(wh[0].toInt(), wh[1].toInt());
        }
        QCoreApplication::processEvents();
    };
    for (const QString& request : pages) {
        const QStringList parts = request.split(':');
        if (parts[0].startsWith("help")) {
            HelpWindow* help = ShowHelpWindow(&window, parts[0].mid(4).toInt());
            QCoreApplication::processEvents();
            help->grab().save(out.filePath(parts[0] + ".png"));
            continue;
        }
        const int number = parts[0].toInt();
        Guarded([&] { ShowPage(number); });
        if (number < 7) {
            const QSignalBlocker quiet(window.TopicTabs);
            window.TopicTabs->setCurrentIndex(number);
        }
        // "set=NAME=TEXT": TEXT into the page's field NAME (its objectName), then the rest of the request.
        for (const QString& part : parts.mid(1)) {
            if (!part.startsWith("set=") || !CurrentPage) continue;
            const QStringList field = part.mid(4).split('=');
            if (auto* edit = CurrentPage->findChild<QLineEdit*>(field.value(0))) edit->setText(field.mid(1).join('='));
        }
        // "m=N": item N of the page's method list.
        for (const QString& part : parts.mid(1)) {
            if (!part.startsWith("m=") || !CurrentPage) continue;
            if (auto* list = CurrentPage->findChild<QComboBox*>("methodList")) list->setCurrentIndex(part.mid(2).toInt());
        }
        if (parts.value(1).startsWith("f=") && CurrentPage) {
            if (auto* field = CurrentPage->findChild<QLineEdit*>("formulaEdit")) field->setText(parts[1].mid(2));
        }
        if (parts.value(1).startsWith("cell=") && CurrentPage) {
            const QStringList cell = parts[1].mid(5).split(',');
            if (auto* grid = CurrentPage->findChild<StringGrid*>(); grid && cell.size() == 3)
                grid->item(cell[1].toInt(), cell[0].toInt())->setText(cell[2]);
            for (auto* button : CurrentPage->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("Виконати")) button->click();
        }
        if (parts.value(1).startsWith("params") && CurrentPage) {
            if (auto* toggle = CurrentPage->findChild<QAbstractButton*>("ParametersToggle")) toggle->click();
        }
        if ((parts.value(1).endsWith("run") || parts.value(1).startsWith("run") || parts.last() == "run") && CurrentPage) {
            for (auto* button : CurrentPage->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("Виконати")) button->click();
        }
        if (parts.value(1).endsWith("graph") && CurrentPage) {  // the linear programming page's second tab
            if (auto* tabs = CurrentPage->findChild<QTabWidget*>("resultTabs")) tabs->setCurrentIndex(1);
        }
        applySize();
        if (const QString side = qEnvironmentVariable("TERVALAN_SHOT_SIDE"); !side.isEmpty()) {
            window.Side->setCurrentIndex(side.toInt());  // 0 "Графік", 1 "Кроки", 2 "Перевірки"
            QCoreApplication::processEvents();
        }
        const QString name = QStringLiteral("page-%1%2").arg(number).arg(parts.size() > 1 ? "-" + parts[1] : "");
        window.grab().save(out.filePath(name + ".png"));
        // The whole page as well: the window shows only what fits in it.
        if (CurrentPage) CurrentPage->grab().save(out.filePath(name + "-whole.png"));
    }
    for (const QString& message : messages) qInfo("message: %s", qPrintable(message));
    return 0;
}
