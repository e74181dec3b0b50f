// The main window's layout: every page fits its controls at the window's least size and at a large one,
// the window fits small screens, and its size, place and splitter come back at the next start.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "pages/page_inputs.h"
#include "pages/page_modules.h"
#include "shell/main_window.h"
#include "shell/page_host.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

namespace {
// The controls a student reads or uses: fields, lists, buttons, grids, boxes and labels with text.
QList<QWidget*> Controls(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page)) continue;
        // The parts of a composite control (a list's field, a grid's viewport) go with it.
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        if ((label && !label->text().isEmpty()) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractScrollArea*>(w))
            controls << w;
    }
    return controls;
}
}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        SetErrorMessageSink([this](const QString& text) { messages << text; });
        RegisterPageModules();
    }

    void everyControlShowsWholeAtTheLeastAndALargeSize() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int topic = 0; topic < 7; ++topic) Guarded([&] { ShowPage(topic); });  // every page made
        for (const QSize size : {QSize(1, 1), QSize(1600, 1000)}) {
            window.resize(size);
            for (int topic = 0; topic < 7; ++topic) {
                Guarded([&] { ShowPage(topic); });
                QCoreApplication::processEvents();
                const QString where = QStringLiteral("topic %1 at %2×%3").arg(topic + 1).arg(window.width()).arg(window.height());
                // At the least size the page needs no scrolling.
                QVERIFY2(!window.PageScroll->verticalScrollBar()->isVisible(), qPrintable(where));
                QVERIFY2(!window.PageScroll->horizontalScrollBar()->isVisible(), qPrintable(where));
                QWidget* page = CurrentPage;
                const QRect area = window.PageScroll->viewport()->rect();
                QList<QRect> taken;
                for (QWidget* control : Controls(page)) {
                    const QString which = where + ": " + control->objectName() + " " + control->metaObject()->className();
                    const QRect rect(control->mapTo(window.PageScroll->viewport(), QPoint()), control->size());
                    QVERIFY2(area.contains(rect), qPrintable(which));
                    if (!qobject_cast<QAbstractScrollArea*>(control)) {  // grids and boxes scroll
                        QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(which));
                        QVERIFY2(control->height() >= control->minimumSizeHint().height(), qPrintable(which));
                    }
                    if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap())
                        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(which));  // not cut off
                    for (const QRect& other : taken) QVERIFY2(!rect.intersects(other), qPrintable(which));
                    if (!qobject_cast<QAbstractScrollArea*>(control) && !qobject_cast<QLabel*>(control)) taken << rect;
                }
            }
        }
        QVERIFY(messages.isEmpty());
    }

    // 1366 × 768 at 100 %, and 1280 × 800 at 150 % (853 × 533 device-independent pixels), with room for a
    // title bar and a panel.
    void fitsSmallScreens() {
        MainWindow window;
        window.show();
        for (int topic = 0; topic < 7; ++topic) Guarded([&] { ShowPage(topic); });
        QCoreApplication::processEvents();
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(least.width() <= 853 && least.height() <= 470,
                 qPrintable(QStringLiteral("%1×%2").arg(least.width()).arg(least.height())));
        QVERIFY(window.width() <= 1366 && window.height() <= 700);
    }

    // The first start on 1366 × 768 at 100 % and on 1280 × 800 at 150 % and 200 % (each less a desktop panel
    // of 28 device pixels): the window and its title bar fit the area, the window can take that size (its
    // least size is no larger), and the side panel is either whole or folded away, never cut.
    void firstStartFitsTheScreenAtEveryScale() {
        struct Screen {
            QSize available;
            double scale;
        };
        for (const Screen screen : {Screen{{1366, 740}, 1}, Screen{{1280, 772}, 1.5}, Screen{{1280, 772}, 2}}) {
            const QSize area(static_cast<int>(screen.available.width() / screen.scale),
                             static_cast<int>(screen.available.height() / screen.scale));
            const QSize size = FirstStartSize(screen.available, screen.scale);
            const QString where = QStringLiteral("%1×%2 at %3: %4×%5")
                                      .arg(screen.available.width()).arg(screen.available.height()).arg(screen.scale)
                                      .arg(size.width()).arg(size.height());
            QVERIFY2(size.width() + 8 <= area.width() && size.height() + 30 <= area.height(), qPrintable(where));
            if (screen.scale == 1) QCOMPARE(size, QSize(1180, 680));  // room enough: the preferred size
            MainWindow window;
            window.FitScreenArea(area);
            window.show();
            for (int topic = 0; topic < 7; ++topic) Guarded([&] { ShowPage(topic); });
            window.resize(size);
            for (int topic = 0; topic < 7; ++topic) {
                Guarded([&] { ShowPage(topic); });
                QCoreApplication::processEvents();
                const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
                QVERIFY2(least.width() <= size.width() && least.height() <= size.height(),
                         qPrintable(where + QStringLiteral(", topic %1 needs %2×%3").arg(topic + 1).arg(least.width()).arg(least.height())));
                QCOMPARE(window.size(), size);
                // Folded, the panel is a pixel's strip beside the splitter's handle.
                if (window.Side->isVisible() && window.Side->width() > 1)
                    QVERIFY2(window.Side->width() >= window.Side->minimumSizeHint().width(),
                             qPrintable(where + QStringLiteral(", topic %1: the side panel %2 wide, needs %3")
                                                    .arg(topic + 1).arg(window.Side->width()).arg(window.Side->minimumSizeHint().width())));
            }
        }
        QVERIFY(messages.isEmpty());
    }

    void sizeAndSplitterComeBackAtTheNextStart() {
        QTemporaryDir folder;
        KeepInputsInFile(folder.filePath("kept.ini"));
        QByteArray splitter;
        {
            MainWindow window;
            window.show();
            window.resize(900, 620);
            window.Side->show();
            window.Splitter->setSizes({600, 300});
            splitter = window.Splitter->saveState();
            window.close();
        }
        MainWindow again;
        QCOMPARE(again.size(), QSize(900, 620));
        QCOMPARE(again.Splitter->saveState(), splitter);
        StopKeepingInputs();
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "tst_window_layout.moc"
