// The equations, integrals and ODE pages: controls and defaults (the ODE page's y(A) row), the formula
// field compiling on every keystroke, "Виконати" writing through the topic's run, "Очистити", and errors
// shown with nothing written.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "formula/current_formula.h"
#include "PageTestSupport.h"
#include "pages/ode_page.h"
#include "pages/quadrature_page.h"
#include "pages/roots_page.h"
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
}  // namespace

class FormulaPagesTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }
    void init() { messages.clear(); }

    void controlsAndDefaults_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("initialValue");  // the "y(A)=" row, which moves the buttons and the box down
        QTest::addColumn<QRect>("memo");
        QTest::newRow("equations") << 0 << "Наближене розв'язування рівнянь"
                                   << QStringList{"хорд", "дотичних", "комбінований", "половинного поділу",
                                                  "простої ітерації", "січних", "дотичних для кратного кореня"}
                                   << false;
        QTest::newRow("integrals") << 3 << "Обчислення визначених інтегралів"
                                   << QStringList{"лівих прямокутників", "правих прямокутників",
                                                  "середніх прямокутників", "трапецій", "Монте-Карло", "Сімпсона",
                                                  "подвійного перерахунку"} << false;
        QTest::newRow("ode") << 6 << "Розв'язування диференціальних рівнянь"
                             << QStringList{"Ейлера", "Рунге–Кутти", "Мілна", "Адамса"} << true;
    }

    void controlsAndDefaults() {
        QFETCH(int, number);
        QFETCH(QString, heading);
        QFETCH(QStringList, items);
        QFETCH(bool, initialValue);
        auto page = MakePage(number);
        QCOMPARE(page->headingLabel->text(), heading);
        QCOMPARE(page->windowTitle(), heading);  // the caption of its message boxes
        QCOMPARE(page->formulaLabel->text(), initialValue ? QStringLiteral("y′ = f(x, y) =") : QStringLiteral("Функція f="));
        QCOMPARE(page->methodLabel->text(), QStringLiteral("Метод"));
        QCOMPARE(page->aLabel->text(), QStringLiteral("Початок A="));
        QCOMPARE(page->bLabel->text(), QStringLiteral("Кінець   B="));
        QCOMPARE(page->formulaEdit->text(), QStringLiteral("x*x"));
        QCOMPARE(page->aEdit->text(), QStringLiteral("0"));
        QCOMPARE(page->bEdit->text(), QStringLiteral("10"));
        QCOMPARE(page->clearButton->text(), QStringLiteral("Очистити"));
        QCOMPARE(page->runButton->text(), QStringLiteral("Виконати"));
        QStringList shown;
        for (int i = 0; i < page->methodList->count(); ++i) shown << page->methodList->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(page->methodList->currentIndex(), 0);
        QVERIFY(page->outputBox->toPlainText().isEmpty());  // the design-time text is gone
        QCOMPARE(FormulaValue(3), 9.0);                   // the field was compiled at creation

        QCOMPARE(page->findChild<QLineEdit*>("y0Edit") != nullptr, initialValue);
        if (initialValue) {
            QCOMPARE(page->y0Label->text(), QStringLiteral("y(A)="));
            QCOMPARE(page->y0Edit->text(), QStringLiteral("0"));
        }
        // Reading order on screen: the rows top to bottom, the fields in one column, the buttons' band
        // ("Очистити" left of "Виконати", the default button), then the output box.
        page->show();
        QCoreApplication::processEvents();
        const auto top = [&](QWidget* w) { return w->mapTo(page.get(), QPoint()).y(); };
        const auto left = [&](QWidget* w) { return w->mapTo(page.get(), QPoint()).x(); };
        QList<QWidget*> rows{page->formulaEdit, page->methodList, page->aEdit, page->bEdit};
        if (initialValue) rows << page->y0Edit;
        rows << page->runButton << page->outputBox;
        for (qsizetype i = 1; i < rows.size(); ++i) QVERIFY2(top(rows[i]) > top(rows[i - 1]), qPrintable(rows[i]->objectName()));
        for (QWidget* field : {static_cast<QWidget*>(page->methodList), static_cast<QWidget*>(page->aEdit),
                               static_cast<QWidget*>(page->bEdit)})
            QCOMPARE(left(field), left(page->formulaEdit));
        QCOMPARE(top(page->clearButton), top(page->runButton));
        QVERIFY(left(page->clearButton) < left(page->runButton));
        QVERIFY(page->runButton->isDefault());
    }

    void odePageReadsYOfA_data() {
        QTest::addColumn<QString>("y0");
        QTest::addColumn<QString>("result");
        // y′ = 1 from y(0) = y0: y(1) = y0 + 1 exactly; Runge's estimate (a rounding's size) trusts 14 digits.
        const QString trusted = " (приблизно 14 вірних цифр, за оцінкою)";
        QTest::newRow("default") << "0" << "  видає таке значення y(B)=1" + trusted;
        QTest::newRow("fraction") << "2.5" << "  видає таке значення y(B)=3.5" + trusted;
        QTest::newRow("negative") << "-4" << "  видає таке значення y(B)=-3" + trusted;
    }

    void odePageReadsYOfA() {
        QFETCH(QString, y0);
        QFETCH(QString, result);
        auto page = MakePage(6);
        page->formulaEdit->setText("1");
        page->bEdit->setText("1");
        page->y0Edit->setText(y0);
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QCOMPARE(Lines(page->outputBox), QStringList({"Метод Ейлера", result, "  Кроків: 10"}));
        QVERIFY(messages.isEmpty());
    }

    // The line under the formula field follows every keystroke: the first finding (an error stops
    // "Виконати" before anything is written, a warning does not), or the formula as the program reads it.
    void formulaCheckLine_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("message");  // the message box after "Виконати", none when it runs
        QTest::newRow("unknown name") << "Sin(x)" << "Невідоме ім'я «Sin»: імена пишуться малими літерами, пишіть sin"
                                      << "#b00020"
                                      << "Формула, символ 1: Невідоме ім'я «Sin»: імена пишуться малими літерами, пишіть sin";
        QTest::newRow("power chain") << "2^3^2*x"
                                     << "«2^3^2» читається зліва направо: (2^3)^2. Для степеня степеня ставте дужки "
                                        "праворуч, як 2^(3^2)"
                                     << "#a05a00" << "";
        QTest::newRow("clean") << "x^2-2*x" << "Програма обчислює: x^2 - 2*x" << "#606060" << "";
    }

    void formulaCheckLine() {
        QFETCH(QString, formula);
        QFETCH(QString, line);
        QFETCH(QString, colour);
        QFETCH(QString, message);
        auto page = MakePage(3);
        page->formulaEdit->clear();
        QTest::keyClicks(page->formulaEdit, formula);
        QCOMPARE(page->FormulaCheck->toolTip(), line);
        QVERIFY(page->FormulaCheck->styleSheet().contains(colour));
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(Lines(page->outputBox).size(), 5);  // with the count of steps
        } else {
            QCOMPARE(messages, QStringList({message}));
            QVERIFY(page->outputBox->toPlainText().isEmpty());
        }
    }

    void typingRecompilesTheCurrentFormula() {
        auto page = MakePage(0);
        page->formulaEdit->clear();
        QTest::keyClicks(page->formulaEdit, "x+1");
        QCOMPARE(FormulaValue(2), 3.0);
        QTest::keyClick(page->formulaEdit, Qt::Key_Backspace);
        QCOMPARE(FormulaValue(2), 2.0);  // "x+" : the missing operand is 0
    }

    void runWritesTheLinesAndClearEmptiesTheBox() {
        auto page = MakePage(0);
        page->methodList->setCurrentIndex(3);
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        // The window's style: powers of ten as 10⁻⁵, and after the root the digits its checks trust: the root 0
        // is bracketed within ε/2 = 5·10⁻⁵, so 4 decimal places are right (the answer is 3.8·10⁻⁵ off).
        QCOMPARE(Lines(page->outputBox),
                 QStringList({"Метод половинного поділу", "  видає такий корінь x=3.814697265625·10⁻⁵ (4 вірні знаки після коми)",
                              "  для рівняння: x*x = 1.45519152283669·10⁻⁹", "  Ітерацій: 17"}));
        QTest::mouseClick(page->clearButton, Qt::LeftButton);
        QVERIFY(page->outputBox->toPlainText().isEmpty());
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QCOMPARE(Lines(page->outputBox).size(), 4);  // still bound after clearing
        QVERIFY(messages.isEmpty());
    }

    void errorsAreShownAndNothingIsWritten_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("y0");  // the ODE page's y(A)
        QTest::addColumn<QString>("message");
        QTest::newRow("A a formula of x") << 0 << "x" << "хорд" << ""
                                          << "Поле A: «x»: потрібне число або сталий вираз без x, y і rnd, наприклад pi/2";
        QTest::newRow("iteration overflows") << 0 << "0" << "простої ітерації" << ""
                                             << ErrorMessage(ErrorKind::FloatOverflow, "", "x=-2.32829898597002E208");
        QTest::newRow("no method chosen") << 3 << "0" << "" << "" << "Оберіть метод зі списку";
        QTest::newRow("empty B") << 6 << "0" << "Ейлера" << "0" << "Поле B: «» не є числом";
        QTest::newRow("y(A) not a number") << 6 << "0" << "Ейлера" << "y" << "Поле y(A): «y» не є числом";
    }

    void errorsAreShownAndNothingIsWritten() {
        QFETCH(int, number);
        QFETCH(QString, a);
        QFETCH(QString, method);
        QFETCH(QString, y0);
        QFETCH(QString, message);
        auto page = MakePage(number);
        page->aEdit->setText(a);
        if (page->y0Edit) page->y0Edit->setText(y0);
        if (message.contains("«»")) page->bEdit->clear();  // the message quotes B's empty text
        if (method.isEmpty()) page->methodList->setCurrentIndex(-1);  // the list allows no other text
        else page->methodList->setCurrentText(method);
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QCOMPARE(messages, QStringList({message}));
        QVERIFY(page->outputBox->toPlainText().isEmpty());
    }

    // A fault of the formula is shown with the point where it failed: x on the equations and integrals
    // pages, x and y on the ODE page; nothing is written.
    void aFormulaFaultNamesItsPoint_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("message");
        QTest::newRow("ln 0 at A, integrals") << 3 << "ln(x)" << "лівих прямокутників"
                                              << ErrorMessage(ErrorKind::FloatZeroDivide, "", "x=0");
        QTest::newRow("a broken power, equations") << 0 << "(x-5)^0.5" << "половинного поділу"
                                                   << ErrorMessage(ErrorKind::PowerFailed, "", "x=0");
        QTest::newRow("sqrt of a negative y, ODE") << 6 << "sqrt(x-y-1)" << "Ейлера"
                                                   << ErrorMessage(ErrorKind::FloatInvalid, "", "x=0, y=0");
    }

    void aFormulaFaultNamesItsPoint() {
        QFETCH(int, number);
        QFETCH(QString, formula);
        QFETCH(QString, method);
        QFETCH(QString, message);
        auto page = MakePage(number);
        page->formulaEdit->setText(formula);
        if (method.isEmpty()) page->methodList->setCurrentIndex(-1);  // the list allows no other text
        else page->methodList->setCurrentText(method);
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QCOMPARE(messages, QStringList({message}));
        QVERIFY(page->outputBox->toPlainText().isEmpty());
    }
};

QTEST_MAIN(FormulaPagesTest)
#include "tst_formula_pages.moc"
