// Nothing typed is lost by moving around: every topic page keeps its inputs and its output while other
// topics are shown and the help window is open, a run goes on in the background and shows its result on
// return, another page runs meanwhile, closing stops every run and saves the inputs, the next start
// restores them, and "Відновити початкові дані" brings a page back to its defaults.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "PageTestSupport.h"
#include "pages/formula_page.h"
#include "pages/linear_systems_page.h"
#include "topics/linear_systems.h"
#include "pages/page_inputs.h"
#include "pages/page_modules.h"
#include "platform/NumberText.h"
#include "shell/about_box.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/page_host.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

namespace {

constexpr int kTopics = 7;
constexpr int kIntegralsPage = 3;
constexpr int kLinearPage = 1;
constexpr int kEquationsPage = 0;
constexpr int kOdePage = 6;
// A run that stops only when asked: 10^8 cells of 0.0002 (the most a step may give) of a formula that
// takes about a microsecond, a couple of minutes in all.
const char* const kEndlessB = "20000";
const char* const kEndlessFormula = "x*x+0*fac(170)";
// A run of about a second: long enough to be shown as running, short enough to wait for.
const char* const kSecondLongB = "5000";
constexpr int kRunTimeoutMs = 120000;

// A field the student types into, as the page shows it (not the editor inside a list or a grid).
bool IsField(const QLineEdit* edit) {
    return !edit->objectName().isEmpty() && !edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget());
}

enum class Output { Shown, Left };

// Everything on a page a student can type, choose or read (or only the inputs), by widget name.
QStringList Snapshot(const QWidget* page, Output output = Output::Shown) {
    QStringList state;
    for (const auto* edit : page->findChildren<QLineEdit*>())
        if (IsField(edit)) state << edit->objectName() + "=" + edit->text();
    for (const auto* list : page->findChildren<QComboBox*>())
        if (!list->objectName().isEmpty())  // a page's inputs are named; the steps' table chooser is not
            state << list->objectName() + "=" + QString::number(list->currentIndex()) + ":" + list->currentText();
    for (const auto* grid : page->findChildren<StringGrid*>()) {
        QString cells;
        for (const auto& row : grid->AllTexts())
            for (const auto& cell : row) cells += QString::fromStdString(cell) + "|";
        state << grid->objectName() + "=" + QString::number(grid->ColCount()) + "x" + QString::number(grid->RowCount()) +
                     ":" + cells;
    }
    if (output == Output::Shown)
        for (const auto* memo : page->findChildren<QPlainTextEdit*>()) state << memo->objectName() + "=" + memo->toPlainText();
    return state;
}

// Changes every input of the page and writes into its output box, so each differs from a fresh page.
void TypeOverEverything(QWidget* page, int number) {
    for (auto* edit : page->findChildren<QLineEdit*>())
        if (IsField(edit)) edit->setText(QStringLiteral("%1 in %2").arg(number).arg(edit->objectName()));
    for (auto* list : page->findChildren<QComboBox*>()) list->setCurrentIndex(list->count() - 1);
    for (auto* grid : page->findChildren<StringGrid*>()) grid->SetCell(1, 1, QStringLiteral("cell %1").arg(number));
    for (auto* memo : page->findChildren<QPlainTextEdit*>()) memo->setPlainText(QStringLiteral("output %1").arg(number));
}

QStringList Lines(const FormulaPage* page) { return Lines(page->outputBox); }

}  // namespace

class KeepingTest : public QObject {
    Q_OBJECT

    MainWindow* window = nullptr;
    QStringList messages;
    QTemporaryDir settingsFolder;

    QString SettingsFile() const { return settingsFolder.filePath("tervalan.conf"); }

    // What the status bar says about the kept inputs.
    QString Notice() const {
        const auto* notice = window->findChild<QLabel*>("KeepingNotice");
        return notice ? notice->text() : QString();
    }

