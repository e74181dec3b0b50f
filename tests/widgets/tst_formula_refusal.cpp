// The formula pages refuse to run a formula that did not compile: "Виконати" says why in the message box
// and nothing runs; once the field compiles, it runs again. A formula as long as the field holds runs.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTest>

#include <memory>

#include "PageTestSupport.h"
#include "pages/ode_page.h"
#include "pages/quadrature_page.h"
#include "pages/roots_page.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "widgets/error_handler.h"

namespace {
std::unique_ptr<FormulaPage> MakePage(int number) {
    switch (number) {
    case 0: return std::make_unique<RootsPage>();
    case 3: return std::make_unique<QuadraturePage>();
    default: return std::make_unique<OdePage>();
    }
}

QString Repeat(const QString& piece, int times) { return piece.repeated(times); }
}  // namespace

class FormulaRefusalTest : public QObject {
    Q_OBJECT
    QStringList messages;

    // "Виконати", and the lines once the run (on its worker) has finished.
    static void Run(FormulaPage* page, QStringList& lines) {
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->runButton->isEnabled(), 60000);
        lines = Lines(page->outputBox);
    }

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }
    void init() { messages.clear(); }

    void refusedWithTheReason_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QString::fromStdString(ErrorText(ErrorKind::FormulaNumberTooLarge, "1e400"));
        QTest::newRow("equations") << 0 << "x+1e400" << tooLarge;
        QTest::newRow("integrals") << 3 << "sin(x*1e400)" << tooLarge;
        QTest::newRow("ode") << 6 << "x+y-1e400" << tooLarge;
        QTest::newRow("a field of digits")
            << 3 << Repeat("1", 32767)
            << QString::fromStdString(ErrorText(ErrorKind::FormulaNumberTooLarge, std::string(40, '1') + "…"));
    }

    void refusedWithTheReason() {
        QFETCH(int, number);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        auto page = MakePage(number);
        page->formulaEdit->setText(formula);
        QCOMPARE(page->formulaEdit->text(), formula);
        QStringList lines;
        Run(page.get(), lines);
        QVERIFY(lines.isEmpty());
        QCOMPARE(messages, QStringList{message});

        messages.clear();
        page->formulaEdit->setText("x-1");
        Run(page.get(), lines);
        QVERIFY(!lines.isEmpty());
        QVERIFY(messages.isEmpty());
    }

    void theLongestFormulaRuns() {
        // 10,921 unary minus signs nested around x: exactly -x, in 32,764 characters.
        auto page = MakePage(3);
        page->methodList->setCurrentIndex(5);  // Simpson
        page->aEdit->setText("0");
        page->bEdit->setText("3");
        page->formulaEdit->setText("-x");
        QStringList shortLines, longLines;
        Run(page.get(), shortLines);
        QVERIFY(shortLines.size() >= 3);
        page->outputBox->clear();
        const QString nested = Repeat("-(", 10921) + "x" + Repeat(")", 10921);
        page->formulaEdit->setText(nested);
        QCOMPARE(page->formulaEdit->text().size(), nested.size());
        Run(page.get(), longLines);
        QVERIFY(messages.isEmpty());
        QCOMPARE(longLines.size(), shortLines.size());
        // The third line repeats the formula.
        QCOMPARE(longLines.mid(0, 2), shortLines.mid(0, 2));
        QCOMPARE(longLines.mid(3), shortLines.mid(3));
        QCOMPARE(longLines[2], shortLines[2].replace("-x", nested));
    }
};

QTEST_MAIN(FormulaRefusalTest)
#include "tst_formula_refusal.moc"
