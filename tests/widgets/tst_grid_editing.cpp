// The grids' block keys: Ctrl+V pastes a block (tabs, semicolons or blanks between cells, a decimal comma
// or point kept as written) from the current cell and grows the table with its count fields, a block too
// large is refused whole; Ctrl+C copies the selected cells as rows of tab-separated texts; Delete empties
// them; the headers never change.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "PageTestSupport.h"
#include "pages/interpolation_page.h"
#include "pages/linear_programming_page.h"
#include "pages/linear_systems_page.h"
#include "widgets/string_grid.h"

namespace {
// The cells of rows top … bottom, columns left … right.
QList<QStringList> Block(const StringGrid* grid, int left, int top, int right, int bottom) {
    QList<QStringList> rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) cells << grid->Cell(c, r);
        rows << cells;
    }
    return rows;
}
}  // namespace

class GridEditingTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() { CollectMessages(messages); }
    void init() { messages.clear(); }

    void pasteKeepsTheTextsOfEachSeparator_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("cells");  // the 2 × 3 block from cell (1, 1)
        const QList<QStringList> block{{"1,5", "-2", "3e2"}, {"4", "0.25", "6"}};
        QTest::newRow("tabs, from a spreadsheet") << "1,5\t-2\t3e2\r\n4\t0.25\t6\r\n" << block;
        QTest::newRow("semicolons") << "1,5; -2;3e2\n4;0.25;6" << block;
        QTest::newRow("blanks, runs of them") << "1,5   -2  3e2\n 4 0.25 6 \n\n" << block;
        QTest::newRow("an empty cell between tabs") << "1,5\t\t3e2\n4\t0.25\t6" << QList<QStringList>{{"1,5", "", "3e2"}, {"4", "0.25", "6"}};
    }

    // Ctrl+V at the current cell; the rest of the grid and its size stay as they were.
    void pasteKeepsTheTextsOfEachSeparator() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, cells);
        LinearSystemsPage page;
        StringGrid* grid = page.matrixGrid;
        const QStringList header = Row(grid, 0);
        const QStringList lastRow = Row(grid, 3);
        grid->SetCell(2, 2, "old");  // replaced by the block, or emptied by its empty cell
        QApplication::clipboard()->setText(text);
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QCOMPARE(Block(grid, 1, 1, 3, 2), cells);
        QCOMPARE(Row(grid, 0), header);
        QCOMPARE(Row(grid, 3), lastRow);
        QCOMPARE(grid->ColCount(), 5);
        QCOMPARE(grid->RowCount(), 4);
    }

    // A block reaching past the table grows it, the count fields with it, and the cells typed before stay.
    void pasteGrowsTheTableAndItsCounts() {
        LinearSystemsPage page;
        StringGrid* grid = page.matrixGrid;
        const QString firstCell = grid->Cell(1, 1);
        grid->setCurrentCell(3, 2);  // equation 3, variable 2
        QCOMPARE(grid->PasteBlock("7\t8\t9\t10\n11\t12\t13\t14"), QString());
        QCOMPARE(page.variableCountEdit->text(), QStringLiteral("4"));  // columns 2 … 5 of the header, a1 … b
        QCOMPARE(page.equationCountEdit->text(), QStringLiteral("4"));
        QCOMPARE(grid->ColCount(), 6);
        QCOMPARE(grid->RowCount(), 5);
        QCOMPARE(Row(grid, 4), QStringList({grid->Cell(0, 4), "", "11", "12", "13", "14"}));
        QCOMPARE(grid->Cell(1, 1), firstCell);

        // The interpolation page's query row: more points, one row only.
        InterpolationPage points;
        StringGrid* queries = points.queryGrid;
        queries->setCurrentCell(0, 2);
        QCOMPARE(queries->PasteBlock("0.1\t0.2\t0.3\t0,4"), QString());
        QCOMPARE(points.queryCountEdit->text(), QStringLiteral("5"));
        QCOMPARE(queries->ColCount(), 6);
        QCOMPARE(Row(queries, 0).mid(2), QStringList({"0.1", "0.2", "0.3", "0,4"}));

        // The constraints' table: a row with its sign and b widens the variables and moves the sign column.
        LinearProgrammingPage lp;
        lp.constraintGrid->setCurrentCell(1, 0);
        QCOMPARE(lp.constraintGrid->PasteBlock("1;1;1;<=;4"), QString());
        QCOMPARE(lp.variableCountEdit->text(), QStringLiteral("3"));
        QCOMPARE(Row(lp.constraintGrid, 0), QStringList({"a1", "a2", "a3", "знак", "b"}));
        QCOMPARE(Row(lp.constraintGrid, 1), QStringList({"1", "1", "1", "<=", "4"}));
        QCOMPARE(lp.objectiveGrid->ColCount(), 3);
        QVERIFY(messages.isEmpty());
    }

    void aBlockTooLargeChangesNothing_data() {
        QTest::addColumn<int>("table");  // 0: the system's matrix, 1: the interpolation query row
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString tooLarge = "Вставлений блок (%1) більший за найбільшу таблицю, яку тут можна задати; нічого не вставлено";
        QTest::newRow("two rows into a one-row table") << 1 << "1\t2\n3\t4" << tooLarge.arg("2 рядки × 2 стовпці");
        QTest::newRow("beyond 500 columns") << 0 << QString("1\t").repeated(499) + "1" << tooLarge.arg("1 рядок × 500 стовпців");
        QTest::newRow("a cell of 501 characters") << 0 << "1\t" + QString(501, '9')
                                                  << "Задовга клітинка у вставленому блоці: клітинка вміщує не більше 500 "
                                                     "символів; нічого не вставлено";
    }

    // The message is shown and neither the cells nor the counts change.
    void aBlockTooLargeChangesNothing() {
        QFETCH(int, table);
        QFETCH(QString, text);
        QFETCH(QString, message);
        LinearSystemsPage linear;
        InterpolationPage points;
        StringGrid* grid = table == 0 ? linear.matrixGrid : points.queryGrid;
        QLineEdit* count = table == 0 ? linear.variableCountEdit : points.queryCountEdit;
        const auto before = grid->AllTexts();
        const QString counted = count->text();
        grid->setCurrentCell(table == 0 ? 1 : 0, 1);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(messages, QStringList({message}));
        QCOMPARE(grid->AllTexts(), before);
        QCOMPARE(count->text(), counted);
    }

    // Ctrl+C copies the selection as the block Ctrl+V takes; Delete empties the selected cells alone.
    void copyAndDeleteTheSelection() {
        LinearSystemsPage page;
        StringGrid* grid = page.matrixGrid;
        grid->setCurrentCell(1, 1);
        QCOMPARE(grid->PasteBlock("1\t2,5\t3\n4\t\t6\n7\t8\t9"), QString());
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(1, 2, 2, 3), true);  // rows 1–2, columns 2–3
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2,5\t3\n\t6"));

        const QStringList header = Row(grid, 0);
        grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 3, 1), true);  // headers are not selectable
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(Block(grid, 1, 1, 3, 3), QList<QStringList>({{"", "", ""}, {"", "", ""}, {"", "8", "9"}}));
        QCOMPARE(Row(grid, 0), header);
        QVERIFY(!grid->Cell(0, 1).isEmpty());  // the row's header
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(GridEditingTest)
#include "tst_grid_editing.moc"
