// The interpolation and differentiation pages: controls and defaults, "Встановити" shaping the point and
// query grids with typed cells kept, the counts' errors, and "Виконати" / "Очистити" writing through the runs.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "PageTestSupport.h"
#include "pages/differentiation_page.h"
#include "pages/interpolation_page.h"
#include "pages/page_inputs.h"
#include "platform/NumberText.h"
#include "shell/page_host.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

namespace {
// The values only tell the test rows apart and are stored as int in the data tables. They are not
// the pages' places in PageRegistry, which are 2 and 4.
enum Topic { Interpolation, Differentiation };

// Gives both pages through their common base, so one test body can serve the two topics. The
// base's methodList is null on the differentiation page, and tests that touch it have to check.
std::unique_ptr<PointPage> MakePage(int topic) {
    if (topic == Interpolation) return std::make_unique<InterpolationPage>();
    return std::make_unique<DifferentiationPage>();
}

// Column 0 holds the row's label, so the first text goes to column 1. The grid is not widened
// here: call SetCount first and pass no more texts than there are columns after the label. An
// empty list types nothing.
void TypeRow(StringGrid* grid, int row, const QStringList& texts) {
    for (int k = 0; k < texts.size(); ++k) Type(grid, k + 1, row, texts[k]);
}

// Sets a count field and presses its "Встановити": the point grid's (which 1) or the query grid's (2).
void SetCount(PointPage& page, int which, const QString& count) {
    (which == 1 ? page.pointCountEdit : page.queryCountEdit)->setText(count);
    // Only the press reshapes the grid; setting the text alone leaves it as it was. The click
    // handler reads the field, so the text has to be set first.
    QTest::mouseClick(which == 1 ? page.setPointsButton : page.setQueriesButton, Qt::LeftButton);
}
}  // namespace

class PointPagesTest : public QObject {
    Q_OBJECT
    QStringList messages;

