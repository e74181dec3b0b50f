// The pages' "Параметри": closed at start, opened over the top of the output box without covering any
// control, fields that follow the chosen method and keep what was typed for each parameter, values that
// reach the run, and a bad value refused in the message box with nothing written.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "PageTestSupport.h"
#include "pages/linear_systems_page.h"
#include "topics/linear_systems.h"
#include "pages/ode_page.h"
#include "pages/page_inputs.h"
#include "pages/parameter_group.h"
#include "pages/quadrature_page.h"
#include "pages/roots_page.h"
#include "platform/NumberText.h"
#include "widgets/error_handler.h"

namespace {

// The numbers come from the "number" column of opensOverTheOutputBox_data. A number without a case
// of its own, such as the 6 of the ode row, falls to OdePage, so a row for another page needs a
// new case here or it would quietly test the ODE page. The page has no parent; the returned
// pointer owns it.
std::unique_ptr<Page> MakePage(int number) {
    switch (number) {
    case 0: return std::make_unique<RootsPage>();
    case 1: return std::make_unique<LinearSystemsPage>();
    case 3: return std::make_unique<QuadraturePage>();
    default: return std::make_unique<OdePage>();
    }
}

// The page's own controls outside the group.
QList<QWidget*> Controls(QWidget* page, const ParameterGroup* group) {
    QList<QWidget*> controls;
    // findChildren goes down through the whole tree, so the two parentWidget tests drop the pieces
    // Qt builds inside other widgets, such as the line edit of an editable combo box.
    // isVisibleTo(page) asks whether the child would show if the page did, so controls hidden on
    // purpose are left out. The group's Toggle is kept, because it sits on the page outside the
    // group.
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child != group && !group->isAncestorOf(child) && child->isVisibleTo(page) &&
            !qobject_cast<QAbstractScrollArea*>(child->parentWidget()) && !qobject_cast<QComboBox*>(child->parentWidget()) &&
            (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child) ||
             qobject_cast<QAbstractButton*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
             qobject_cast<QTableWidget*>(child)))
            controls << child;
    return controls;
}

}  // namespace

class ParameterGroupTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }
    // Qt Test calls init() before each test function and again before each data row, so a
    // comparison with the whole of messages speaks only of the current row.
    void init() { messages.clear(); }

    // "number" picks the page in MakePage. "labels" must stand in the order of kParameterKinds,
    // because the test collects the labels in that order and compares the lists whole.
    void opensOverTheOutputBox_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("equations") << 0 << QStringList{"Точність ε", "Найбільша кількість ітерацій"};
        QTest::newRow("linear systems") << 1 << QStringList{"Точність ε", "Найбільша кількість ітерацій",
                                                            "Параметр релаксації ω",
                                                            "Вибір головного елемента (1 — так, 0 — ні)"};
        QTest::newRow("integrals") << 3 << QStringList{"Точність ε", "Крок h", "Кількість точок"};
        QTest::newRow("ode") << 6 << QStringList{"Крок h"};
    }

    // Measures every control with the group closed, opens it, checks the new layout against those
    // measurements, then closes it and expects the first layout back to the pixel.
    void opensOverTheOutputBox() {
        QFETCH(int, number);
        QFETCH(QStringList, labels);
        auto page = MakePage(number);
        page->resize(760, 660);  // the window's first size
        page->show();
        auto* group = page->findChild<ParameterGroup*>();
        QVERIFY(group);
        QStringList shown;
        // Label() gives null for a parameter the page has no field for, so the list holds just the
        // labels this page has.
        for (const ParameterKind kind : kParameterKinds)
            if (group->Label(kind)) shown << group->Label(kind)->text();
        QCOMPARE(shown, labels);
        QVERIFY(group->isHidden());
        QVERIFY(!group->Toggle->isChecked());

        // Layout changes are carried out when posted events are handled. Without this the
        // rectangles below could be those from before the layout settled; the same holds after
        // each click on the toggle.
        QCoreApplication::processEvents();
        const QList<QWidget*> controls = Controls(page.get(), group);
        // Each control's rectangle on the page.
        const auto onPage = [&](QWidget* w) { return QRect(w->mapTo(page.get(), QPoint()), w->size()); };
        // Kept in step with controls: closed[i] is the rectangle of controls[i], which the last
        // loop relies on.
        QList<QRect> closed;
        for (QWidget* control : controls) closed << onPage(control);
        auto* memo = page->findChild<QPlainTextEdit*>("outputBox");
        const QRect memoClosed = onPage(memo);

        QTest::mouseClick(group->Toggle, Qt::LeftButton);
        QVERIFY(group->isVisible());
        QCoreApplication::processEvents();
        // The group takes room from the output box (and, on the linear page, from the grid above it).
        const auto bottom = [&](QWidget* w) { return w->mapTo(page.get(), QPoint(0, w->height())).y(); };
        // QRect::bottom() is the last row inside the rectangle, while the lambda gives the edge
        // just below it. A box at y=400 with height 200 has bottom() 599 and edge 600, hence the +
        // 1. The lower edge must stay where it was, so the box gives up room only at its top.
        QCOMPARE(bottom(memo), memoClosed.bottom() + 1);
        QVERIFY(onPage(memo).top() >= onPage(group).bottom());
        QVERIFY(memo->height() < memoClosed.height());
        // The box may shrink, but not past its own minimum; otherwise the layout would have to
        // squeeze or push out something else.
        QVERIFY(memo->height() >= memo->minimumHeight());
        // The second check catches a control pushed off the page, which the overlap check alone
        // would let through. The object name in the failure tells which control it was.
        for (QWidget* control : controls) {
            QVERIFY2(!onPage(control).intersects(onPage(group)), qPrintable(control->objectName()));
            QVERIFY2(page->rect().contains(onPage(control)), qPrintable(control->objectName()));
        }
        // Every field shows whole inside the group.
        for (QWidget* field : group->Inputs()) {
            // Inputs() lists the toggle too, but it has to stay clickable while the group is
            // hidden, so it lies outside the group and would fail the containment check.
            if (field == group->Toggle) continue;
            QVERIFY(field->isVisible());
            QVERIFY(group->rect().contains(QRect(field->mapTo(group, QPoint()), field->size())));
        }

        QTest::mouseClick(group->Toggle, Qt::LeftButton);
        QVERIFY(group->isHidden());
        QCoreApplication::processEvents();
        for (int i = 0; i < controls.size(); ++i) QCOMPARE(onPage(controls[i]), closed[i]);
    }

    // Walks the method list and checks the three fields after each choice: first which are enabled
    // and what they show, then what happens to typed text when the method changes.
    void fieldsFollowTheMethod() {
        QuadraturePage page;
        ParameterGroup* group = page.Parameters;
        QLineEdit* eps = group->Field(ParameterKind::Eps);
        QLineEdit* step = group->Field(ParameterKind::Step);
        QLineEdit* bound = group->Field(ParameterKind::MaxIterations);
        // The one MaxIterations field stands for different parameters, so its label and text
        // change with the method. Both are checked even when the field is off: left rectangles
        // leave it disabled, yet it shows "Кількість точок" and 50000.
        const struct {
            const char* method;
            bool eps, step, bound;
            QString boundLabel, boundText;
        } rows[] = {
            {"лівих прямокутників", false, true, false, "Кількість точок", "50000"},
            {"Монте-Карло", false, true, true, "Кількість точок", "50000"},
            {"Сімпсона", true, false, true, "Найбільша кількість проходів", "24"},
            {"подвійного перерахунку", true, false, true, "Найбільша кількість проходів", "25"},
        };
        for (const auto& row : rows) {
            // findText gives -1 for a name the list lacks, and setting -1 selects nothing. The
            // check on the next line then fails with the method's name instead of with a puzzling
            // field state.
            page.methodList->setCurrentIndex(page.methodList->findText(row.method));
            QVERIFY2(page.methodList->currentIndex() >= 0, row.method);
            QCOMPARE(eps->isEnabled(), row.eps);
            QCOMPARE(step->isEnabled(), row.step);
            QCOMPARE(bound->isEnabled(), row.bound);
            QCOMPARE(group->Label(ParameterKind::MaxIterations)->text(), row.boundLabel);
            QCOMPARE(bound->text(), row.boundText);
        }
        QCOMPARE(eps->text(), QStringLiteral("0.0002"));
        QCOMPARE(step->text(), QStringLiteral("0.0002"));

        // What was typed stays with its parameter: Simpson's bound is not the double recount's.
        page.methodList->setCurrentIndex(5);
        // The field is shared but its text is stored for each parameter. The 500 typed at index 5
        // gives way to the untouched 25 at index 6 and returns when index 5 is chosen again.
        bound->setText("500");
        page.methodList->setCurrentIndex(6);
        QCOMPARE(bound->text(), QStringLiteral("25"));
        page.methodList->setCurrentIndex(5);
        QCOMPARE(bound->text(), QStringLiteral("500"));
        // The step is one parameter of the four fixed-step rules and Monte Carlo.
        page.methodList->setCurrentIndex(0);
        // The opposite of the bound above: 0.01 typed at index 0 must still be there at index 4,
        // because both methods read the same step.
        step->setText("0.01");
        page.methodList->setCurrentIndex(4);
        QCOMPARE(step->text(), QStringLiteral("0.01"));

        // With nothing selected there is no method to read a field, so all three must be off.
        page.methodList->setCurrentIndex(-1);  // no method chosen
        QVERIFY(!eps->isEnabled() && !step->isEnabled() && !bound->isEnabled());
    }

    // A field the chosen method does not read stays off, with its label, after a run, a comparison and a
    // stopped run: the end of a run gives back only what the run took.
    void unusedFieldsStayDisabledAfterRuns() {
        QuadraturePage page;
        page.show();
        page.methodList->setCurrentIndex(0);  // left rectangles: the step alone
        QLineEdit* eps = page.Parameters->Field(ParameterKind::Eps);
        QLineEdit* step = page.Parameters->Field(ParameterKind::Step);
        QLabel* epsLabel = page.Parameters->Label(ParameterKind::Eps);
        const QString epsName = epsLabel->text();
        // Reads the widgets afresh at each call, so the same condition is checked after every kind
        // of run. The label's text is included because a run must not leave another parameter's
        // name on the disabled field.
        const auto onlyTheStep = [&] {
            return step->isEnabled() && !eps->isEnabled() && !epsLabel->isEnabled() && epsLabel->text() == epsName;
        };
        QVERIFY(onlyTheStep());
        page.formulaEdit->setText("x");
        page.bEdit->setText("1");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // QTRY_VERIFY keeps handling events while it waits, so the end of the run can reach the
        // page. A plain check could find the run still going.
        QTRY_VERIFY(!page.Running());
        QVERIFY(onlyTheStep());
        QTest::mouseClick(page.compareButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.Running(), 20000);
        QVERIFY(onlyTheStep());
        page.formulaEdit->setText("x*x+0*fac(170)");  // 10^8 cells of a formula of about a microsecond
        // The step is still the default 0.0002, so the width of 20000 gives 20000 / 0.0002 = 10^8
        // cells. The run has to be this long to be still going at the check of Running() below; a
        // short one would leave nothing to stop.
        page.aEdit->setText("-10000");
        page.bEdit->setText("10000");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QVERIFY(page.Running());
        QVERIFY(!step->isEnabled());  // everything rests while it computes
        // The page may go on running for a moment after the request, so the fields are looked at
        // only once Running() is false.
        page.StopRun();
        QTRY_VERIFY_WITH_TIMEOUT(!page.Running(), 5000);
        QVERIFY(onlyTheStep());
        QVERIFY(messages.isEmpty());
    }

    // Types values that change the answer visibly, so a run that ignored the field and used its
    // default could not give the expected text.
    void valuesReachTheRun() {
        QuadraturePage integrals;
        integrals.formulaEdit->setText("x");
        integrals.bEdit->setText("1");
        integrals.Parameters->Field(ParameterKind::Step)->setText("0.25");
        QTest::mouseClick(integrals.runButton, Qt::LeftButton);
        QStringList lines = Lines(integrals.outputBox);
        QCOMPARE(lines.value(1), QStringLiteral("  з параметрами: h=0.25"));
        // Left rectangles of f=x on [0, 1] with h=0.25 give 0.25·(0 + 0.25 + 0.5 + 0.75) = 0.375.
        // The default step would come close to the true 0.5.
        QVERIFY2(lines.value(2).endsWith("S=0.375"), qPrintable(lines.value(2)));

        LinearSystemsPage linear;
        linear.variableCountEdit->setText("2");
        linear.equationCountEdit->setText("2");
        QTest::mouseClick(linear.changeSizeButton, Qt::LeftButton);
        const char* cells[2][3] = {{"4", "1", "1"}, {"1", "3", "2"}};
        // Type takes the column before the row. The + 1 on both skips the grid's label column and
        // header row; the third cell of each row is the right-hand side, so the system is
        // 4x₁+x₂=1, x₁+3x₂=2.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) Type(linear.matrixGrid, j + 1, i + 1, cells[i][j]);
        linear.methodList->setCurrentIndex(LinearSystemsMethodAt("seidel"));
        // A tolerance this loose accepts the first sweep. From the start (1, 2), the right-hand
        // sides, it gives x₁=(1-2)/4=-0.25 and x₂=(2+0.25)/3=0.75, far from the exact 1/11 and
        // 7/11 that a small ε would approach.
        linear.Parameters->Field(ParameterKind::Eps)->setText("10");
        QTest::mouseClick(linear.runButton, Qt::LeftButton);
        lines = Lines(linear.outputBox);
        QCOMPARE(lines.value(1), QStringLiteral("  з параметрами: ε=10, найбільша кількість ітерацій 100000"));
        QVERIFY2(lines.value(2).endsWith("x₁=-0.25 x₂=0.75"), qPrintable(lines.value(2)));
        QVERIFY(messages.isEmpty());
    }

    // The equations page's own fields: "Кратність m" for the multiple root's tangents and "φ(x)=" for simple
    // iteration, each enabled only for its method (also after a run), its text reaching the run and kept with
    // the page's inputs.
    void ownFieldsOfTheEquationsPage() {
        RootsPage page;
        auto* multiplicity = page.findChild<QLineEdit*>("multiplicityEdit");
        auto* phi = page.findChild<QLineEdit*>("phiEdit");
        // findChild gives null when no child has that object name; stopping here keeps the later
        // lines from using a null pointer.
        QVERIFY(multiplicity && phi);
        QCOMPARE(page.findChild<QLabel*>("phiLabel")->text(), QStringLiteral("φ(x)="));
        const struct {
            const char* method;
            bool multiplicity, phi;
        } rows[] = {{"хорд", false, false}, {"дотичних для кратного кореня", true, false}, {"простої ітерації", false, true}};
        for (const auto& row : rows) {
            page.methodList->setCurrentIndex(page.methodList->findText(row.method));
            QVERIFY2(page.methodList->currentIndex() >= 0, row.method);
            QCOMPARE(multiplicity->isEnabled(), row.multiplicity);
            QCOMPARE(phi->isEnabled(), row.phi);
        }

        // The loop ended on simple iteration, so that method is still chosen and the run reads
        // φ(x). Reordering the rows would break this part.
        page.formulaEdit->setText("x-cos(x)");
        page.bEdit->setText("1");
        phi->setText("cos(x)");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox).value(1), QStringLiteral("  з φ(x)=cos(x), x₀=A"));
        QVERIFY(phi->isEnabled() && !multiplicity->isEnabled());  // as before the run
        QCOMPARE(CapturePageInputs(&page).value("phiEdit").toString(), QStringLiteral("cos(x)"));

        page.methodList->setCurrentIndex(page.methodList->findText("дотичних для кратного кореня"));
        // The root 1 of (x-1)^3 has multiplicity 3. The multiplicity field is still empty here, so
        // the run has to estimate m itself and say so.
        page.formulaEdit->setText("(x-1)^3");
        page.bEdit->setText("3");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QCOMPARE(Lines(page.outputBox).value(6), QStringLiteral("  з оціненою кратністю m=3"));
        multiplicity->setText("2.5");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // messages is not cleared within a test, so a list of exactly one text also shows that the
        // two runs before this one raised no error.
        QCOMPARE(messages, QStringList{"Кратність m: «2.5» — потрібне ціле число від 1 до 100"});
        QVERIFY(!phi->isEnabled() && multiplicity->isEnabled());
    }

    void aBadValueIsRefusedAndNothingIsWritten() {
        OdePage page;
        page.Parameters->Field(ParameterKind::Step)->setText("-1");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        // The message carries the field's label, the text as typed and the rule it broke. A single
        // entry means the rest of the page's starting inputs were accepted.
        QCOMPARE(messages, QStringList{"Крок h: «-1» — потрібне число, більше за нуль"});
        // Not even the method's heading may appear, so the check has to come before the first line
        // is written.
        QVERIFY(page.outputBox->toPlainText().isEmpty());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ParameterGroupTest)
#include "tst_parameter_group.moc"
