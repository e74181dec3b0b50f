// The linear programming page: the tables for typed counts keep what was typed, "Виконати" solves the problem
// of the cells (the help page's example to start with), "Очистити" empties the cells, a blank page does nothing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

#include "PageTestSupport.h"
#include "pages/linear_programming_page.h"
#include "platform/NumberText.h"
#include "widgets/error_handler.h"
#include "widgets/plot_view.h"
#include "widgets/string_grid.h"

class LineprogTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }
    void init() { messages.clear(); }

    void freshPageHoldsTheHelpExample() {
        LinearProgrammingPage page;
        QCOMPARE(page.variableCountEdit->text(), QStringLiteral("2"));
        QCOMPARE(page.constraintCountEdit->text(), QStringLiteral("3"));
        QCOMPARE(page.extremumList->currentText(), QStringLiteral("Максимум"));
        QCOMPARE(Row(page.constraintGrid, 0), QStringList({"a1", "a2", "знак", "b"}));
        QCOMPARE(Row(page.constraintGrid, 1), QStringList({"1", "2", "≤", "8"}));
        QCOMPARE(Row(page.constraintGrid, 3), QStringList({"1", "0", "≤", "3"}));
        QCOMPARE(Row(page.objectiveGrid, 0), QStringList({"C1", "C2"}));
        QCOMPARE(Row(page.objectiveGrid, 1), QStringList({"2", "3"}));
        QVERIFY(page.outputBox->toPlainText().isEmpty());
        QCOMPARE(page.resultTabs->tabText(0), QStringLiteral("Симплекс-метод"));
        QCOMPARE(page.resultTabs->tabText(1), QStringLiteral("Графічний метод"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Задачі лінійного програмування"));
    }

    // "Виконати" writes the tableaux and the answer; the graphical tab names the vertices.
    void findSolvesTheExample() {
        LinearProgrammingPage page;
        page.resultTabs->setCurrentIndex(1);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QTRY_VERIFY(!page.Running());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        const QStringList lines = Lines(page.outputBox);
        QVERIFY(lines.contains(QStringLiteral("Zmax = 13")));
        QVERIFY(page.outputBox->toPlainText().contains(QStringLiteral("x1 = 2, x2 = 3")));
        QCOMPARE(page.resultTabs->currentWidget(), page.simplexTab);
        const Picture& drawn = page.Graph->Shown();
        QVERIFY(std::any_of(drawn.labels.begin(), drawn.labels.end(),
                            [](const PlotLabel& label) { return label.text.find("(2; 3)") != std::string::npos; }));
    }

    // The sign cells are chosen from a list; cells are read as the student sees them (a minimisation with
    // ≥ rows, one of them written ">=").
    void editedCellsAndSignsAreSolved() {
        LinearProgrammingPage page;
        page.extremumList->setCurrentIndex(1);  // Мінімум
        page.constraintGrid->setCurrentCell(1, 2);
        page.constraintGrid->editItem(page.constraintGrid->item(1, 2));
        auto* list = qobject_cast<QComboBox*>(page.constraintGrid->indexWidget(page.constraintGrid->model()->index(1, 2)));
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentText(), QStringLiteral("≤"));
        list->setCurrentIndex(1);
        QTest::keyClick(list, Qt::Key_Return);  // Enter commits the choice, as in any cell
        QTRY_COMPARE(page.constraintGrid->Cell(2, 1), QStringLiteral("≥"));
        page.constraintGrid->item(2, 2)->setText(">=");
        page.constraintGrid->item(3, 2)->setText(QStringLiteral("≥"));
        Type(page.constraintGrid, 0, 3, "1");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QTRY_VERIFY(!page.Running());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QVERIFY2(page.outputBox->toPlainText().contains(QStringLiteral("Zmin = ")), qPrintable(page.outputBox->toPlainText()));

        page.constraintGrid->item(1, 2)->setText("<>");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(messages, QStringList({ErrorMessage(ErrorKind::LpSignUnknown, "1 («<>»)")}));
    }

    // In the sign column the keys <, >, = (and ≤, ≥) choose the sign, the key that opens the cell included.
    void signKeysChooseTheSign() {
        LinearProgrammingPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const struct { QString key; QString sign; } cases[] = {
            {">", QStringLiteral("≥")}, {"=", QStringLiteral("=")}, {"<", QStringLiteral("≤")},
            {QStringLiteral("≥"), QStringLiteral("≥")}, {QStringLiteral("≤"), QStringLiteral("≤")},
        };
        for (const auto& c : cases) {
            page.constraintGrid->setFocus();
            page.constraintGrid->setCurrentCell(1, 2);
            // The key as typed on any layout: its text, with no ASCII key code for ≤ and ≥.
            QKeyEvent press(QEvent::KeyPress, c.key.at(0).unicode() < 128 ? int(c.key.at(0).unicode()) : int(Qt::Key_unknown),
                            Qt::NoModifier, c.key);
            QApplication::sendEvent(page.constraintGrid, &press);  // opens the list and chooses
            auto* list = qobject_cast<QComboBox*>(page.constraintGrid->indexWidget(page.constraintGrid->model()->index(1, 2)));
            QVERIFY2(list, qPrintable(c.key));
            QCOMPARE(list->currentText(), c.sign);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_COMPARE(page.constraintGrid->Cell(2, 1), c.sign);
        }
    }

    // "Змінити" keeps the cells that still fit, the signs with their rows, and refuses a bad count whole.
    void changeKeepsWhatFits() {
        LinearProgrammingPage page;
        page.variableCountEdit->setText("3");
        page.constraintCountEdit->setText("2");
        QTest::mouseClick(page.changeSizeButton, Qt::LeftButton);
        QCOMPARE(Row(page.constraintGrid, 0), QStringList({"a1", "a2", "a3", "знак", "b"}));
        QCOMPARE(Row(page.constraintGrid, 1), QStringList({"1", "2", "", "≤", "8"}));
        QCOMPARE(page.constraintGrid->RowCount(), 3);
        QCOMPARE(Row(page.objectiveGrid, 1), QStringList({"2", "3", ""}));

        for (const auto& [variables, rows, message] :
             {std::tuple{"0", "2", ErrorMessage(ErrorKind::CountTooSmall, "1")},
              std::tuple{"2", "51", ErrorMessage(ErrorKind::CountTooLarge, "50")},
              std::tuple{"два", "2", ErrorMessage(ErrorKind::InvalidInteger, "два")}}) {
            messages.clear();
            page.variableCountEdit->setText(variables);
            page.constraintCountEdit->setText(rows);
            QTest::mouseClick(page.changeSizeButton, Qt::LeftButton);
            QCOMPARE(messages, QStringList({message}));
            QCOMPARE(Row(page.constraintGrid, 0), QStringList({"a1", "a2", "a3", "знак", "b"}));
            QCOMPARE(page.constraintGrid->RowCount(), 3);
        }
    }

    // "Очистити" empties the cells and the output; on a blank page "Виконати" changes nothing.
    void clearAndTheBlankPage() {
        LinearProgrammingPage page;
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QTRY_VERIFY(!page.Running());
        QVERIFY(!page.outputBox->toPlainText().isEmpty());
        QTest::mouseClick(page.clearButton, Qt::LeftButton);
        QCOMPARE(Row(page.constraintGrid, 1), QStringList({"", "", "≤", ""}));
        QCOMPARE(Row(page.objectiveGrid, 1), QStringList({"", ""}));
        QVERIFY(page.outputBox->toPlainText().isEmpty());
        QVERIFY(page.Graph->Shown().series.empty());
        page.resultTabs->setCurrentIndex(1);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(page.outputBox->toPlainText().isEmpty());
        QCOMPARE(page.resultTabs->currentIndex(), 1);
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(LineprogTest)
#include "tst_lineprog.moc"
