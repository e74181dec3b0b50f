// The keyboard and the output box: Enter in a field and Ctrl+Enter anywhere on a page run it (a grid
// cell being edited counts), Esc stops a run, Ctrl+L clears the box, Ctrl+1 … Ctrl+7 and Ctrl+Tab /
// Ctrl+Shift+Tab change topic; the box's menu copies the whole output and saves it as UTF-8.
#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolButton>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "PageTestSupport.h"
#include "pages/linear_systems_page.h"
#include "pages/page_modules.h"
#include "pages/parameter_group.h"
#include "pages/quadrature_page.h"
#include "platform/NumberText.h"
#include "shell/main_window.h"
#include "shell/page_host.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"
#include "widgets/output_box.h"

namespace {

// Focus, and with it key delivery through QApplication::focusWidget(), depends on the window being
// active, so tests that send keys call this first. A failed QVERIFY here records the failure but
// returns only from this helper; the calling test carries on.
void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Compares object names, not the visible text, and looks only at the menu's own actions, not
// inside submenus. Returns null when nothing matches, so callers can use it to test for presence.
QAction* MenuAction(const QMenu* menu, const char* name) {
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

}  // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so the messages
// list checked at the end of a row holds only what that row caused. The list is handed over once
// in initTestCase() and then only cleared, never replaced.
class KeyboardTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    // Runs once before the first test, so the page modules are registered before any test creates
    // a page through PageClasses() and PageRegistry.
    void initTestCase() {
        CollectMessages(messages);
        RegisterPageModules();
    }

    void init() { messages.clear(); }
    // The askers installed by the save and print tests capture local variables by reference.
    // Resetting them here, which QtTest does even after a test returned early on a failure, keeps
    // a later test from calling into variables that no longer exist.
    void cleanup() {
        output_box::SetSaveFileNameAsker({});
        output_box::SetPrinterAsker({});
    }

