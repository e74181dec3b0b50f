// The linear programming page: its tables' headers for a typed count, and a bad count changing nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "PageTestSupport.h"
#include "pages/StringGrid.h"
#include "pages/ufLineprog.h"
#include "shell/ErrorHandler.h"

namespace {
QStringList Headers(const TStringGrid* grid) {
    QStringList headers;
    for (int c = 0; c < grid->ColCount(); ++c) headers << grid->Cell(c, 0);
    return headers;
}
}  // namespace

class LineprogTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        SetErrorMessageSink([this](const QString& text) { messages << text; });
    }

    void freshPage() {
        TfrmLineprog page;
        QCOMPARE(page.Edit1->text(), QStringLiteral("6"));
        QCOMPARE(page.ComboBox1->currentText(), QStringLiteral("Максимум"));
        QCOMPARE(Headers(page.StringGrid1), QStringList({"a1", "a2", "a3", "a4", "a5", "a6", "b"}));
        QCOMPARE(page.StringGrid1->RowCount(), 4);
        QCOMPARE(Headers(page.StringGrid2), QStringList({"C1", "C2", "C3", "C4", "C5", "C6"}));
        QCOMPARE(page.StringGrid2->RowCount(), 2);
        for (int r = 1; r < 4; ++r) QVERIFY(page.StringGrid1->Cell(0, r).isEmpty());
        QVERIFY(page.Memo1->toPlainText().isEmpty());
        QCOMPARE(page.PageControl1->currentWidget(), page.TabSheet2);
        QCOMPARE(page.PageControl1->tabText(0), QStringLiteral("Симплекс-метод"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Задачі лінійного програмування"));  // its message boxes' caption
        QCOMPARE(page.PageControl1->tabText(1), QStringLiteral("Графічний метод"));
    }

    void headersForTypedCounts_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("constraints");
        QTest::addColumn<QStringList>("objective");
        QTest::newRow("one") << "1" << QStringList{"a1", "b"} << QStringList{"C1"};
        QTest::newRow("zero") << "0" << QStringList{"b"} << QStringList{"C0"};
        QTest::newRow("negative") << "-2" << QStringList{"b"} << QStringList{"C0"};
        QTest::newRow("hexadecimal") << "$2" << QStringList{"a1", "a2", "b"} << QStringList{"C1", "C2"};
    }

    void headersForTypedCounts() {
        QFETCH(QString, count);
        QFETCH(QStringList, constraints);
        QFETCH(QStringList, objective);
        for (const char* button : {"SpeedButton1", "SpeedButton4"}) {  // "Змінити" and "Знайти" do the same
            TfrmLineprog page;
            page.Edit1->setText(count);
            QTest::mouseClick(page.findChild<QPushButton*>(button), Qt::LeftButton);
            QCOMPARE(Headers(page.StringGrid1), constraints);
            QCOMPARE(Headers(page.StringGrid2), objective);
        }
    }

    void badCountsLeaveBothTablesAsTheyWere_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "шість" << ErrorMessage(ErrorKind::InvalidInteger, "шість");
        QTest::newRow("real") << "2.5" << ErrorMessage(ErrorKind::InvalidInteger, "2.5");
        QTest::newRow("beyond the grid") << "2147483647" << "Завелика кількість: допустимо не більше 499";
    }

    void badCountsLeaveBothTablesAsTheyWere() {
        QFETCH(QString, count);
        QFETCH(QString, message);
        TfrmLineprog page;
        page.Edit1->setText("2");
        QTest::mouseClick(page.SpeedButton1, Qt::LeftButton);
        messages.clear();
        page.Edit1->setText(count);
        QTest::mouseClick(page.SpeedButton1, Qt::LeftButton);
        QCOMPARE(messages, QStringList({message}));
        QCOMPARE(Headers(page.StringGrid1), QStringList({"a1", "a2", "b"}));
        QCOMPARE(Headers(page.StringGrid2), QStringList({"C1", "C2"}));
    }

    void clearAndExtremumDoNothing() {
        TfrmLineprog page;
        page.ComboBox1->setCurrentIndex(1);
        QTest::mouseClick(page.SpeedButton3, Qt::LeftButton);
        QCOMPARE(Headers(page.StringGrid2), QStringList({"C1", "C2", "C3", "C4", "C5", "C6"}));
        QVERIFY(page.Memo1->toPlainText().isEmpty());
    }
};

QTEST_MAIN(LineprogTest)
#include "tst_lineprog.moc"
