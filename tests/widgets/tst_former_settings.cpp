// Inputs kept by an earlier version under the pages' former names (the settings groups of its page
// classes) are read once when the window starts, shown on the pages, and written back under the names now;
// the former groups are gone from the file afterwards.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "PageTestSupport.h"
#include "pages/formula_page.h"
#include "pages/linear_programming_page.h"
#include "pages/linear_systems_page.h"
#include "pages/page_inputs.h"
#include "pages/page_modules.h"
#include "pages/page_registry.h"
#include "pages/point_page.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/page_host.h"

namespace {

// One page's group as the earlier version wrote it: its page number, its former name, and every key it
// saved with its value (grid cells as "column<TAB>row<TAB>text"), none of them a fresh page's.
struct FormerGroup {
    int page;
    const char* was;
    QVariantMap inputs;
};

QStringList Cells(std::initializer_list<const char*> cells) {
    QStringList list;
    for (const char* cell : cells) list << QString::fromUtf8(cell);
    return list;
}

const std::vector<FormerGroup>& FormerFile() {
    static const std::vector<FormerGroup> groups = {
        {0, "TfrmEguation",
         {{"EditFormula", "x*x*x-2*x-5"}, {"EditA", "2"}, {"EditB", "3"}, {"EditEps", "1e-6"}, {"EditMaxIter", "500"},
          {"EditExact", "2,0945514815"}, {"Metod/index", 2}, {"Metod/text", QStringLiteral("комбінований")}}},
        {1, "TfrmLineQsys",
         {{"edtWidth", "2"}, {"edtHeight", "2"}, {"EditEps", "0.01"}, {"EditMaxIter", "40"}, {"Metod/index", 4},
          {"Metod/text", QStringLiteral("Зейделя")}, {"StringGrid1/columns", 4}, {"StringGrid1/rows", 3},
          {"StringGrid1/cells", Cells({"0\t0\t ", "1\t0\tx1", "2\t0\tx2", "0\t1\t1", "1\t1\t4", "2\t1\t1", "3\t1\t9",
                                       "0\t2\t2", "1\t2\t1", "2\t2\t3", "3\t2\t7,5"})}}},
        {2, "TfrmInterpol",
         {{"Edit2", "3"}, {"Edit3", "2"}, {"EditDataError", "0.5e-3"}, {"Metod/index", 1},
          {"Metod/text", QStringLiteral("Ньютона (перша формула)")}, {"StringGrid1/columns", 4}, {"StringGrid1/rows", 2},
          {"StringGrid1/cells", Cells({"0\t0\tx=", "1\t0\t1", "2\t0\t2", "3\t0\t3", "0\t1\ty=", "1\t1\t1", "2\t1\t4",
                                       "3\t1\t9"})},
          {"StringGrid2/columns", 3}, {"StringGrid2/rows", 1}, {"StringGrid2/cells", Cells({"0\t0\tx=", "1\t0\t1.5", "2\t0\t2.5"})}}},
        {3, "TfrmIntegral",
         {{"EditFormula", "sin(x)"}, {"EditA", "0"}, {"EditB", "pi"}, {"EditEps", "1e-5"}, {"EditMaxIter", "1000"},
          {"EditStep", "0.01"}, {"EditExact", "2"}, {"Metod/index", 5}, {"Metod/text", QStringLiteral("Сімпсона")}}},
        {4, "TfrmDifferential",
         {{"Edit2", "3"}, {"Edit3", "1"}, {"EditDataError", "0.001"}, {"StringGrid1/columns", 4}, {"StringGrid1/rows", 2},
          {"StringGrid1/cells", Cells({"0\t0\tx=", "1\t0\t0", "2\t0\t0.5", "3\t0\t1", "0\t1\ty=", "1\t1\t1", "2\t1\t1.25",
                                       "3\t1\t2"})},
          {"StringGrid2/columns", 2}, {"StringGrid2/rows", 1}, {"StringGrid2/cells", Cells({"0\t0\tx=", "1\t0\t0.25"})}}},
        {5, "TfrmLineprog",
         {{"Edit1", "2"}, {"EditRows", "2"}, {"ComboBox1/index", 1}, {"ComboBox1/text", QStringLiteral("Мінімум")},
          {"StringGrid1/columns", 4}, {"StringGrid1/rows", 3},
          {"StringGrid1/cells", Cells({"0\t0\ta1", "1\t0\ta2", "2\t0\tзнак", "3\t0\tb", "0\t1\t1", "1\t1\t1", "2\t1\t≥",
                                       "3\t1\t4", "0\t2\t2", "1\t2\t1", "2\t2\t≥", "3\t2\t6"})},
          {"StringGrid2/columns", 2}, {"StringGrid2/rows", 2}, {"StringGrid2/cells", Cells({"0\t0\tC1", "1\t0\tC2", "0\t1\t3", "1\t1\t2"})}}},
        {6, "TfrmDiffequa",
         {{"EditFormula", "x+y"}, {"EditA", "0"}, {"EditB", "1"}, {"EditY0", "1"}, {"EditStep", "0.05"},
          {"EditExact", "3.4365636569"}, {"EditExactSolution", "2*exp(x)-x-1"}, {"Metod/index", 1},
          {"Metod/text", QStringLiteral("Рунге–Кутти")}}},
    };
    return groups;
}

// A settings value as the file gives it back: a list, or else its text.
QString Text(const QVariant& value) {
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join('|') : value.toString();
}

}  // namespace

class FormerSettingsTest : public QObject {
    Q_OBJECT

    QStringList messages;
    QTemporaryDir settingsFolder;

