// The help viewer: the file for each page number, the page for a missing file, and the help pages
// themselves (present, readable, linking only to files that exist).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include "pages/ufNavigate.h"
#include "shell/ufTools.h"

namespace {
QString HelpFolder() { return QCoreApplication::applicationDirPath() + "/Resurse"; }
}  // namespace

class NavigateTest : public QObject {
    Q_OBJECT

private slots:
    void fileForEachPageNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("file");
        for (int topic = 1; topic <= 7; ++topic)
            QTest::addRow("help %d", 9 + topic) << 9 + topic << QStringLiteral("t%1.htm").arg(topic);
        QTest::newRow("topic page number") << 3 << "t1.htm";
        QTest::newRow("beyond the help pages") << 17 << "t1.htm";
        QTest::newRow("negative") << -5 << "t1.htm";
    }

    void fileForEachPageNumber() {
        QFETCH(int, number);
        QFETCH(QString, file);
        CurrentPageNumber = number;
        TfrmNavigate page;  // reads the number while it is created
        QCOMPARE(page.size(), QSize(808, 567));
        QCOMPARE(page.WebBrowser1->source().toLocalFile(), HelpFolder() + "/" + file);
        QVERIFY(!page.WebBrowser1->toPlainText().isEmpty());
        QCOMPARE(page.WebBrowser1->geometry(), QRect(10, 10, 808 - 20, 567 - 20));  // the white border
    }

    void missingFileShowsAPageNamingIt() {
        TfrmNavigate page;
        const QString missing = QDir::tempPath() + "/no-such-folder/Resurse/t3.htm";
        page.WebBrowser1->Navigate(missing);
        QVERIFY(page.WebBrowser1->toPlainText().contains(QStringLiteral("Сторінку довідки не знайдено")));
        QVERIFY(page.WebBrowser1->toPlainText().contains(QDir::toNativeSeparators(missing)));
    }

    void helpPagesExistAndLinkOnlyToFilesThatExist() {
        const QRegularExpression reference(R"((?:href|src)\s*=\s*"([^"#]*)(#[^"]*)?")");
        for (int topic = 1; topic <= 7; ++topic) {
            const QString path = HelpFolder() + QStringLiteral("/t%1.htm").arg(topic);
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString html = QString::fromUtf8(file.readAll());
            QTextDocument document;
            document.setHtml(html);
            QVERIFY2(document.toPlainText().size() > 1000, qPrintable(path));
            for (auto match = reference.globalMatch(html); match.hasNext();) {
                const QString target = match.next().captured(1);
                if (target.isEmpty() || target.startsWith("http:") || target.startsWith("https:") ||
                    target.startsWith("mailto:"))
                    continue;
                QVERIFY2(QFile::exists(HelpFolder() + "/" + target), qPrintable(path + " -> " + target));
            }
        }
    }
};

QTEST_MAIN(NavigateTest)
#include "tst_navigate.moc"