    void NewWindow() {
        window = new MainWindow;
        TheAboutBox = new AboutBox(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // Shown as the student does: the topic's item.
    Page* Show(int number) {
        window->OnTopicChosen(window->TopicsMenu->actions().at(number));
        return CurrentPage;
    }

    // The help of the topic shown, as F1 opens it; the page stays shown behind the window.
    void OpenHelp() {
        window->actTopicHelp->trigger();
        QVERIFY(MadeHelpWindow() && MadeHelpWindow()->isVisible());
    }

    template <typename Page>
    Page* ShowAs(int number) {
        return qobject_cast<Page*>(Show(number));
    }

    void StartIntegral(FormulaPage* page, const char* b) {
        page->formulaEdit->setText(QByteArray(b) == kEndlessB ? kEndlessFormula : "x*x");
        page->aEdit->setText("0");
        page->bEdit->setText(b);
        page->methodList->setCurrentIndex(0);
        QTest::mouseClick(page->runButton, Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder.isValid());
        KeepInputsInFile(SettingsFile());
        CollectMessages(messages);
        RegisterPageModules();
        NewWindow();
    }

    void cleanupTestCase() {
        ClosePages();
        delete window;
        StopKeepingInputs();
    }

    void init() { messages.clear(); }
    void cleanup() {
        if (!messages.isEmpty()) qInfo("messages: %s", qPrintable(messages.join(" | ")));
    }

    void everyInputAndTheOutputStayInPlace() {
        QStringList typed[kTopics];
        for (int number = 0; number < kTopics; ++number) {
            Page* page = Show(number);
            QVERIFY(page);
            const QStringList fresh = Snapshot(page);
            TypeOverEverything(page, number);
            typed[number] = Snapshot(page);
            QVERIFY2(typed[number] != fresh, qPrintable(page->objectName()));
        }
        // Every topic with its help open, and each topic again by its tab.
        for (int number = 0; number < kTopics; ++number) {
            Show(number);
            OpenHelp();
            QCOMPARE(CurrentPageNumber, number);
            QVERIFY(CurrentPage->isVisible());
        }
        for (int number = kTopics - 1; number >= 0; --number) {
            window->TopicTabs->setCurrentIndex(number == 0 ? 1 : 0);
            window->TopicTabs->setCurrentIndex(number);
            QCOMPARE(CurrentPageNumber, number);
            QCOMPARE(Snapshot(CurrentPage), typed[number]);
            QVERIFY(CurrentPage->isVisible());
        }
        QVERIFY(messages.isEmpty());
        for (int number = 0; number < kTopics; ++number) {
            Show(number);
            ResetCurrentPageInputs();
        }
    }

    // The run goes on while other pages are shown and another formula page compiles and runs its own
    // formula; back on its page, its lines are those of the same run watched to its end.
    void aRunGoesOnInTheBackground() {
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        QVERIFY(integrals);
        integrals->outputBox->clear();
        StartIntegral(integrals, kSecondLongB);
        QTRY_VERIFY_WITH_TIMEOUT(!integrals->Running(), kRunTimeoutMs);
        const QStringList watched = Lines(integrals);
        QVERIFY(!watched.isEmpty());
        integrals->outputBox->clear();

        StartIntegral(integrals, kSecondLongB);
        QVERIFY(integrals->Running());
        auto* ode = ShowAs<FormulaPage>(kOdePage);
        ode->outputBox->clear();
        ode->formulaEdit->setText("x+1");
        ode->aEdit->setText("0");
        ode->bEdit->setText("1");
        ode->methodList->setCurrentIndex(1);
        QTest::mouseClick(ode->runButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!ode->Running(), kRunTimeoutMs);
        QVERIFY(!Lines(ode).isEmpty());
        OpenHelp();
        QVERIFY(integrals->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!integrals->Running(), kRunTimeoutMs);
        QCOMPARE(Show(kIntegralsPage), integrals);
        QCOMPARE(Lines(integrals), watched);
        QVERIFY(integrals->runButton->isEnabled());
        QVERIFY(messages.isEmpty());
    }

    // An error of a run that ended while its page was hidden is shown when the student comes back.
    void aBackgroundErrorWaitsForItsPage() {
        auto* equations = ShowAs<FormulaPage>(kEquationsPage);
        equations->outputBox->clear();
        equations->formulaEdit->setText("x*x+1");
        equations->aEdit->setText("0");
        equations->bEdit->setText("10");
        equations->methodList->setCurrentIndex(0);
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        integrals->outputBox->clear();
        StartIntegral(integrals, kEndlessB);
        QVERIFY(integrals->Running());
        Show(kEquationsPage);
        QTest::mouseClick(equations->runButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!equations->Running(), kRunTimeoutMs);
        QCOMPARE(messages.size(), 1);  // no root bracketed: shown at once on the page in sight
        Show(kLinearPage);
        integrals->StopRun();
        QTRY_VERIFY_WITH_TIMEOUT(!integrals->Running(), kRunTimeoutMs);
        QCOMPARE(Lines(integrals), QStringList({QString::fromStdString(ErrorText(ErrorKind::Cancelled))}));  // no message
        QCOMPARE(messages.size(), 1);
        integrals->outputBox->clear();

        // A run that fails while hidden: no root of a negative number between 3000 and 4000, where the
        // rectangles' march comes after about half a second.
        Show(kIntegralsPage);
        integrals->formulaEdit->setText("sqrt((x-3000)*(x-4000))");
        integrals->aEdit->setText("0");
        integrals->bEdit->setText(kSecondLongB);
        QTest::mouseClick(integrals->runButton, Qt::LeftButton);
        QVERIFY(integrals->Running());
        Show(kLinearPage);
        QTRY_VERIFY_WITH_TIMEOUT(!integrals->Running(), kRunTimeoutMs);
        QTest::qWait(50);
        QCOMPARE(messages.size(), 1);
        Show(kIntegralsPage);
        QTRY_COMPARE(messages.size(), 2);
        QVERIFY(Lines(integrals).isEmpty());
    }

    // Runs are per page: another page computes and shows its result while one runs, each page has its own
    // progress and "Зупинити", and stopping one leaves the other alone.
    void anotherPageRunsMeanwhile() {
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        integrals->outputBox->clear();
        StartIntegral(integrals, kEndlessB);
        QVERIFY(integrals->Running());

        auto* linear = ShowAs<LinearSystemsPage>(kLinearPage);
        linear->outputBox->clear();
        linear->variableCountEdit->setText("2");
        linear->equationCountEdit->setText("2");
        QTest::mouseClick(linear->changeSizeButton, Qt::LeftButton);
        const char* cells[2][3] = {{"4", "1", "6"}, {"2", "5", "12"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) linear->matrixGrid->SetCell(c + 1, r + 1, cells[r][c]);
        linear->methodList->setCurrentIndex(2);
        QTest::mouseClick(linear->runButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!linear->Running(), kRunTimeoutMs);
        const QStringList solved = {"Метод " + linear->methodList->itemText(2), "  видає такий результат  x₁=1 x₂=2",
                                    "  Кроків виключення: 2"};
        QCOMPARE(Lines(linear->outputBox), solved);
        QVERIFY(integrals->Running());
        QVERIFY(messages.isEmpty());

        QCOMPARE(Show(kIntegralsPage), integrals);
        QVERIFY(integrals->StopButton()->isVisible());
        QTRY_VERIFY(integrals->RunProgress()->maximum() == 0 || integrals->RunProgress()->value() > 0);
        QTest::mouseClick(integrals->StopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!integrals->Running(), kRunTimeoutMs);
        QCOMPARE(Lines(integrals), QStringList({QString::fromStdString(ErrorText(ErrorKind::Cancelled))}));
        QCOMPARE(Lines(linear->outputBox), solved);
        QVERIFY(messages.isEmpty());
    }

    // It asks first: "Скасувати" keeps what was typed, "Відновити" brings the defaults.
    void resetBringsThePageBackToItsDefaults() {
        auto* linear = ShowAs<LinearSystemsPage>(kLinearPage);
        const QString output = linear->outputBox->toPlainText();
        const QStringList fresh = [] {
            LinearSystemsPage page;
            page.outputBox->setPlainText("kept");
            return Snapshot(&page);
        }();
        linear->variableCountEdit->setText("3");
        linear->methodList->setCurrentIndex(LinearSystemsMethodAt("seidel"));
        linear->matrixGrid->SetCell(1, 1, "9");
        linear->outputBox->setPlainText("kept");
        QAction* reset = window->findChild<QAction*>("actResetInputs");
        QVERIFY(reset);
        QCOMPARE(reset->text(), QStringLiteral("&Відновити початкові дані"));
        QVERIFY(window->TopicsMenu->actions().contains(reset));
        const auto answer = [](const QString& button) {
            QTimer::singleShot(0, [button] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box && box->objectName() == QStringLiteral("resetQuestion"));
                for (QAbstractButton* choice : box->buttons())
                    if (choice->text() == button) choice->click();
            });
        };
        const QStringList typed = Snapshot(linear);
        answer(QStringLiteral("Скасувати"));
        reset->trigger();
        QCOMPARE(Snapshot(linear), typed);
        answer(QStringLiteral("Відновити"));
        reset->trigger();
        QCOMPARE(Snapshot(linear), fresh);  // the inputs of a fresh page, the output as it was
        QCOMPARE(CurrentPage.data(), linear);
        linear->outputBox->setPlainText(output);
        QVERIFY(messages.isEmpty());
    }

    // Closing stops every page's run and waits for it, then saves every page's inputs; the next start
    // shows them again, with empty output boxes.
    void closingStopsTheRunsAndTheNextStartRestoresTheInputs() {
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        integrals->outputBox->clear();
        StartIntegral(integrals, kEndlessB);
        auto* ode = ShowAs<FormulaPage>(kOdePage);
        ode->outputBox->clear();
        ode->aEdit->setText("0");
        ode->bEdit->setText("10000000");  // 10^8 steps of 0.1
        ode->formulaEdit->setText("x+0*fac(170)");
        QTest::mouseClick(ode->runButton, Qt::LeftButton);
        QVERIFY(integrals->Running() && ode->Running());

        auto* linear = ShowAs<LinearSystemsPage>(kLinearPage);
        linear->variableCountEdit->setText("3");
        linear->equationCountEdit->setText("3");
        QTest::mouseClick(linear->changeSizeButton, Qt::LeftButton);
        linear->matrixGrid->SetCell(4, 2, "b2");
        linear->matrixGrid->SetCell(2, 3, "2,5");
        linear->methodList->setCurrentIndex(LinearSystemsMethodAt("seidel"));
        linear->outputBox->setPlainText("not kept");
        ode->y0Edit->setText("1.5");
        // A parameter of the method chosen: the method is put back before it, or the field would be refilled.
        auto* equations = ShowAs<FormulaPage>(kEquationsPage);
        equations->methodList->setCurrentIndex(1);
        auto* eps = equations->findChild<QLineEdit*>("epsEdit");
        QVERIFY(eps && eps->isEnabled());
        eps->setText("0.00001");
        Page* interpolation = Show(2);
        auto* points = interpolation->findChild<StringGrid*>("pointGrid");
        points->SetCell(3, 1, "7.25");
        OpenHelp();  // open while the program closes

        QStringList saved[kTopics];
        for (int number = 0; number < kTopics; ++number) saved[number] = Snapshot(Show(number), Output::Left);
        ClosePages();
        QVERIFY(!integrals->Running() && !ode->Running());
        QVERIFY(!Lines(integrals).contains(QString::fromStdString(ErrorText(ErrorKind::Cancelled))));
        QVERIFY(QFile::exists(SettingsFile()));
        delete window;
        QVERIFY(!CurrentPage);

        NewWindow();
        for (int number = 0; number < kTopics; ++number) {
            QCOMPARE(Snapshot(Show(number), Output::Left), saved[number]);
            for (const auto* memo : CurrentPage->findChildren<QPlainTextEdit*>()) QVERIFY(memo->toPlainText().isEmpty());
        }
        auto* restored = ShowAs<LinearSystemsPage>(kLinearPage);
        QCOMPARE(Row(restored->matrixGrid, 2), QStringList({"2", "2", "10", "1", "b2"}));  // on the worked example
        QCOMPARE(restored->methodList->currentIndex(), LinearSystemsMethodAt("seidel"));
        QCOMPARE(Show(kEquationsPage)->findChild<QLineEdit*>("epsEdit")->text(), QStringLiteral("0.00001"));
        QVERIFY(messages.isEmpty());
    }

    // A saved list choice whose item was renamed since keeps its position; a text once typed over the list
    // (lists now take no typing) that names no item leaves the choice as it was; a damaged grid entry is
    // passed over.
    void savedChoicesSurviveChanges() {
        auto* linear = ShowAs<LinearSystemsPage>(kLinearPage);
        PageInputs inputs = CapturePageInputs(linear);
        inputs["methodList/index"] = 3;
        inputs["methodList/text"] = "an old spelling";
        inputs["matrixGrid/cells"] = QStringList({"1\t1\tkept", "x\t1\tbad", "1\t999\tbeyond", "2\t1"});
        QCOMPARE(ApplyPageInputs(linear, inputs), QStringList({"matrixGrid/cells"}));
        QCOMPARE(linear->methodList->currentIndex(), 3);
        QCOMPARE(linear->matrixGrid->Cell(1, 1), QStringLiteral("kept"));
        QCOMPARE(linear->matrixGrid->Cell(2, 1), QString());

        QVERIFY(!linear->methodList->isEditable());
        inputs["methodList/index"] = -1;
        inputs["methodList/text"] = "typed over";
        QCOMPARE(ApplyPageInputs(linear, inputs), QStringList({"methodList/index", "matrixGrid/cells"}));
        QCOMPARE(linear->methodList->currentIndex(), 3);
    }

    // Fields and cells take a few hundred characters, typed or restored; the formula field a line's 32767.
    void inputsHaveALengthBound() {
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        QCOMPARE(integrals->aEdit->maxLength(), kMaxInputLength);
        QCOMPARE(integrals->formulaEdit->maxLength(), 32767);
        auto* linear = ShowAs<LinearSystemsPage>(kLinearPage);
        StringGrid* grid = linear->matrixGrid;
        grid->setCurrentCell(1, 1);
        grid->editItem(grid->item(1, 1));
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), StringGrid::kMaxCellLength);
        grid->closePersistentEditor(grid->item(1, 1));
        // Whatever editor a page gives its grid, the cell keeps no more than the bound.
        grid->item(1, 1)->setText(QString(StringGrid::kMaxCellLength + 10, '7'));
        QCOMPARE(grid->Cell(1, 1), QString(StringGrid::kMaxCellLength, '7'));
        ResetCurrentPageInputs();
    }

    // The inputs are saved when a run starts and a few seconds after the last edit, the window open.
    void inputsAreSavedWhileTheWindowIsOpen() {
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        const QString group = integrals->objectName() + "/";
        integrals->formulaEdit->setText("x*x*x");
        integrals->aEdit->setText("0");
        integrals->bEdit->setText("2");
        QTest::mouseClick(integrals->runButton, Qt::LeftButton);
        QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).value(group + "formulaEdit").toString(),
                 QStringLiteral("x*x*x"));
        QTRY_VERIFY_WITH_TIMEOUT(!integrals->Running(), kRunTimeoutMs);
        integrals->bEdit->setText("3,5");
        QTRY_COMPARE_WITH_TIMEOUT(QSettings(SettingsFile(), QSettings::IniFormat).value(group + "bEdit").toString(),
                                  QStringLiteral("3,5"), 4 * kSaveDelayMs);
        QVERIFY(messages.isEmpty());
    }

    // A damaged file: entries of no page and unknown keys of a page are dropped, values that do not fit (a
    // field's text beyond its bound, a grid cell of a megabyte) are left at the page's own, and the status
    // bar says what was reset; the file keeps none of it.
    void aDamagedFileIsMendedAndTold() {
        ClosePages();
        delete window;
        const QString integralsName = QString::fromStdString(PageRegistry[kIntegralsPage]);
        const QString linearName = QString::fromStdString(PageRegistry[kLinearPage]);
        {
            QSettings damaged(SettingsFile(), QSettings::IniFormat);
            damaged.clear();
            damaged.setValue("NoSuchPage/aEdit", "1");
            damaged.setValue("Window/junk", "2");
            damaged.setValue(integralsName + "/formulaEdit", "sin(x)");
            damaged.setValue(integralsName + "/aEdit", QString(kMaxInputLength + 1, '1'));
            damaged.setValue(integralsName + "/Junk", "3");
            damaged.setValue(linearName + "/matrixGrid/columns", "4");
            damaged.setValue(linearName + "/matrixGrid/rows", "3");
            damaged.setValue(linearName + "/matrixGrid/cells",
                             QStringList({"1\t1\t5", "2\t1\t" + QString(1 << 20, '9')}));
        }
        NewWindow();
        const QString atStart = Notice();
        QCOMPARE(atStart, QStringLiteral("Файл налаштувань %1 пошкоджено: відкинуто невідомі записи NoSuchPage/aEdit, "
                                         "Window/junk.")
                              .arg(SettingsFile()));

        const QString freshA = [&] {
            const std::unique_ptr<Page> fresh = PageClasses().Create(integralsName.toStdString());
            return fresh->findChild<QLineEdit*>("aEdit")->text();
        }();
        auto* integrals = ShowAs<FormulaPage>(kIntegralsPage);
        QCOMPARE(integrals->formulaEdit->text(), QStringLiteral("sin(x)"));
        QCOMPARE(integrals->aEdit->text(), freshA);
        auto* linear = ShowAs<LinearSystemsPage>(kLinearPage);
        QCOMPARE(linear->matrixGrid->Cell(1, 1), QStringLiteral("5"));
        QCOMPARE(linear->matrixGrid->Cell(2, 1), QString());
        QCOMPARE(Notice(), atStart + QStringLiteral(" Збережені дані сторінки «%1» пошкоджено: відкинуто невідомі "
                                                    "записи Junk; не відновлено, там початкові дані: aEdit. "
                                                    "Збережені дані сторінки «%2» пошкоджено: не відновлено, там "
                                                    "початкові дані: matrixGrid/cells.")
                                         .arg(integrals->windowTitle(), linear->windowTitle()));

        QSettings mended(SettingsFile(), QSettings::IniFormat);
        for (const QString& gone : {QStringLiteral("NoSuchPage/aEdit"), QStringLiteral("Window/junk"), integralsName + "/Junk"})
            QVERIFY2(!mended.contains(gone), qPrintable(gone));
        QCOMPARE(mended.value(integralsName + "/aEdit").toString(), freshA);
        QVERIFY(messages.isEmpty());
    }

    // A store that cannot be written is told once, in the status bar with its path, at the start; the
    // saves after it fail without another word. Tests run as root, whom permissions do not stop: the
    // file's folder is a regular file, which no one can create a file in.
    void aStoreThatCannotBeWrittenIsToldOnce() {
        ClosePages();
        delete window;
        const QString blocker = settingsFolder.filePath("not-a-folder");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = blocker + "/tervalan.conf";
        KeepInputsInFile(path);
        NewWindow();
        const QString told = Notice();
        QCOMPARE(told, QStringLiteral("Введені дані не вдається зберегти: файл %1 недоступний для запису. "
                                      "Після закриття програми їх не буде відновлено.")
                           .arg(path));
        auto* equations = ShowAs<FormulaPage>(kEquationsPage);
        equations->formulaEdit->setText("x-1");
        QTest::mouseClick(equations->runButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!equations->Running(), kRunTimeoutMs);
        SavePageInputs(equations);
        ClosePages();
        QCOMPARE(Notice(), told);
        QVERIFY(!QFile::exists(path));
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(KeepingTest)
#include "tst_keeping.moc"