    QString SettingsFile() const { return settingsFolder.filePath("tervalan.conf"); }

    // The file as the earlier version left it, plus `extra` entries.
    void WriteFormerFile(const QVariantMap& extra = {}) {
        QSettings former(SettingsFile(), QSettings::IniFormat);
        former.clear();
        for (const FormerGroup& group : FormerFile())
            for (auto it = group.inputs.cbegin(); it != group.inputs.cend(); ++it)
                former.setValue(QString::fromLatin1(group.was) + '/' + it.key(), it.value());
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) former.setValue(it.key(), it.value());
    }

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder.isValid());
        KeepInputsInFile(SettingsFile());
        CollectMessages(messages);
        RegisterPageModules();
    }

    void cleanupTestCase() { StopKeepingInputs(); }

    // Every former group has a page under a new name, and no two pages had the same former name.
    void everyPageKnowsItsFormerName() {
        QCOMPARE(int(FormerPageNames().size()), int(FormerFile().size()));
        for (const FormerGroup& group : FormerFile()) {
            const QString now = FormerPageNames().at(QString::fromLatin1(group.was));
            QCOMPARE(now.toStdString(), PageRegistry[group.page]);
            QVERIFY(now != QString::fromLatin1(group.was));
        }
    }

    // The window starts on an earlier version's file: each page shows every field, list and grid as it
    // was typed, nothing is told as damaged, and the file holds the inputs under the new names only.
    void inputsKeptUnderFormerNamesAreRestoredAndMoved() {
        WriteFormerFile();
        auto* window = new MainWindow;
        TheAboutBox = new AboutBox(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const FormerGroup& group : FormerFile()) {
            ShowPage(group.page);
            QVERIFY(CurrentPage);
            const PageInputs shown = CapturePageInputs(CurrentPage);
            for (auto it = group.inputs.cbegin(); it != group.inputs.cend(); ++it) {
                // A saved list item is found by its text; its position is the current list's, which may have grown.
                if (it.key() == "Metod/index" && group.inputs.contains("Metod/text")) continue;
                QVERIFY2(shown.contains(it.key()) && Text(shown.value(it.key())) == Text(it.value()),
                         qPrintable(QStringLiteral("%1/%2: %3").arg(group.was, it.key(), Text(shown.value(it.key())))));
            }
        }
        // A few fields read straight from their widgets, not through the capture above.
        ShowPage(0);
        auto* roots = qobject_cast<FormulaPage*>(CurrentPage.data());
        QVERIFY(roots);
        QCOMPARE(roots->EditFormula->text(), QStringLiteral("x*x*x-2*x-5"));
        QCOMPARE(roots->Metod->currentIndex(), 2);
        ShowPage(1);
        auto* linear = qobject_cast<LinearSystemsPage*>(CurrentPage.data());
        QVERIFY(linear);
        QCOMPARE(Row(linear->StringGrid1, 2), QStringList({"2", "1", "3", "7,5"}));
        ShowPage(5);
        auto* lineprog = qobject_cast<LinearProgrammingPage*>(CurrentPage.data());
        QVERIFY(lineprog);
        QCOMPARE(lineprog->ComboBox1->currentText(), QStringLiteral("Мінімум"));
        QCOMPARE(Row(lineprog->StringGrid1, 1), QStringList({"1", "1", "≥", "4"}));
        const auto* notice = window->findChild<QLabel*>("KeepingNotice");
        QVERIFY2(!notice || notice->text().isEmpty(), qPrintable(notice ? notice->text() : QString()));
        QVERIFY(messages.isEmpty());

        // Closed as the student closes the program: the window's own entries are written too.
        window->close();
        ClosePages();
        delete window;
        QSettings moved(SettingsFile(), QSettings::IniFormat);
        QStringList expectedGroups{QStringLiteral("Window")};
        for (const FormerGroup& group : FormerFile()) {
            const QString now = QString::fromStdString(PageRegistry[group.page]);
            expectedGroups << now;
            for (auto it = group.inputs.cbegin(); it != group.inputs.cend(); ++it) {
                if (it.key() == "Metod/index" && group.inputs.contains("Metod/text")) continue;  // as above
                QCOMPARE(Text(moved.value(now + '/' + it.key())), Text(it.value()));
            }
        }
        QStringList groups = moved.childGroups();
        groups.sort();
        expectedGroups.sort();
        QCOMPARE(groups, expectedGroups);
    }

    // A file that holds a page's inputs under both names (an earlier version ran after this one): the
    // inputs under the name now stay, the former group goes.
    void inputsUnderTheNameNowWin() {
        const QString now = QString::fromStdString(PageRegistry[3]);
        WriteFormerFile({{now + "/EditFormula", "cos(x)"}});
        QCOMPARE(MoveFormerPageInputs(FormerPageNames()).size(), qsizetype(FormerFile().size()));
        QSettings moved(SettingsFile(), QSettings::IniFormat);
        QCOMPARE(moved.value(now + "/EditFormula").toString(), QStringLiteral("cos(x)"));
        QVERIFY(!moved.contains(now + "/EditB"));
        QVERIFY(!moved.childGroups().contains("TfrmIntegral"));
        QCOMPARE(moved.value(QString::fromStdString(PageRegistry[0]) + "/EditFormula").toString(),
                 QStringLiteral("x*x*x-2*x-5"));
        // Read once: a second start finds nothing to move.
        QVERIFY(MoveFormerPageInputs(FormerPageNames()).isEmpty());
    }
};

QTEST_MAIN(FormerSettingsTest)
#include "tst_former_settings.moc"
