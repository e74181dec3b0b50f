// Long runs keep the window alive: the window's thread keeps ticking while a long quadrature computes,
// "Зупинити" ends it quickly, and the page is usable again with no result lines; "Зупинити" also ends a
// linear system's elimination. Also: a page that goes away during a run stops it first.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PageTestSupport.h"
#include "pages/linear_systems_page.h"
#include "pages/ode_page.h"
#include "pages/quadrature_page.h"
#include "platform/NumberText.h"
#include "shell/page_host.h"
#include "topics/linear_systems.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

class LongRunsTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }

    void windowStaysAliveAndStopEndsTheRun() {
        QuadraturePage page;
        page.show();
        // 10^8 cells of 0.0002, the most a step may give, of a formula that takes about a microsecond.
        page.formulaEdit->setText("x*x+0*fac(170)");
        page.aEdit->setText("-10000");
        page.bEdit->setText("10000");
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QVERIFY(page.Running());
        QVERIFY(!page.runButton->isEnabled());
        QVERIFY(!page.formulaEdit->isEnabled());
        QVERIFY(page.StopButton()->isVisible());

        // The window's thread ticks every 10 ms; record the longest gap while the run computes.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        ticker.start();
        QTest::qWait(500);
        QVERIFY(page.Running());
        QVERIFY(page.RunProgress()->value() > 0 || page.RunProgress()->maximum() == 0);

        QElapsedTimer stopping;
        stopping.start();
        QTest::mouseClick(page.StopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.Running(), 5000);
        const qint64 stopTime = stopping.elapsed();
        qInfo("longest gap between ticks: %lld ms; stop took %lld ms", longestGap, stopTime);
        QVERIFY(longestGap < 1000);
        QVERIFY(stopTime < 2000);

        QCOMPARE(page.outputBox->toPlainText(), QStringLiteral("Обчислення зупинено"));
        QVERIFY(messages.isEmpty());
        QVERIFY(page.runButton->isEnabled() && page.formulaEdit->isEnabled());
        QVERIFY(!page.StopButton()->isVisible());

        // The next run starts clean.
        page.outputBox->clear();
        page.formulaEdit->setText("x*x");
        page.aEdit->setText("0");
        page.bEdit->setText("10");
        page.methodList->setCurrentIndex(5);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.Running(), 5000);
        // Simpson's rule is exact on x², 1000/3 to every printed digit, and Runge's estimate says so.
        QCOMPARE(page.outputBox->toPlainText().split('\n').value(1),
                 QStringLiteral("  видає таке значення інтеграла S=333.333333333333 (приблизно 15 вірних цифр, за оцінкою)"));
    }

    // "Зупинити" reaches the eliminations too. The inverse-matrix method on the largest square system the
    // grid takes (498 equations) computes for most of a second, beyond the 150 ms a run may take before the
    // page shows "Зупинити"; the click must end it with the stopped line, not its result. The 10 s only
    // keeps a missing stop from hanging the test: one pivot step takes about a millisecond.
    void stopEndsAnElimination() {
        constexpr int n = kMaxSystemVariables;
        LinearSystemsPage page;
        page.show();
        page.variableCountEdit->setText(QString::number(n));
        page.equationCountEdit->setText(QString::number(n));
        QTest::mouseClick(page.changeSizeButton, Qt::LeftButton);
        std::vector<std::vector<std::string>> texts = page.matrixGrid->AllTexts();
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) texts[i][j] = i == j ? std::to_string(2 * n) : std::to_string((i + j) % 7 - 3);
            texts[i][n + 1] = std::to_string(i);
        }
        page.matrixGrid->SetSizeAndTexts(n + 2, n + 1, texts);
        page.methodList->setCurrentIndex(3);
        QTest::mouseClick(page.runButton, Qt::LeftButton);
        QVERIFY(page.Running());
        QVERIFY(page.StopButton()->isVisible());

        QElapsedTimer stopping;
        stopping.start();
        QTest::mouseClick(page.StopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.Running(), 10000);
        qInfo("the inverse-matrix method of order %d stopped %lld ms after the click", n, stopping.elapsed());
        QCOMPARE(page.outputBox->toPlainText(), QStringLiteral("Обчислення зупинено"));
        QVERIFY(messages.isEmpty());
        QVERIFY(page.runButton->isEnabled());
    }

    void deletingThePageStopsItsRun() {
        auto* page = new OdePage;
        page->aEdit->setText("0");
        page->bEdit->setText("10000000");  // 10^8 steps of 0.1, the most a step may give
        QTest::mouseClick(page->runButton, Qt::LeftButton);
        QVERIFY(page->Running());
        QElapsedTimer clock;
        clock.start();
        delete page;  // as the closing window does: waits for the run to stop, writes nothing anywhere
        QVERIFY(clock.elapsed() < 2000);
        LogLine("after the page is gone");  // the log was released with the page
    }
};

QTEST_MAIN(LongRunsTest)
#include "tst_long_runs.moc"