    void enterInAFieldRuns_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("formula") << "formulaEdit";
        QTest::newRow("A") << "aEdit";
        QTest::newRow("B") << "bEdit";
        QTest::newRow("method list") << "methodList";
    }
    // The output of a click on the run button is the reference; each key that should run the page
    // must then reproduce exactly the same text.
    void enterInAFieldRuns() {
        QFETCH(QString, field);
        QuadraturePage page;
        ShowActive(&page);
        page.formulaEdit->setText("x*x");
        page.aEdit->setText("0");
        page.bEdit->setText("3");
        page.methodList->setCurrentIndex(0);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // QTRY_VERIFY keeps the event loop turning until the run is over; reading the box earlier
        // could give an empty or partial text.
        QTRY_VERIFY(!page.Running());
        const QString clicked = page.outputBox->toPlainText();
        QVERIFY(!clicked.isEmpty());
        // A run adds to what the box already holds, so the box is emptied before the next run to
        // make the texts comparable.
        page.outputBox->clear();

        auto* widget = page.findChild<QWidget*>(field);
        QVERIFY(widget);
        widget->setFocus();
        // The key goes to the widget that really has the focus after setFocus(), which is a
        // different one when the named widget passes its focus on through a focus proxy.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!page.Running());
        QCOMPARE(page.outputBox->toPlainText(), clicked);
        QVERIFY(messages.isEmpty());

        // The keypad's Enter too; Ctrl+Enter from the output box itself.
        page.outputBox->clear();
        widget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(!page.Running());
        QCOMPARE(page.outputBox->toPlainText(), clicked);
        // The earlier text must stay and the result must start on a new line after it, which shows
        // that a run appends instead of replacing.
        page.outputBox->setPlainText("typed");
        page.outputBox->setFocus();
        QTest::keyClick(page.outputBox, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!page.Running());
        QCOMPARE(page.outputBox->toPlainText(), "typed\n" + clicked);
        QCOMPARE(QApplication::focusWidget(), page.outputBox);  // the focus returns where it was
    }

    // Two places where Enter must not run the page: on the Clear button, where it must not empty
    // the box either, and in the output box.
    void enterOnAButtonOrInTheBoxDoesNotRun() {
        QuadraturePage page;
        ShowActive(&page);
        page.outputBox->setPlainText("kept");
        page.clearButton->setFocus();
        QTest::keyClick(page.clearButton, Qt::Key_Return);
        page.outputBox->setFocus();
        page.outputBox->moveCursor(QTextCursor::End);
        QTest::keyClick(page.outputBox, Qt::Key_Return);
        // Gives a wrongly started run time to show itself. Without the wait the checks below could
        // pass before any queued event was handled.
        QTest::qWait(50);
        QVERIFY(!page.Running());
        QCOMPARE(page.outputBox->toPlainText(), "kept");  // the box is read-only: not even a new line
    }

    // Ctrl+Enter while a cell is being edited runs with what was typed; Enter there only commits it.
    void ctrlEnterInAGridCellRunsWithItsText() {
        LinearSystemsPage page;
        ShowActive(&page);
        // The first run works on the grid's initial cells and serves as the text that the edited
        // grid must differ from.
        page.methodList->setCurrentIndex(0);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QTRY_VERIFY(!page.Running());
        const QString before = page.outputBox->toPlainText();
        QVERIFY(!before.isEmpty());
        page.outputBox->clear();

        Type(page.matrixGrid, 1, 1, "7");  // ends with Enter
        QVERIFY(page.outputBox->toPlainText().isEmpty());

        // Model, item and current cell take row then column, while Cell() below takes column then
        // row: (2, 1) here and Cell(1, 2) later are the same cell.
        const QModelIndex cell = page.matrixGrid->model()->index(2, 1);
        page.matrixGrid->setCurrentCell(2, 1);
        page.matrixGrid->editItem(page.matrixGrid->item(2, 1));
        // While a cell is being edited the view gives its editor for that index. A null result
        // means editing did not start, and the test stops there.
        auto* editor = qobject_cast<QLineEdit*>(page.matrixGrid->indexWidget(cell));
        QVERIFY(editor);
        // The typed 5 must replace the old cell text; without the selection it would be joined to
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, "5");
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!page.Running());
        // The editor's text must have been committed to the grid, although no plain Enter was
        // pressed.
        QCOMPARE(page.matrixGrid->Cell(1, 2), QStringLiteral("5"));
        const QString typed = page.outputBox->toPlainText();
        QVERIFY(!typed.isEmpty());
        QVERIFY(typed != before);
        QVERIFY(page.matrixGrid->hasFocus());

        // Differing from the first output is not enough, since the 7 entered earlier could cause
        // that alone. A second run by the button, with the 5 certainly in the grid, must give the
        // same text, which proves that Ctrl+Enter used the 5 as well.
        page.outputBox->clear();
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QTRY_VERIFY(!page.Running());
        QCOMPARE(page.outputBox->toPlainText(), typed);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(" | ")));
    }

    void escapeStopsALongRun() {
        QuadraturePage page;
        ShowActive(&page);
        // The term multiplied by 0 only adds work to each evaluation. At about a microsecond each,
        // 10^8 cells are some 100 seconds of work on one thread, far beyond the 5 seconds allowed
        // below, so the run cannot pass the test by simply finishing.
        page.formulaEdit->setText("x*x+0*fac(170)");  // 10^8 cells of a formula of about a microsecond
        page.aEdit->setText("-10000");
        page.bEdit->setText("10000");
        page.methodList->setCurrentIndex(0);
        page.bEdit->setFocus();
        QTest::keyClick(page.bEdit, Qt::Key_Return);
        // Checked without waiting: the key press has to return while the run is still going, or
        // Esc could not be delivered.
        QVERIFY(page.Running());
        // Sent to whatever holds the focus now, as starting a run may have moved it away from the
        // field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!page.Running(), 5000);
        // The cancel text must be the whole content of the box, with no partial result before it,
        // and no message is reported for a cancelled run.
        QCOMPARE(page.outputBox->toPlainText(), QString::fromStdString(ErrorText(ErrorKind::Cancelled)));
        QVERIFY(messages.isEmpty());
    }

    void ctrlLClearsTheBox() {
        QuadraturePage page;
        ShowActive(&page);
        // A plain field, the read-only box and a list each handle keys in their own way, so the
        // shortcut is tried from each. The box is filled again on every pass because the previous
        // one emptied it.
        for (QWidget* from : std::initializer_list<QWidget*>{page.aEdit, page.outputBox, page.methodList}) {
            page.outputBox->setPlainText("line 1\nline 2");
            from->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
            QVERIFY2(page.outputBox->toPlainText().isEmpty(), qPrintable(from->objectName()));
        }
    }

    // Topics are counted from 0 here and from 1 on the keyboard and in failure texts: topic 2 is
    // reached with Ctrl+3.
    void topicKeys() {
        auto window = std::make_unique<MainWindow>();
        ShowActive(window.get());
        // Falls back to the window itself when no widget has the focus, since keyClick needs a
        // target.
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window.get(), key, modifiers);
        };
        // The tab bar, the current page, its registered name and its visibility must all agree.
        // CurrentPage is tested for null before it is used.
        const auto shows = [&](int topic) {
            return window->TopicTabs->currentIndex() == topic && CurrentPage &&
                   CurrentPage->objectName() == QString::fromStdString(PageRegistry[topic]) && CurrentPage->isVisible();
        };
        // Visits each of the seven topics once, in jumps rather than in sequence, and ends on 4,
        // where the next loop starts. The digit key codes are consecutive, so adding the topic to
        // Key_1 gives its key.
        for (int topic : {2, 0, 6, 1, 5, 3, 4}) {
            press(Qt::Key(Qt::Key_1 + topic), Qt::ControlModifier);
            QVERIFY2(shows(topic), qPrintable(QString::number(topic + 1)));
        }
        // From topic 5 round the end both ways, also with the focus inside a page's grid.
        for (int topic : {4, 5, 6, 0}) {
            // The check comes before the key press, so the loop confirms 4, 5, 6, 0 and leaves the
            // window on topic 1, which is verified after it. The step from 6 to 0 is the wrap.
            QVERIFY2(shows(topic), qPrintable(QString::number(topic + 1)));
            press(Qt::Key_Tab, Qt::ControlModifier);
        }
        // Topic 1 is current now, so the cast must succeed; the grid is then used to check that it
        // does not keep Ctrl+Tab for moving between cells.
        auto* linear = qobject_cast<LinearSystemsPage*>(CurrentPage.data());
        QVERIFY(linear && shows(1));
        linear->matrixGrid->setFocus();
        press(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(shows(2));
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(shows(1));
        linear->matrixGrid->setFocus();
        // Qt may report Shift+Tab as Key_Backtab or as Key_Tab with Shift, so both forms are
        // tried. From topic 0 the last press must wrap back to 6.
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(shows(0));
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(shows(6));
        QVERIFY(messages.isEmpty());
        // The pages are closed while the window still exists; it is destroyed when the function
        // returns.
        ClosePages();
    }

    // In the window Tab goes through the page's controls, then the side panel, and round to the first field:
    // every stop is a control on screen, and the side panel never comes before the page.
    void tabGoesThroughThePageThenTheSidePanel() {
        auto window = std::make_unique<MainWindow>();
        ShowActive(window.get());
        for (int topic : {3, 1, 6}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + topic), Qt::ControlModifier);
            // Switching topic must already put the focus inside the new page; that widget is both
            // the start and the end of the Tab round.
            QWidget* const first = QApplication::focusWidget();
            QVERIFY(first && CurrentPage && CurrentPage->isAncestorOf(first));
            QVERIFY(window->Side->isVisible());
            QList<QWidget*> stops{first};
            // The limit ends the loop if Tab gets caught in a cycle that never returns to the
            // first widget; the comparison after the loop then fails instead of the test hanging.
            while (stops.size() < 400) {
                QTest::keyClick(stops.back(), Qt::Key_Tab);
                QWidget* next = QApplication::focusWidget();
                if (!next || next == first) break;
                stops << next;
            }
            QCOMPARE(QApplication::focusWidget(), first);
            // lastOfPage is overwritten by each later page stop, firstOfSide keeps its first
            // value, and -1 means none seen. With page stops 0 to 9 and side stops from 10 the
            // values are 9 and 10, which passes; a side stop at 4 would fail.
            int lastOfPage = -1, firstOfSide = -1;
            for (int i = 0; i < stops.size(); ++i) {
                QWidget* stop = stops[i];
                const QString name = stop->metaObject()->className() + QStringLiteral(" ") + stop->objectName();
                // isVisible() stays true for a widget scrolled or clipped out of sight, so the
                // visible region is checked too.
                QVERIFY2(stop->isVisible() && !stop->visibleRegion().isEmpty(), qPrintable(name));
                QVERIFY2(stop != window->TopicTabs, qPrintable(name));  // its styled tabs draw no focus
                if (CurrentPage->isAncestorOf(stop)) lastOfPage = i;
                if (window->Side->isAncestorOf(stop) && firstOfSide < 0) firstOfSide = i;
            }
            QVERIFY2(firstOfSide < 0 || firstOfSide > lastOfPage, qPrintable(QString::number(topic)));
        }
        QVERIFY(messages.isEmpty());
        ClosePages();
    }

    // On every topic page Tab goes through the controls in reading order (top to bottom, a row left to
    // right), with the parameters group closed and open, and reaches every field, list, grid and box.
    // Each page's first field takes the focus when the page is shown (typing and Enter work at once), and the
    // output box shows only what the program wrote: keys change nothing in it, while it can be selected.
    void firstFieldTakesTheFocusAndTheBoxIsReadOnly_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("first");
        // Indexed by topic, so the entries must stay in the order of PageRegistry.
        const char* const firsts[] = {"formulaEdit", "variableCountEdit", "pointCountEdit", "formulaEdit", "pointCountEdit", "variableCountEdit", "formulaEdit"};
        for (int topic = 0; topic < 7; ++topic) QTest::addRow("topic %d", topic + 1) << topic << firsts[topic];
    }
    void firstFieldTakesTheFocusAndTheBoxIsReadOnly() {
        QFETCH(int, topic);
        QFETCH(QString, first);
        std::unique_ptr<Page> page(PageClasses().Create(PageRegistry[topic]));
        ShowActive(page.get());
        page->FocusFirstField();
        QVERIFY(QApplication::focusWidget());
        // Compared by object name, because the pages are created through the registry and handled
        // only as Page.
        QCOMPARE(QApplication::focusWidget()->objectName(), first);

        auto* box = page->findChild<QPlainTextEdit*>("outputBox");
        QVERIFY(box);
        box->setPlainText(QStringLiteral("рядок програми"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), QStringLiteral("рядок програми"));
        // Read-only must not mean unselectable. The text is a single line, as selectedText() would
        // return a paragraph separator in place of a line break.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("рядок програми"));
    }

    void tabGoesInReadingOrder_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<bool>("parametersOpen");
        for (int topic = 0; topic < 7; ++topic)
            for (bool open : {false, true})
                QTest::addRow("topic %d%s", topic + 1, open ? ", parameters open" : "") << topic << open;
    }
    // Walks the focus chain without pressing keys and compares positions of neighbours, then looks
    // the other way for inputs that the chain missed.
    void tabGoesInReadingOrder() {
        QFETCH(int, topic);
        QFETCH(bool, parametersOpen);
        std::unique_ptr<Page> page(PageClasses().Create(PageRegistry[topic]));
        ShowActive(page.get());
        if (auto* toggle = page->findChild<QAbstractButton*>("ParametersToggle")) {
            // A method that has parameters, so the group shows fields when open.
            if (auto* list = page->findChild<QComboBox*>("methodList")) list->setCurrentIndex(list->count() - 1);
            toggle->setChecked(parametersOpen);
        } else if (parametersOpen) {
            // Without a toggle, the open row would only repeat what the closed row already checks.
            QSKIP("no parameters on this page");
        }
        // Tells whether Tab should stop at a widget. Widgets that pass their focus to a proxy are
        // left out, and so are those whose grandparent is an item view: they sit on its viewport,
        // inside the grid or list, and are not controls of the page.
        const auto stop = [&](QWidget* w) {
            return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                   !qobject_cast<QAbstractItemView*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        };
        QList<QWidget*> chain;
        // The focus chain is a ring, so the walk is complete when it comes back to the page; the
        // size limit is a guard against a ring that does not.
        for (QWidget* w = page->nextInFocusChain(); w != page.get() && chain.size() < 500; w = w->nextInFocusChain())
            if (stop(w)) chain << w;
        QVERIFY(!chain.isEmpty());
        const auto name = [](QWidget* w) {
            return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
        };
        // A row: tops within this many pixels (a button stands a little higher than the field beside it).
        constexpr int kRowSlack = 12;
        for (qsizetype i = 1; i < chain.size(); ++i) {
            // Positions are mapped to the page, because widgets in different containers have
            // coordinates that cannot be compared directly.
            const QPoint a = chain[i - 1]->mapTo(page.get(), QPoint(0, 0));
            const QPoint b = chain[i]->mapTo(page.get(), QPoint(0, 0));
            // With the previous widget at y=100, one at y=113 counts as below whatever its x. One
            // at y=108 belongs to the same row and must lie further right; at y=112 with a smaller
            // x it fails.
            const bool below = b.y() > a.y() + kRowSlack;
            const bool rightInRow = std::abs(b.y() - a.y()) <= kRowSlack && b.x() > a.x();
            QVERIFY2(below || rightInRow, qPrintable(name(chain[i - 1]) + " before " + name(chain[i])));
        }
        // Position checks alone would not notice a control that is absent from the chain, so each
        // input that qualifies as a stop is looked up in it.
        for (QWidget* w : page->findChildren<QWidget*>()) {
            const bool input = (qobject_cast<QLineEdit*>(w) && !w->focusProxy()) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w);
            if (input && stop(w) && !chain.contains(w)) QFAIL(qPrintable(name(w) + " is not reached"));
        }
    }

    // Inside a grid Tab goes from cell to cell over the headers, and after the last cell on to the next control.
    void tabThroughAGridAndOut() {
        LinearSystemsPage page;
        ShowActive(&page);
        StringGrid* grid = page.matrixGrid;
        // Starting on the corner header makes the first Tab land on 1,1, so the loop below records
        // the first body cell as well.
        grid->setCurrentCell(0, 0);  // a header cell
        grid->setFocus();
        QStringList visited;
        int bodyCells = 0;
        // Row 0 and column 0 are headers. Hidden rows and columns are not counted, as Tab must
        // skip them; each true condition adds 1.
        for (int r = 1; r < grid->RowCount(); ++r)
            for (int c = 1; c < grid->ColCount(); ++c) bodyCells += !grid->isRowHidden(r) && !grid->isColumnHidden(c);
        QVERIFY(bodyCells > 1);
        // One visit more than the number of cells is allowed, so a grid that never lets the focus
        // go ends the loop with a count that fails the comparison below.
        while (grid->hasFocus() && visited.size() <= bodyCells) {
            QTest::keyClick(grid, Qt::Key_Tab);
            // The Tab that leaves the grid is not recorded, as no cell was reached by it.
            if (grid->hasFocus()) visited << QStringLiteral("%1,%2").arg(grid->currentRow()).arg(grid->currentColumn());
        }
        QCOMPARE(visited.size(), bodyCells);
        QCOMPARE(visited.first(), QStringLiteral("1,1"));
        // As many distinct entries as cells, together with the equal count above, means that none
        // was visited twice.
        QCOMPARE(QSet<QString>(visited.begin(), visited.end()).size(), bodyCells);
        for (const QString& cell : visited) QVERIFY2(!cell.startsWith("0,") && !cell.endsWith(",0"), qPrintable(cell));
        QCOMPARE(QApplication::focusWidget(), page.outputBox);

        // Back: Shift+Tab enters at the last cell and leaves before the first.
        QTest::keyClick(page.outputBox, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(grid->hasFocus());
        QCOMPARE(QStringLiteral("%1,%2").arg(grid->currentRow()).arg(grid->currentColumn()), visited.last());
        // From the last cell to the first takes one step less than there are cells: 11 presses for
        // 12 cells. The next press must leave the grid.
        for (int i = 1; i < bodyCells; ++i) QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QStringLiteral("%1,%2").arg(grid->currentRow()).arg(grid->currentColumn()), visited.first());
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!grid->hasFocus());
    }

    void menuCopiesTheWholeOutput() {
        QuadraturePage page;
        ShowActive(&page);
        const QString text = QStringLiteral("Перший рядок\n  S=333.333333333333\nостанній");
        page.outputBox->setPlainText(text);
        QTextCursor part = page.outputBox->textCursor();
        // Selects just the characters 2 to 5, so the clipboard check shows that the copy takes the
        // whole text and not the selection.
        part.setPosition(2);
        part.setPosition(5, QTextCursor::KeepAnchor);
        page.outputBox->setTextCursor(part);
        // The caller owns the returned menu, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(output_box::CreateMenu(page.outputBox));
        for (const char* standard : {"edit-copy", "select-all"}) QVERIFY2(MenuAction(menu.get(), standard), standard);
        QAction* copyAll = MenuAction(menu.get(), "actCopyAll");
        QVERIFY(copyAll && copyAll->isEnabled());
        copyAll->trigger();
        QCOMPARE(QApplication::clipboard()->text(), text);

        page.outputBox->clear();
        // A new menu is built after clearing, and its actions must be disabled for the empty box.
        menu.reset(output_box::CreateMenu(page.outputBox));
        QVERIFY(!MenuAction(menu.get(), "actCopyAll")->isEnabled());
        QVERIFY(!MenuAction(menu.get(), "actSaveOutput")->isEnabled());
    }

    void menuSavesTheOutputAsUtf8() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QuadraturePage page;
        const QString text = QStringLiteral("Функція f=x*x\n  видає таке значення інтеграла S=9");
        page.outputBox->setPlainText(text);

        QString answer;
        int asked = 0;
        // The asker stands in for the file dialog. It reads answer by reference, so each save
        // below uses the value set just before it, and asked counts the calls.
        output_box::SetSaveFileNameAsker([&](QWidget*, const QString&, const QString&, const QString&) {
            ++asked;
            return answer;
        });
        const auto save = [&] {
            std::unique_ptr<QMenu> menu(output_box::CreateMenu(page.outputBox));
            MenuAction(menu.get(), "actSaveOutput")->trigger();
        };

        answer = folder.filePath("вивід.txt");
        save();
        QFile saved(answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the bytes are compared exactly: UTF-8, and one
        // line break added after the output.
        QCOMPARE(saved.readAll(), (text + "\n").toUtf8());
        saved.close();

        // Cancelled: nothing written. A folder that is not there: the error is shown, nothing written.
        answer.clear();
        save();
        answer = folder.filePath("немає/вивід.txt");
        save();
        // The name was asked for in all three saves, also in those that wrote nothing.
        QCOMPARE(asked, 3);
        QVERIFY(!QFile::exists(answer));
        // Exactly one message in total: neither the successful save nor the cancelled one may
        // report anything.
        QCOMPARE(messages, QStringList{QString::fromStdString(ErrorText(ErrorKind::FileNotWritten, answer.toStdString()))});
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"вивід.txt"});
    }

    // "Друкувати…" to a PDF file; cancelled, nothing is printed.
    void menuPrintsTheOutputToPdf() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QuadraturePage page;
        page.outputBox->setPlainText(QStringLiteral("Функція f=x*x\n  видає таке значення інтеграла S=9"));
        const QString pdf = folder.filePath("вивід.pdf");
        bool accept = false;
        // The PDF name is set on the printer even when the answer is a refusal, so the file being
        // absent after the first call shows that nothing was printed, not that it went elsewhere.
        output_box::SetPrinterAsker([&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return accept;
        });
        const auto print = [&] {
            std::unique_ptr<QMenu> menu(output_box::CreateMenu(page.outputBox));
            MenuAction(menu.get(), "actPrintOutput")->trigger();
        };
        print();
        QVERIFY(!QFile::exists(pdf));
        accept = true;
        print();
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // PDF files start with these bytes; the rest of the content is not compared.
        QVERIFY(printed.readAll().startsWith("%PDF"));
        QVERIFY(messages.isEmpty());
    }

    // The printed report: the page's title, its inputs as set (the open parameters too, the unused ones
    // left out), the grid's cells, then the whole output.
    void reportHoldsTheInputsAndTheOutput() {
        QuadraturePage integral;
        integral.bEdit->setText("pi");
        integral.methodList->setCurrentIndex(5);  // Simpson: ε and the bound of passes, no step
        integral.Parameters->Toggle->click();
        integral.outputBox->setPlainText(QStringLiteral("Метод Сімпсона\n  видає таке значення інтеграла S=9"));
        // The report is made from the box alone and includes inputs of the page it belongs to. The
        // page is not shown here, so inputs must be collected without it being on screen.
        const QStringList lines = output_box::PageReport(integral.outputBox).split('\n');
        QCOMPARE(lines.mid(0, 7), QStringList({"Обчислення визначених інтегралів", "", "Функція f= x*x",
                                               "Метод Сімпсона", "Початок A= 0", "Кінець B= pi", "Точність ε 0.0002"}));
        QVERIFY(lines.at(7).startsWith(QStringLiteral("Найбільша кількість")));
        QCOMPARE(lines.mid(8), QStringList({"", "Метод Сімпсона", "  видає таке значення інтеграла S=9"}));

        LinearSystemsPage linear;
        linear.outputBox->setPlainText("x1=1 x2=1 x3=1");
        const QString report = output_box::PageReport(linear.outputBox);
        QVERIFY(report.contains(QStringLiteral("Кількість змінних: 3\nКількість рівнянь: 3\nМетод: Крамера\n")));
        // The line breaks on both sides make this match a whole row, with cells separated by tabs.
        // The values fit the output text: 10·1 + 1·1 + 1·1 = 12.
        QVERIFY(report.contains(QStringLiteral("\n1\t10\t1\t1\t12\n")));
        QVERIFY(report.endsWith("\nx1=1 x2=1 x3=1"));
    }
};

// Creates the application object and runs the private slots in the order they are declared. The
// .moc file is included because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
