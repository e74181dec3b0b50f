// The help window: the file for each topic, Back/Forward/contents, search, zoom, PDF, the page for a
// missing file, and the help pages themselves (present, readable, linking only to files that exist).
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocument>

#include "shell/help_window.h"
#include "widgets/help_browser.h"

namespace {
QString HelpFolder() { return QCoreApplication::applicationDirPath() + "/Resurse"; }
}  // namespace

class NavigateTest : public QObject {
    Q_OBJECT

    QWidget owner;  // the main window's stand-in
    HelpWindow* help = nullptr;

    QString Shown() const { return help->Browser->source().toLocalFile(); }

private slots:
    void initTestCase() {
        help = ShowHelpWindow(&owner, kHelpContents);
        QVERIFY(QTest::qWaitForWindowExposed(help));
    }

    void fileForEachTopic_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("file");
        for (int topic = 1; topic <= 7; ++topic)
            QTest::addRow("topic %d", topic) << topic << QStringLiteral("t%1.htm").arg(topic);
        QTest::newRow("contents") << kHelpContents << "index.htm";
        QTest::newRow("beyond the topics") << 8 << "index.htm";
        QTest::newRow("negative") << -5 << "index.htm";
    }

    void fileForEachTopic() {
        QFETCH(int, topic);
        QFETCH(QString, file);
        QCOMPARE(ShowHelpWindow(&owner, topic), help);  // one window, whatever is asked
        QCOMPARE(Shown(), HelpFolder() + "/" + file);
        QVERIFY(!help->Browser->toPlainText().isEmpty());
        QVERIFY(help->windowTitle().startsWith(QStringLiteral("Довідка: ")));
    }

    // A separate window of its own size, not a piece of its owner, and it can be resized.
    void theWindowIsItsOwnAndResizable() {
        QVERIFY(help->isWindow());
        QCOMPARE(help->parentWidget(), &owner);
        const QSize before = help->size();
        help->resize(before + QSize(120, 90));
        QCOMPARE(help->size(), before + QSize(120, 90));
        help->resize(before);
    }

    // Links move forward through the pages; Back and Forward walk that history, the contents page
    // lists every topic and is one click away.
    void backForwardAndContents() {
        ShowHelpWindow(&owner, kHelpContents);
        QTest::qWait(0);
        QCOMPARE(Shown(), HelpFolder() + "/index.htm");
        for (int topic = 1; topic <= 7; ++topic)
            QVERIFY(help->Browser->toHtml().contains(QStringLiteral("t%1.htm").arg(topic)));
        // The student follows the contents' link to topic 4, then that page's link to topic 2.
        emit help->Browser->anchorClicked(QUrl("t4.htm"));
        QCOMPARE(Shown(), HelpFolder() + "/t4.htm");
        emit help->Browser->anchorClicked(QUrl("t2.htm"));
        QCOMPARE(Shown(), HelpFolder() + "/t2.htm");
        QVERIFY(help->actBack->isEnabled());
        QVERIFY(!help->actForward->isEnabled());

        help->actBack->trigger();
        QCOMPARE(Shown(), HelpFolder() + "/t4.htm");
        help->actBack->trigger();
        QCOMPARE(Shown(), HelpFolder() + "/index.htm");
        QVERIFY(help->actForward->isEnabled());
        help->actForward->trigger();
        QCOMPARE(Shown(), HelpFolder() + "/t4.htm");

        help->actContents->trigger();
        QCOMPARE(Shown(), HelpFolder() + "/index.htm");
        help->actBack->trigger();
        QCOMPARE(Shown(), HelpFolder() + "/t4.htm");
        QVERIFY(help->actBack->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_Left)));
    }

    // Ctrl+F goes to the search field; Enter finds the next match, round to the top after the last, and
    // every match on the page is marked; a word the page lacks finds nothing and marks nothing.
    void searchFindsAndHighlights() {
        ShowHelpWindow(&owner, 4);
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        help->Browser->setFocus();
        QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(help->SearchField->hasFocus());

        const QString word = QStringLiteral("Сімпсона");
        const QString page = help->Browser->toPlainText();
        const int matches = page.count(word, Qt::CaseInsensitive);
        QVERIFY(matches >= 2);
        help->SearchField->setText(word);
        QCOMPARE(help->Browser->extraSelections().size(), matches);
        QList<int> positions;
        for (int i = 0; i <= matches; ++i) {
            QTest::keyClick(help->SearchField, Qt::Key_Return);
            const QTextCursor found = help->Browser->textCursor();
            QCOMPARE(found.selectedText().toLower(), word.toLower());
            positions << found.selectionStart();
        }
        QCOMPARE(positions.first(), page.indexOf(word, 0, Qt::CaseInsensitive));
        for (int i = 1; i < matches; ++i) QVERIFY(positions[i] > positions[i - 1]);
        QCOMPARE(positions.last(), positions.first());  // past the last one, from the top again

        QVERIFY(!help->Find(QStringLiteral("жодного-такого-слова")));
        QVERIFY(help->Browser->extraSelections().isEmpty());
        help->SearchField->clear();
    }

    // Esc first empties a search being typed, then closes the window; F1 opens it again.
    void escapeClosesTheWindow() {
        ShowHelpWindow(&owner, 2);
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        help->SearchField->setFocus();
        help->SearchField->setText(QStringLiteral("Гаусса"));
        QTest::keyClick(help->SearchField, Qt::Key_Escape);
        QVERIFY(help->isVisible());
        QVERIFY(help->SearchField->text().isEmpty());
        QTest::keyClick(help->SearchField, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QCOMPARE(ShowHelpWindow(&owner, 2), help);  // the same window, shown again
        QVERIFY(QTest::qWaitForWindowExposed(help));
    }

    // The keys change the widget's font and with it every size the page's style sheet gives: the body text
    // as well as the headings.
    void zoomInAndOut() {
        ShowHelpWindow(&owner, 3);
        const auto sizes = [this] {
            qreal body = 0, heading = 0;
            for (QTextBlock block = help->Browser->document()->begin(); block.isValid(); block = block.next()) {
                if (block.text().size() < 20) continue;
                QTextCursor at(block);
                at.movePosition(QTextCursor::NextCharacter);
                qreal& size = block.blockFormat().headingLevel() > 0 ? heading : body;
                if (size == 0) size = at.charFormat().font().pointSizeF();
            }
            return std::pair{body, heading};
        };
        const auto [body, heading] = sizes();
        QVERIFY(body > 0 && heading > body);
        help->actZoomIn->trigger();
        QVERIFY2(sizes().first > body && sizes().second > heading, qPrintable(QString::number(sizes().first)));
        help->actZoomOut->trigger();
        QCOMPARE(sizes(), std::pair(body, heading));
        const qreal start = help->Browser->font().pointSizeF();
        QTest::keyClick(help, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(help->Browser->font().pointSizeF() > start);
        QTest::keyClick(help, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(help->Browser->font().pointSizeF(), start);
        QTest::keyClick(help, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(help->Browser->font().pointSizeF() < start);
        help->actZoomIn->trigger();
        QCOMPARE(help->Browser->font().pointSizeF(), start);
    }

    void savesThePageAsPdf() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ShowHelpWindow(&owner, 2);
        const QString path = folder.filePath("t2.pdf");
        help->SavePdf(path);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 10000);  // the page's text, not an empty sheet
    }

    // Only local files are loaded: a web link stays out of the window.
    void webLinksDoNotLoadInside() {
        ShowHelpWindow(&owner, 1);
        const QString before = Shown();
        // file: is loaded only if it exists; an http link is handed to the desktop (none offscreen).
        emit help->Browser->anchorClicked(QUrl("data:text/html,<b>x</b>"));
        QCOMPARE(Shown(), before);
    }

    void missingFileShowsAPageNamingIt() {
        const QString missing = QDir::tempPath() + "/no-such-folder/Resurse/t3.htm";
        help->Browser->Navigate(missing);
        QVERIFY(help->Browser->toPlainText().contains(QStringLiteral("Сторінку довідки не знайдено")));
        QVERIFY(help->Browser->toPlainText().contains(QDir::toNativeSeparators(missing)));
    }

    void helpPagesExistAndLinkOnlyToFilesThatExist() {
        const QRegularExpression reference(R"((?:href|src)\s*=\s*"([^"#]*)(#[^"]*)?")");
        for (const QString name : {"index", "t1", "t2", "t3", "t4", "t5", "t6", "t7"}) {
            const QString path = HelpFolder() + "/" + name + ".htm";
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString html = QString::fromUtf8(file.readAll());
            QTextDocument document;
            document.setHtml(html);
            QVERIFY2(document.toPlainText().size() > (name == "index" ? 200 : 1000), qPrintable(path));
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
