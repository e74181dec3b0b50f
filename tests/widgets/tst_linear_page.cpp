// The linear systems page: controls and defaults, the grid rebuilt for typed counts with typed and hidden
// cells kept, the counts' errors, and "Виконати" / "Очистити" writing through the run.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "PageTestSupport.h"
#include "pages/linear_systems_page.h"
#include "topics/linear_systems.h"
#include "platform/NumberText.h"
#include "shell/page_host.h"
#include "widgets/error_handler.h"
#include "widgets/run_details.h"
#include "widgets/string_grid.h"

namespace {
// Reads from row 0, so the first text is the header cell and the equation numbers follow. Cell()
// takes the column before the row, the opposite of the item(row, column) calls further down.
QStringList Column(const StringGrid* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->RowCount(); ++r) texts << grid->Cell(column, r);
    return texts;
}

// Goes through the two edits and the button rather than calling the grid, so parsing, limits and
// the rebuild are all exercised. Nothing is returned: a refused count shows up in the collected
// messages and in a grid that stays as it was.
void Resize(LinearSystemsPage& page, const QString& width, const QString& height) {
    page.variableCountEdit->setText(width);
    page.equationCountEdit->setText(height);
    QTest::mouseClick(page.changeSizeButton, Qt::LeftButton);
}
// Empties every data cell that shows, as a student deleting the page's example would.
void ClearCells(StringGrid* grid) {
    // Row 0 holds the headers and column 0 the equation numbers, so both loops start at 1. The
    // right-hand sides are in the last column and are emptied too.
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 1; c < grid->ColCount(); ++c) grid->SetCell(c, r, QString());
}

}  // namespace