    // Stands above "private slots:", so Qt Test does not take it for a test. The _data functions
    // below call it to share the same two rows.
    void topics() {
        QTest::addColumn<int>("topic");
        QTest::newRow("interpolation") << int(Interpolation);
        QTest::newRow("differentiation") << int(Differentiation);
    }

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }
    void init() { messages.clear(); }

    void controlsAndDefaults_data() { topics(); }

    // Checks a page that nobody has touched: its texts, the counts against the shape of the grids,
    // and the worked table cell by cell.
    void controlsAndDefaults() {
        QFETCH(int, topic);
        auto page = MakePage(topic);
        QCOMPARE(page->headingLabel->text(), topic == Interpolation ? QStringLiteral("Інтерполяція")
                                                              : QStringLiteral("Наближене диференціювання"));
        QCOMPARE(page->windowTitle(), page->headingLabel->text());  // the caption of its message boxes
        QCOMPARE(page->pointCountLabel->text(), QStringLiteral("Кількість вузлів"));
        QCOMPARE(page->queryCountLabel->text(), QStringLiteral("Кількість точок"));
        // The help page's worked table: five nodes, and two or three query values (the counts leave out the
        // column of "x=", "y=").
        QCOMPARE(page->pointCountEdit->text(), QStringLiteral("5"));
        QCOMPARE(page->queryCountEdit->text(), topic == Interpolation ? QStringLiteral("2") : QStringLiteral("3"));
        // Five nodes and the label column make six columns.
        QCOMPARE(page->pointGrid->ColCount(), 6);
        QCOMPARE(page->setPointsButton->text(), QStringLiteral("Встановити"));
        QCOMPARE(page->setQueriesButton->text(), QStringLiteral("Встановити"));
        QCOMPARE(page->clearButton->text(), QStringLiteral("Очистити"));
        QCOMPARE(page->runButton->text(), QStringLiteral("Виконати"));
        QVERIFY(page->outputBox->toPlainText().isEmpty());  // the design-time text is gone
        QCOMPARE(page->palette().color(QPalette::Window), QColor(Qt::white));
        if (topic == Interpolation) {
            QCOMPARE(page->methodLabel->text(), QStringLiteral("Інтерполяційний многочлен"));
            QStringList items;
            for (int i = 0; i < page->methodList->count(); ++i) items << page->methodList->itemText(i);
            QCOMPARE(items, QStringList({"Лагранжа", "Ньютона (перша формула)", "Ньютона (друга формула)"}));
            QCOMPARE(page->methodList->currentIndex(), 0);
        } else {
            // Both the member and a search by name are checked, so a method list that exists but
            // is not stored in the member would be caught too.
            QVERIFY(!page->methodList);
            QVERIFY(!page->findChild<QComboBox*>("methodList"));
        }

        // The worked table under the labels of the fixed column 0.
        QCOMPARE(page->pointGrid->RowCount(), 2);
        QCOMPARE(page->queryGrid->RowCount(), 1);
        if (topic == Interpolation) {
            QCOMPARE(Row(page->pointGrid, 0), QStringList({"x=", "0.5", "0.51", "0.52", "0.53", "0.54"}));
            QCOMPARE(Row(page->pointGrid, 1), QStringList({"y=", "0.479426", "0.488177", "0.49688", "0.505533", "0.514136"}));
            QCOMPARE(Row(page->queryGrid, 0), QStringList({"x=", "0.505", "0.535"}));
        } else {
            QCOMPARE(Row(page->pointGrid, 0), QStringList({"x=", "0", "0.1", "0.2", "0.3", "0.4"}));
            QCOMPARE(Row(page->pointGrid, 1), QStringList({"y=", "0", "0.099833", "0.198669", "0.29552", "0.389418"}));
            QCOMPARE(Row(page->queryGrid, 0), QStringList({"x=", "0", "0.2", "0.4"}));
        }
        // item() takes the row before the column, the reverse of Type. So this is the "y=" label,
        // which must be read-only, and the next line is the first y value, which must be editable.
        QVERIFY(!(page->pointGrid->item(1, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(page->pointGrid->item(1, 1)->flags() & Qt::ItemIsEditable);
    }

    // Registration fills two things: the page's name at its number in PageRegistry, and the class
    // that Create builds from that name. Both calls come first because the checks read what they
    // stored.
    void registeredAsPagesTwoAndFour() {
        RegisterInterpolationPage();
        RegisterDifferentiationPage();
        QCOMPARE(PageRegistry[2], std::string("InterpolationPage"));
        QCOMPARE(PageRegistry[4], std::string("DifferentiationPage"));
        // The created page is held by a temporary and is destroyed at the end of the statement, so
        // the raw pointer must not be kept for later lines.
        QVERIFY(qobject_cast<InterpolationPage*>(PageClasses().Create("InterpolationPage").get()));
        QVERIFY(qobject_cast<DifferentiationPage*>(PageClasses().Create("DifferentiationPage").get()));
    }

    void setupGridKeepsTypedCells_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("which");
        QTest::newRow("interpolation points") << int(Interpolation) << 1;
        QTest::newRow("interpolation queries") << int(Interpolation) << 2;
        QTest::newRow("differentiation points") << int(Differentiation) << 1;
        QTest::newRow("differentiation queries") << int(Differentiation) << 2;
    }

    // Shrinks and widens one grid several times. A smaller count only hides cells, so typed text
    // must come back in the same column when the count grows again.
    void setupGridKeepsTypedCells() {
        QFETCH(int, topic);
        QFETCH(int, which);
        auto page = MakePage(topic);
        StringGrid* grid = which == 1 ? page->pointGrid : page->queryGrid;
        StringGrid* other = which == 1 ? page->queryGrid : page->pointGrid;
        grid->SetSizeAndTexts(6, grid->RowCount(), {});  // whatever the page starts with: a blank grid
        SetCount(*page, which, "5");
        // Taken before any typing, so a press or a cell that reached the wrong grid would show up
        // at the end.
        const auto otherBefore = other->AllTexts();
        const int otherColumns = other->ColCount();
        // One cell near the start and one at the far end: with a count of 2 the first stays in
        // sight and the second is hidden. "abc" also shows that shaping the grid does not demand
        // numbers.
        Type(grid, 1, 0, "1.5");
        Type(grid, 5, 0, "abc");

        SetCount(*page, which, "2");
        QCOMPARE(Row(grid, 0), QStringList({"x=", "1.5", ""}));
        SetCount(*page, which, "0");  // the label column alone
        QCOMPARE(Row(grid, 0), QStringList({"x="}));
        // Seven values and the label make eight columns. "abc" is back in column 5 although the
        // grid was down to its label column in between, and columns 6 and 7 start empty.
        SetCount(*page, which, "7");  // hidden cells come back in their places, new ones are empty
        QCOMPARE(Row(grid, 0), QStringList({"x=", "1.5", "", "", "", "abc", "", ""}));
        // The query grid has a single row, so there is no row 1 to compare.
        if (which == 1) QCOMPARE(Row(grid, 1), QStringList({"y=", "", "", "", "", "", "", ""}));
        QCOMPARE(other->ColCount(), otherColumns);  // the other grid is left alone
        QCOMPARE(other->AllTexts(), otherBefore);
        QVERIFY(messages.isEmpty());
    }

    // Covers the ways a count can fail: no number, a fraction, nothing typed, more than the grid
    // allows, and more than an int holds.
    void badCountsChangeNothing_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("points, not a number") << int(Interpolation) << 1 << "шість" << ErrorMessage(ErrorKind::InvalidInteger, "шість");
        QTest::newRow("queries, real") << int(Interpolation) << 2 << "2.5" << ErrorMessage(ErrorKind::InvalidInteger, "2.5");
        QTest::newRow("points, empty") << int(Differentiation) << 1 << "" << ErrorMessage(ErrorKind::InvalidInteger, "");
        // The limit counts values without the label: 499 of them and the label column make 500
        // columns, so 500 is the first count refused.
        QTest::newRow("queries, beyond the grid")
            << int(Differentiation) << 2 << "500" << "Завелика кількість: допустимо не більше 499";
        // 2147483648 is 2^31, one more than a signed 32-bit integer can hold. It must be refused
        // as not being an integer and must not wrap round to a negative count.
        QTest::newRow("points, beyond 32 bits")
            << int(Interpolation) << 1 << "2147483648" << ErrorMessage(ErrorKind::InvalidInteger, "2147483648");
    }

    void badCountsChangeNothing() {
        QFETCH(int, topic);
        QFETCH(int, which);
        QFETCH(QString, count);
        QFETCH(QString, message);
        auto page = MakePage(topic);
        StringGrid* grid = which == 1 ? page->pointGrid : page->queryGrid;
        // A typed cell gives the grid something to lose, so a refusal that rebuilt it from the
        // starting table would be noticed.
        Type(grid, 2, 0, "7");
        const auto before = grid->AllTexts();
        const int columns = grid->ColCount();
        SetCount(*page, which, count);
        // Exactly one message: a refused count must not lead to a second error from a later step.
        QCOMPARE(messages, QStringList({message}));
        QCOMPARE(grid->ColCount(), columns);
        QCOMPARE(grid->AllTexts(), before);
    }

    // "points" of 5 means that the starting table is left alone; any other count gets the points
    // (1, 2), (2, 3), (3, 4) from the test body. An empty message means that the run must succeed.
    void interpolationRuns_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("points");   // pointCountEdit
        QTest::addColumn<QString>("queries");  // queryCountEdit
        QTest::addColumn<QStringList>("typedQueries");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QStringList none;
        // The untouched page's sine table: one polynomial, whichever form.
        const QString sine = "  видає такий результат  P(x₁)=0.483807296875 P(x₂)=0.509840671875";
        QTest::newRow("untouched, Newton forward")
            << "Ньютона (перша формула)" << "5" << "2" << none
            << QStringList{"Метод Ньютона (перша формула)", sine, "  Вузлів: 5"} << "";
        // The three points lie on y=x+1, so the polynomial gives P(4)=5 although 4 is outside the
        // table. The Lagrange row below must give the same value.
        QTest::newRow("three points, Newton backward at 4")
            << "Ньютона (друга формула)" << "3" << "1" << QStringList{"4"}
            << QStringList{"Метод Ньютона (друга формула)", "  видає такий результат  P(x₁)=5", "  Вузлів: 3"} << "";
        QTest::newRow("untouched, Lagrange") << "Лагранжа" << "5" << "2" << none
                                             << QStringList{"Метод Лагранжа", sine, "  Вузлів: 5"} << "";
        QTest::newRow("three points, Lagrange at 4")
            << "Лагранжа" << "3" << "1" << QStringList{"4"}
            << QStringList{"Метод Лагранжа", "  видає такий результат  P(x₁)=5", "  Вузлів: 3"} << "";
        // Having no query values is not an error: the heading and an empty result line are
        // written, but the line with the number of nodes is not.
        QTest::newRow("no query values") << "Ньютона (друга формула)" << "3" << "0" << none
                                         << QStringList{"Метод Ньютона (друга формула)", "  видає такий результат "}
                                         << "";
        // The first query, 4, is good, yet the box must stay empty: every value is read before
        // anything is written. The column in the message counts values, not the label, so "abc" is
        // in column 2.
        QTest::newRow("query not a number") << "Лагранжа" << "3" << "2" << QStringList{"4", "abc"} << none
                                            << "Таблиця значень x, стовпець 2: «abc» не є числом";
        QTest::newRow("no method chosen") << "" << "3" << "1" << none << none << "Оберіть метод зі списку";
    }

    // One body serves good and bad rows alike: both the output and the messages are compared
    // whole, so an error along with output, or neither of them, fails.
    void interpolationRuns() {
        QFETCH(QString, method);
        QFETCH(QString, points);
        QFETCH(QString, queries);
        QFETCH(QStringList, typedQueries);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        InterpolationPage page;
        if (points != "5") {
            SetCount(page, 1, points);
            TypeRow(page.pointGrid, 0, {"1", "2", "3"});
            TypeRow(page.pointGrid, 1, {"2", "3", "4"});
        }
        // Has to come before typing, since it makes the columns that TypeRow fills. For the
        // untouched rows the count is the 2 already there, so the starting query values stay.
        SetCount(page, 2, queries);
        TypeRow(page.queryGrid, 0, typedQueries);
        if (method.isEmpty()) page.methodList->setCurrentIndex(-1);  // the list allows no other text
        else page.methodList->setCurrentText(method);
        // The rows expect the same polynomial from each form, so the heading line is what shows
        // that the chosen method was the one that ran.
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox), lines);
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList({message}));
    }

    // In both count columns "5" means "leave the page as it is" and is not a count to set. That is
    // why the untouched row says 5 queries but expects three derivatives: the page starts with
    // three query values.
    void differentiationRuns_data() {
        QTest::addColumn<QString>("points");   // pointCountEdit
        QTest::addColumn<QString>("queries");  // queryCountEdit
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QStringList none;
        // The nodes 0, 1, 2, 3 with y=x² have the derivative 2x, so 1.5 gives 3 and the last node,
        // 3, gives 6. Differences up to the second order describe a parabola fully, so the results
        // are exact.
        QTest::newRow("y = x² at 1.5 and 3")
            << "4" << "2" << QStringList{"Метод Ньютона (перша формула)", "  видає такий результат ", " f′(x₁)=3", " f′(x₂)=6", "  Вузлів: 4"} << "";
        QTest::newRow("no query values") << "4" << "0" << QStringList{"Метод Ньютона (перша формула)", "  видає такий результат "} << "";
        QTest::newRow("untouched: the sine table")
            << "5" << "5"
            << QStringList{"Метод Ньютона (перша формула)", "  видає такий результат ", " f′(x₁)=0.999971666666667", " f′(x₂)=0.980065", " f′(x₃)=0.921038333333333",
                           "  Вузлів: 5"}
            << "";
        // One node gives no difference to work from, so the run is refused and the box stays
        // empty.
        QTest::newRow("one point") << "1" << "2" << none << "Для цього методу потрібно щонайменше дві точки";
    }

    void differentiationRuns() {
        QFETCH(QString, points);
        QFETCH(QString, queries);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        DifferentiationPage page;
        if (points != "5") {
            SetCount(page, 1, points);
            const QStringList xs{"0", "1", "2", "3"}, ys{"0", "1", "4", "9"};
            // Cuts the texts to the columns after the label. With one point the grid has two
            // columns, so mid(0, 1) leaves a single value; typing all four would go past the
            // grid's edge.
            TypeRow(page.pointGrid, 0, xs.mid(0, page.pointGrid->ColCount() - 1));
            TypeRow(page.pointGrid, 1, ys.mid(0, page.pointGrid->ColCount() - 1));
        }
        if (queries != "5") {
            SetCount(page, 2, queries);
            // With no queries only the label column is left, so mid(0, 0) gives an empty list and
            // nothing is typed.
            TypeRow(page.queryGrid, 0, QStringList{"1.5", "3"}.mid(0, page.queryGrid->ColCount() - 1));
        }
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox), lines);
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList({message}));
    }

    // Inputs saved when the count took in the column of "x=", "y=" as well (6 for five nodes) keep their
    // table: the field says the nodes of the grid restored, and the grid is as it was saved.
    void savedCountsKeepTheirTable() {
        InterpolationPage page;
        // The captured map is keyed by the widgets' object names and holds the grid as well as the
        // count, so one entry can be changed while the table stays as saved.
        PageInputs inputs = CapturePageInputs(&page);
        QCOMPARE(inputs.value("pointCountEdit").toString(), QStringLiteral("5"));
        // Imitates such a saved count: 6 stands beside a grid of six columns, one of them the
        // label. Taken as a count of nodes it would ask for seven columns.
        inputs["pointCountEdit"] = "6";
        InterpolationPage restored;
        // The second page is given another shape first, two nodes in three columns with blank
        // cells. Otherwise its starting table, equal to the saved one, would pass even if nothing
        // were restored.
        restored.pointCountEdit->setText("2");
        restored.pointGrid->SetSizeAndTexts(3, 2, {});
        QVERIFY(ApplyPageInputs(&restored, inputs).isEmpty());
        // The field follows the restored grid and not the saved text: six columns less the label
        // are five nodes.
        QCOMPARE(restored.pointCountEdit->text(), QStringLiteral("5"));
        QCOMPARE(restored.pointGrid->AllTexts(), page.pointGrid->AllTexts());
    }

    void runsAccumulateAndClearEmptiesTheBox_data() { topics(); }

    void runsAccumulateAndClearEmptiesTheBox() {
        QFETCH(int, topic);
        auto page = MakePage(topic);
        // Only the interpolation page has a list; on the differentiation page the pointer is null.
        if (page->methodList) page->methodList->setCurrentIndex(1);
        // Shrinking keeps the first two nodes of the starting table. The smallest table that still
        // gives a result is enough here, since only the number and the repetition of lines are
        // checked, not the values.
        SetCount(*page, 1, "2");  // points (0, 0) and (1, 0): a zero line
        Type(page->pointGrid, 2, 0, "1");
        SetCount(*page, 2, "1");
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        const QStringList once = Lines(page->outputBox);
        // The method, the result (the derivatives on lines of their own under a heading), the count of nodes.
        QCOMPARE(once.size(), topic == Interpolation ? 3 : 4);
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        // The second run is added below the first and writes the very same lines, so a run leaves
        // nothing behind that changes the next one.
        QCOMPARE(Lines(page->outputBox), once + once);
        QTest::mouseClick(page->clearButton, Qt::LeftButton);
        QVERIFY(page->outputBox->toPlainText().isEmpty());
        // Clearing must take away only the text: the inputs and the grids are untouched, so a run
        // after it has to give the same lines as the first.
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QCOMPARE(Lines(page->outputBox), once);  // still bound after clearing
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(PointPagesTest)
#include "tst_point_pages.moc"