// The tests drive a page as a user does: resize, type cells, click, then read the output box, the
// grid and the side panel. They build a new page for themselves, so the one thing shared between
// them is the messages list. That list is connected once and emptied before each test, which is
// why a test can compare it whole or require it to be empty.
class LinearPageTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }
    // Qt Test calls init() before each test function and again before each data row, so an error
    // expected in one row can't be counted in the next.
    void init() { messages.clear(); }

    void controlsAndDefaults() {
        LinearSystemsPage page;
        QCOMPARE(page.headingLabel->text(), QStringLiteral("Системи лінійних рівнянь"));
        QCOMPARE(page.windowTitle(), page.headingLabel->text());  // the caption of its message boxes
        QCOMPARE(page.variableCountLabel->text(), QStringLiteral("Кількість змінних:"));
        QCOMPARE(page.equationCountLabel->text(), QStringLiteral("Кількість рівнянь:"));
        QCOMPARE(page.methodLabel->text(), QStringLiteral("Метод:"));
        QCOMPARE(page.changeSizeButton->text(), QStringLiteral("Змінити таблицю"));
        QCOMPARE(page.clearButton->text(), QStringLiteral("Очистити"));
        QCOMPARE(page.runButton->text(), QStringLiteral("Виконати"));
        QCOMPARE(page.variableCountEdit->text(), QStringLiteral("3"));
        QCOMPARE(page.equationCountEdit->text(), QStringLiteral("3"));
        QStringList items;
        for (int i = 0; i < page.methodList->count(); ++i) items << page.methodList->itemText(i);
        // The order matters as much as the names: other tests choose methods by position, such as
        // 0 for Cramer and 2 for Gauss, and one loops over the first four. A method inserted near
        // the top means changing those numbers.
        QCOMPARE(items, QStringList({"Крамера", "Жордана–Гаусса", "Гаусса", "оберненої матриці", "Зейделя",
                                     "простої ітерації", "Гаусса з вибором головного елемента", "LU-розкладу",
                                     "квадратного кореня", "прогонки", "верхньої релаксації"}));
        QCOMPARE(page.methodList->currentText(), QStringLiteral("Крамера"));
        QVERIFY(page.outputBox->toPlainText().isEmpty());

        const StringGrid* grid = page.matrixGrid;
        // The help page's 3×3 example, whose solution is x1 = x2 = x3 = 1.
        QCOMPARE(grid->ColCount(), 5);
        // A system of n variables and m equations takes n + 2 columns (number, coefficients,
        // right-hand side) and m + 1 rows (header, equations). Here 3 and 3 give 5 columns and 4
        // rows.
        QCOMPARE(grid->RowCount(), 4);
        // The corner cell holds a single space while the header over the right-hand sides is
        // empty; the comparisons tell the two apart.
        QCOMPARE(Row(grid, 0), QStringList({" ", "x1", "x2", "x3", ""}));
        QCOMPARE(Column(grid, 0), QStringList({" ", "1", "2", "3"}));
        QCOMPARE(Row(grid, 1), QStringList({"1", "10", "1", "1", "12"}));
        QCOMPARE(Row(grid, 2), QStringList({"2", "2", "10", "1", "13"}));
        QCOMPARE(Row(grid, 3), QStringList({"3", "2", "2", "10", "14"}));
        QCOMPARE(grid->columnWidth(0), 24);
        for (int c = 1; c < 5; ++c) QCOMPARE(grid->columnWidth(c), 48);
        // item() takes the row first: (0, 3) is the header x3 and (2, 0) the number of equation 2,
        // both locked. The next cell checked, (2, 3), is a coefficient and must stay editable.
        QVERIFY(!(grid->item(0, 3)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid->item(2, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(2, 3)->flags() & Qt::ItemIsEditable);
    }

    void registeredAsPageOne() {
        RegisterLinearSystemsPage();
        QCOMPARE(PageRegistry[1], std::string("LinearSystemsPage"));
        // The cast checks that the name creates this very class, not just some page. The created
        // page is a temporary that lasts until the end of the statement, so its pointer is tested
        // here and not kept.
        QVERIFY(qobject_cast<LinearSystemsPage*>(PageClasses().Create("LinearSystemsPage").get()));
    }

    void resizingKeepsTypedAndHiddenCells() {
        LinearSystemsPage page;
        StringGrid* grid = page.matrixGrid;
        Resize(page, "5", "5");
        // Cleared while the grid is 5×5, when all of the 3×3 example is showing. Clearing at a
        // smaller size would miss the hidden cells, and their numbers would come back when the
        // grid grows.
        ClearCells(grid);
        Type(grid, 1, 1, "7");
        Type(grid, 6, 1, "9");  // right-hand side of equation 1
        // Column 5, row 5 is the coefficient of x5 in equation 5. The next size, 2 variables and 3
        // equations, hides both that column and that row.
        Type(grid, 5, 5, "8");

        Resize(page, "2", "3");
        QCOMPARE(grid->ColCount(), 4);
        QCOMPARE(grid->RowCount(), 4);
        QCOMPARE(Row(grid, 0), QStringList({" ", "x1", "x2", ""}));
        QCOMPARE(Column(grid, 0), QStringList({" ", "1", "2", "3"}));
        // The 9 was typed in column 6 and is now in column 3: the right-hand side follows the last
        // column, while coefficients keep their column numbers.
        QCOMPARE(Row(grid, 1), QStringList({"1", "7", "", "9"}));  // the right-hand side stays the last column

        Resize(page, "6", "6");
        QCOMPARE(grid->ColCount(), 8);
        QCOMPARE(grid->RowCount(), 7);
        QCOMPARE(Row(grid, 0), QStringList({" ", "x1", "x2", "x3", "x4", "x5", "x6", ""}));
        // With six variables the right-hand side moves out to column 7, and columns 2 to 6 of this
        // row are blank. A 9 left behind in column 3 would have become a coefficient of x3.
        QCOMPARE(Row(grid, 1), QStringList({"1", "7", "", "", "", "", "", "9"}));
        QCOMPARE(Row(grid, 5), QStringList({"5", "", "", "", "", "8", "", ""}));  // x5's 8 came back
        // mid(1) skips the equation number 6, leaving six coefficients and the right-hand side:
        // seven empty cells.
        QCOMPARE(Row(grid, 6).mid(1), QStringList(7, ""));  // the new equation
        QCOMPARE(grid->columnWidth(0), 24);
        QCOMPARE(grid->columnWidth(7), 48);
        QVERIFY(messages.isEmpty());
    }

    void countsBelowOne_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<int>("rows");
        QTest::newRow("no variables, no equations") << "0" << "0" << QStringList{" ", ""} << 1;
        // By the usual sums -3 variables would give -1 columns and -1 equations 0 rows. The grid
        // keeps at least one of each, so the corner cell alone remains.
        QTest::newRow("negative") << "-3" << "-1" << QStringList{" "} << 1;
        // Both ways of writing hexadecimal are accepted: $2 gives 2 variables, so 4 columns, and
        // 0x1 gives 1 equation, so 2 rows.
        QTest::newRow("hexadecimal") << "$2" << "0x1" << QStringList{" ", "x1", "x2", ""} << 2;
    }

    void countsBelowOne() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QStringList, header);
        QFETCH(int, rows);
        LinearSystemsPage page;
        Resize(page, width, height);
        QVERIFY(messages.isEmpty());
        QCOMPARE(Row(page.matrixGrid, 0), header);
        QCOMPARE(page.matrixGrid->RowCount(), rows);
    }

    void badCounts_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("columns");  // the column count after the error
        QTest::newRow("variables not a number") << "п'ять" << "3" << ErrorMessage(ErrorKind::InvalidInteger, "п'ять") << 4;
        // Both counts are bad here, yet a single message is expected, the one about the variables.
        QTest::newRow("variables reported first") << "2.5" << "9999" << ErrorMessage(ErrorKind::InvalidInteger, "2.5") << 4;
        // 499 is the first count refused. The limits differ because of the extra cells: 498
        // variables + 2 and 499 equations + 1 both come to 500.
        QTest::newRow("too many variables") << "499" << "3" << "Завелика кількість: допустимо не більше 498" << 4;
        QTest::newRow("too many equations") << "3" << "500" << "Завелика кількість: допустимо не більше 499" << 4;
        // The 4 variables are valid by themselves, but the column count must stay at 4, the size
        // for 2 variables, and not become 6. One bad count rejects the whole change.
        QTest::newRow("equations not a number") << "4" << "" << ErrorMessage(ErrorKind::InvalidInteger, "") << 4;
    }

    void badCounts() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        QFETCH(int, columns);
        LinearSystemsPage page;
        // Starts from 2×2, a size other than the default, so a page that fell back to 3×3 on an
        // error would be caught as well. It gives the 4 columns and 3 rows expected below.
        Resize(page, "2", "2");
        const auto before = page.matrixGrid->AllTexts();
        Resize(page, width, height);
        QCOMPARE(messages, QStringList({message}));
        QCOMPARE(page.matrixGrid->ColCount(), columns);
        QCOMPARE(page.matrixGrid->RowCount(), 3);
        QCOMPARE(page.matrixGrid->AllTexts(), before);
    }

    void runWritesTheLinesAndClearEmptiesTheBox_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("work");
        // The system is 4x₁ + x₂ = 6 and 2x₁ + 5x₂ = 12, solved by 1 and 2. Cramer's rule needs
        // one determinant for the system and one per unknown, hence 3.
        QTest::newRow("Крамера") << 0 << "  видає такий результат  x₁=1 x₂=2" << "  Визначників: 3";
        QTest::newRow("Гаусса") << 2 << "  видає такий результат  x₁=1 x₂=2" << "  Кроків виключення: 2";
        // The inexact digits are the point: they fix the starting values and the stopping rule.
        // From the right-hand sides (6, 12) the first sweep gives x₁ = (6 − 12)/4 = −1.5 and x₂ =
        // (12 + 3)/5 = 3, and the error then shrinks tenfold a sweep. In sweep 6 x₁ goes from
        // 0.99975 to 0.999975, the first change within 0.001.
        QTest::newRow("Зейделя") << LinearSystemsMethodAt("seidel") << "  видає такий результат  x₁=0.999975 x₂=2.00001"
                                 << "  Ітерацій: 6";
        // Simple iteration uses the old x₁ when computing x₂, so the error shrinks tenfold only
        // every two iterations. From (6, 12) the changes are at most 0.0003 in iteration 10, but
        // still 0.0012 in iteration 9.
        QTest::newRow("простої ітерації") << LinearSystemsMethodAt("iteration")
                                          << "  видає такий результат  x₁=1.00005 x₂=2.0001" << "  Ітерацій: 10";
        QTest::newRow("прогонки") << LinearSystemsMethodAt("thomas") << "  видає такий результат  x₁=1 x₂=2"
                                  << "  Кроків прогонки: 2";
    }

    void runWritesTheLinesAndClearEmptiesTheBox() {
        QFETCH(int, method);
        QFETCH(QString, result);
        QFETCH(QString, work);
        LinearSystemsPage page;
        Resize(page, "2", "2");
        const char* cells[2][3] = {{"4", "1", "6"}, {"2", "5", "12"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) Type(page.matrixGrid, c + 1, r + 1, cells[r][c]);
        page.methodList->setCurrentIndex(method);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // The second click shows that runs append to the box. Nothing waits between the clicks, so
        // the test relies on a system this small being finished when the click returns.
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        const QString heading = "Метод " + page.methodList->itemText(method);
        QCOMPARE(Lines(page.outputBox), QStringList({heading, result, work, heading, result, work}));
        QTest::mouseClick(page.clearButton, Qt::LeftButton);
        QVERIFY(page.outputBox->toPlainText().isEmpty());
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox), QStringList({heading, result, work}));  // still bound after clearing
        QVERIFY(messages.isEmpty());
    }

    void runAfterGrowingTheSystem() {
        // x1 = 4, x2 = 5, x3 = 6 typed, then a fourth unknown and equation x4 = 7 added: the typed right-hand
        // sides stay right-hand sides.
        LinearSystemsPage page;
        Resize(page, "3", "3");
        ClearCells(page.matrixGrid);
        // Ones on the diagonal make each typed right-hand side the answer itself: i + 3 gives 4, 5
        // and 6. The cells left blank count as zeros.
        for (int i = 1; i <= 3; ++i) Type(page.matrixGrid, i, i, "1");
        for (int i = 1; i <= 3; ++i) Type(page.matrixGrid, 4, i, QString::number(i + 3));
        Resize(page, "4", "4");
        // Column 4 held the right-hand sides a moment ago and now belongs to x4, with the
        // right-hand sides in column 5. Had the 4, 5 and 6 stayed put, they would be read as
        // coefficients of x4.
        Type(page.matrixGrid, 4, 4, "1");
        Type(page.matrixGrid, 5, 4, "7");
        page.methodList->setCurrentIndex(2);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox),
                 QStringList({"Метод " + page.methodList->itemText(2), "  видає такий результат  x₁=4 x₂=5 x₃=6 x₄=7",
                              "  Кроків виключення: 4"}));
    }

    void freshPageRuns_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QString ones = QStringLiteral("  видає такий результат  x₁=1 x₂=1 x₃=1");
        QTest::newRow("Cramer") << "Крамера" << QStringList{"Метод Крамера", ones, "  Визначників: 4"} << "";
        QTest::newRow("Gauss") << "Гаусса" << QStringList{"Метод Гаусса", ones, "  Кроків виключення: 3"} << "";
        QTest::newRow("inverse matrix") << "оберненої матриці"
                                        << QStringList{"Метод оберненої матриці", ones, "  Кроків виключення: 3"} << "";
        // An empty method name stands for no selection. The run must then write nothing to the box
        // and report one message.
        QTest::newRow("no method chosen") << "" << QStringList{} << "Оберіть метод зі списку";
    }

    void freshPageRuns() {
        QFETCH(QString, method);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        LinearSystemsPage page;
        if (method.isEmpty()) page.methodList->setCurrentIndex(-1);  // the list allows no other text
        else page.methodList->setCurrentText(method);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox), lines);
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList({message}));
        // The run must leave the typed cells alone: the first equation still reads 10, 1, 1, 12
        // after an elimination.
        QCOMPARE(Row(page.matrixGrid, 1), QStringList({"1", "10", "1", "1", "12"}));
    }

    void zeroPivotExchangesRows() {
        // x2 = 2, x1 = 3: the first pivot is 0, and every direct method exchanges the two equations.
        LinearSystemsPage page;
        Resize(page, "2", "2");
        const char* cells[2][3] = {{"0", "1", "2"}, {"1", "0", "3"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) Type(page.matrixGrid, c + 1, r + 1, cells[r][c]);
        QStringList expected;
        // Positions 0 to 3 are Cramer, Jordan–Gauss, Gauss and the inverse matrix. The box isn't
        // cleared between runs, so the expected list grows by three lines a method, to twelve.
        // Cramer counts 2 + 1 determinants, the others 2 elimination steps.
        for (int method = 0; method < 4; ++method) {
            page.methodList->setCurrentIndex(method);
            QTest::mouseClick(page.runButton, Qt::LeftButton);
            expected << "Метод " + page.methodList->itemText(method) << "  видає такий результат  x₁=3 x₂=2"
                     << (method == 0 ? "  Визначників: 3" : "  Кроків виключення: 2");
        }
        QCOMPARE(Lines(page.outputBox), expected);
        QVERIFY(messages.isEmpty());
    }

    void noEquations() {
        LinearSystemsPage page;
        Resize(page, "5", "0");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // Five variables were asked for, but with no equations no unknown is printed and there is
        // no line about the work done. The result line ends in one space, which the comparison
        // includes.
        QCOMPARE(Lines(page.outputBox), QStringList({"Метод Крамера", "  видає такий результат "}));
    }

    // After a run the side panel's tabs hold its steps and checks; "Очистити" empties them; "Порівняти
    // методи" puts one row per method into "Кроки" and keeps the checks of the last run.
    void stepsChecksAndCompare() {
        LinearSystemsPage page;
        page.methodList->setCurrentIndex(LinearSystemsMethodAt("seidel"));  // Seidel on the help page's 3×3 system
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // The steps and checks are read only once the run has ended; QTRY_VERIFY keeps the event
        // loop going while it waits.
        QTRY_VERIFY(!page.Running());
        QCOMPARE(page.Steps()->Tables().size(), 1u);
        // A reference into the panel's tables, so it is used only before the comparison below,
        // which puts another table in their place.
        const StepTable& sweeps = page.Steps()->Tables()[0];
        QVERIFY(sweeps.rows.size() >= 3);
        // The last sweep's largest change is within ε = 0.001: that is why the method stopped there.
        QVERIFY(sweeps.rows.back().cells.back().IsNumber());
        QVERIFY(std::fabs(sweeps.rows.back().cells.back().Number()) <= 0.001);
        QVERIFY(page.Steps()->Table->model()->rowCount() == static_cast<int>(sweeps.rows.size()));
        // Taken by value so that the checks of this run can still be compared after the next one.
        const CheckList checks = page.Checks()->Checks();
        QVERIFY(std::any_of(checks.begin(), checks.end(), [](const Check& c) { return c.stage == CheckStage::After; }));

        QTest::mouseClick(page.compareButton, Qt::LeftButton);
        QTRY_VERIFY(!page.Running());
        QCOMPARE(page.Steps()->Tables().size(), 1u);
        // One row per entry of the method list, so methods that don't suit this system must have a
        // row too.
        QCOMPARE(page.Steps()->Tables()[0].rows.size(), static_cast<std::size_t>(page.methodList->count()));
        QCOMPARE(page.Checks()->Checks().size(), checks.size());
        QVERIFY(page.outputBox->toPlainText().contains(QStringLiteral("Різниця = результат − еталон; еталон (метод Гаусса")));

        QTest::mouseClick(page.clearButton, Qt::LeftButton);
        QVERIFY(page.Steps()->Tables().empty());
        QVERIFY(page.Checks()->Checks().empty());
        QVERIFY(page.outputBox->toPlainText().isEmpty());
        QVERIFY(messages.isEmpty());
    }
};

// Supplies main() with the application object the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LinearPageTest)
#include "tst_linear_page.moc"
