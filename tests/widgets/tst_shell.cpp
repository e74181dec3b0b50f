// The main window, the page host and the result log, with small pages registered by the test.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "shell/about_box.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/page_host.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"
#include "widgets/help_browser.h"

namespace {

// A topic page in miniature: binds the result log to its output box when created, and has a field
// whose default text shows whether the page was made afresh.
class TestTopicPage : public Page {
public:
    explicit TestTopicPage(QSize least = {300, 200}) : Page("TestTopicPage") {
        setMinimumSize(least);
        outputBox = new QPlainTextEdit(QStringLiteral("outputBox"), this);
        outputBox->setObjectName("outputBox");
        Field = new QLineEdit(QStringLiteral("default"), this);
        Field->setObjectName("Field");
        setWindowTitle(QStringLiteral("Тестова тема"));  // the caption of its message boxes
        BindResultLog(outputBox);
    }
    QPlainTextEdit* outputBox;
    QLineEdit* Field;
};

class LargePage : public TestTopicPage {
public:
    LargePage() : TestTopicPage({800, 600}) {}
};

// A page that gives the side panel's "Кроки" tab a widget of its own.
class StepsPage : public TestTopicPage {
public:
    StepsPage() {
        Steps = new QLabel(QStringLiteral("кроки"), this);
        Steps->hide();
        SetSideWidget(SideTab::Steps, Steps);
    }
    QLabel* Steps;
};

// A page that binds nothing to the result log.
class QuietPage : public Page {
public:
    QuietPage() : Page("QuietPage") { setMinimumSize(200, 100); }
};

QString Text(ErrorKind kind, const std::string& argument = {}) { return QString::fromStdString(ErrorText(kind, argument)); }

QStringList Lines(QPlainTextEdit* memo) {
    return memo->toPlainText().isEmpty() ? QStringList() : memo->toPlainText().split('\n');
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private:
    MainWindow* window = nullptr;
    QStringList messages;

    TestTopicPage* Topic() { return dynamic_cast<TestTopicPage*>(CurrentPage.data()); }
    QAction* Item(QMenu* menu, int position) { return menu->actions().at(position); }

private slots:
    void initTestCase() {
        SetErrorMessageSink([this](const QString& text) { messages << text; });
        RegisterPageClass<TestTopicPage>("TestTopicPage");
        RegisterPageClass<LargePage>("LargePage");
        RegisterPageClass<QuietPage>("QuietPage");
        RegisterPageClass<StepsPage>("StepsPage");
        for (int number : {0, 1, 3, 4, 5, 6}) RegisterPage(number, "TestTopicPage");
        RegisterPage(2, "LargePage");
        RegisterPage(10, "QuietPage");
        RegisterPage(20, "NeverRegistered");
        // Logging before any page exists goes nowhere and reports nothing.
        LogLine("lost");
        QVERIFY(!ResultLogBound());

        window = new MainWindow;
        TheAboutBox = new AboutBox(window);
        QVERIFY(!window->isEnabled());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanupTestCase() { delete window; }

    void init() { messages.clear(); }

    void startStateShowsTopicOneAndAcceptsInput() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Тервалан"));
        QVERIFY(window->isEnabled());
        QCOMPARE(window->TopicTabs->count(), 7);
        // Each tab is named for its topic, the whole topic in its tooltip.
        QCOMPARE(window->TopicTabs->tabText(0), QStringLiteral("Рівняння"));
        QCOMPARE(window->TopicTabs->tabText(5), QStringLiteral("Лінійне програмування"));
        QCOMPARE(window->TopicTabs->tabText(6), QStringLiteral("Диференціальні рівняння"));
        QCOMPARE(window->TopicTabs->tabToolTip(6), QStringLiteral("Розв'язування диференціальних рівнянь"));
        QCOMPARE(window->TopicTabs->currentIndex(), 0);
        QCOMPARE(CurrentPageNumber, 0);
        QVERIFY(Topic());
        QCOMPARE(Topic()->parentWidget(), window->PageArea);
        QVERIFY(Lines(Topic()->outputBox).isEmpty());  // the design-time "outputBox" never shows
        QVERIFY(messages.isEmpty());
    }

    // "Теми" and "Довідка": Ukrainian captions only, each item of a menu with its own Alt letter.
    void menusHaveTheirItemsInOrder() {
        const QStringList captions = {"&Наближене розв'язування рівнянь", "&Системи лінійних рівнянь", "&Інтерполяція",
                                      "&Обчислення визначених інтегралів", "Наближене &диференціювання",
                                      "&Задачі лінійного програмування", "&Розв'язування диференціальних рівнянь"};
        // The topics (Ctrl+1 … Ctrl+7), a separator, the next and the previous topic, a separator and
        // "Відновити початкові дані".
        const QList<QAction*> topics = window->TopicsMenu->actions();
        QCOMPARE(topics.size(), 12);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(topics.at(i)->text(), captions[i]);
            QCOMPARE(topics.at(i)->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)));
        }
        QVERIFY(topics.at(7)->isSeparator() && topics.at(10)->isSeparator());
        QCOMPARE(topics.at(8), window->actNextTopic);
        QCOMPARE(topics.at(9), window->actPreviousTopic);
        QCOMPARE(window->actNextTopic->shortcut(), QKeySequence(QStringLiteral("Ctrl+Tab")));
        QCOMPARE(topics.at(11)->objectName(), QStringLiteral("actResetInputs"));
        QCOMPARE(window->TopicsMenu->title(), QStringLiteral("&Теми"));
        QCOMPARE(window->HelpMenu->title(), QStringLiteral("&Довідка"));
        QCOMPARE(window->menuBar()->actions(), QList<QAction*>({window->TopicsMenu->menuAction(), window->HelpMenu->menuAction()}));
        const QList<QAction*> help = window->HelpMenu->actions();
        QCOMPARE(help.size(), 4);
        QCOMPARE(help[0], window->actTopicHelp);
        QCOMPARE(help[1], window->actHelpContents);
        QVERIFY(help[2]->isSeparator());
        QCOMPARE(help[3], window->actAbout);
        QCOMPARE(window->actTopicHelp->text(), QStringLiteral("Довідка до &теми"));
        QCOMPARE(window->actTopicHelp->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(window->actHelpContents->text(), QStringLiteral("&Зміст довідки"));
        QCOMPARE(window->actAbout->text(), QStringLiteral("&Про програму"));
        QVERIFY(window->actAbout->shortcut().isEmpty());
        for (QMenu* menu : {window->TopicsMenu, window->HelpMenu}) {
            QSet<QChar> letters;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) continue;
                const QString text = item->text();
                QVERIFY2(!text.contains(QRegularExpression("[A-Za-z]")), qPrintable(text));
                const qsizetype mark = text.indexOf('&');
                QVERIFY2(mark >= 0, qPrintable(text));
                QVERIFY2(!letters.contains(text[mark + 1].toLower()), qPrintable(text));
                letters.insert(text[mark + 1].toLower());
            }
        }
    }

    // After every kind of topic switch the keyboard is in the page shown, not on the tab bar.
    void focusFollowsThePageShown() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const auto focusInPage = [this] {
            QWidget* focus = QApplication::focusWidget();
            return Topic() && focus && Topic()->isAncestorOf(focus);
        };
        window->TopicTabs->setFocus();
        QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);  // Ctrl+4
        QCOMPARE(CurrentPageNumber, 3);
        QVERIFY(focusInPage());
        window->TopicTabs->setFocus();
        window->TopicTabs->setCurrentIndex(1);  // a click on a tab
        QCOMPARE(CurrentPageNumber, 1);
        QVERIFY(focusInPage());
        window->TopicTabs->setFocus();
        window->actNextTopic->trigger();  // Ctrl+Tab
        QCOMPARE(CurrentPageNumber, 2);
        QVERIFY(focusInPage());
        window->TopicTabs->setCurrentIndex(0);
    }

    void methodsItemShowsItsPageAndSelectsTheTab() {
        Item(window->TopicsMenu, 2)->trigger();
        QCOMPARE(CurrentPageNumber, 2);
        QCOMPARE(window->TopicTabs->currentIndex(), 2);
        QVERIFY(dynamic_cast<LargePage*>(CurrentPage.data()));
    }

    // The help opens in a window of its own, one for all requests; the topic page stays shown and
    // typed-in behind it, and the tabs go on switching topics while it is open.
    void helpOpensInItsOwnWindowAndTheTabsStillSwitch() {
        Item(window->TopicsMenu, 2)->trigger();
        TestTopicPage* page = Topic();
        page->Field->setText("typed before the help");
        window->actHelpContents->trigger();
        HelpWindow* help = MadeHelpWindow();
        QVERIFY(help && help->isVisible() && help->isWindow());
        QVERIFY(help->windowFlags().testFlag(Qt::Window));
        QVERIFY(help->Browser->source().toLocalFile().endsWith("/Resurse/index.htm"));
        QCOMPARE(Topic(), page);
        QVERIFY(page->isVisible());
        QCOMPARE(page->Field->text(), QStringLiteral("typed before the help"));
        QCOMPARE(CurrentPageNumber, 2);
        QCOMPARE(window->TopicTabs->currentIndex(), 2);

        window->TopicTabs->setCurrentIndex(4);
        QCOMPARE(CurrentPageNumber, 4);
        QVERIFY(Topic() && Topic()->isVisible());
        window->TopicTabs->setCurrentIndex(2);
        QCOMPARE(Topic(), page);
        QCOMPARE(page->Field->text(), QStringLiteral("typed before the help"));

        // Asked again, the same window shows the topic asked for, and is not made twice.
        help->hide();
        window->actTopicHelp->trigger();
        QCOMPARE(MadeHelpWindow(), help);
        QVERIFY(help->isVisible());
        QVERIFY(help->Browser->source().toLocalFile().endsWith("/Resurse/t3.htm"));
        QCOMPARE(window->findChildren<HelpWindow*>().size(), 1);
        help->close();
    }

    // A page is made once and kept: shown again, by its item, its tab or after the help, it has what was
    // typed and written on it; only one page is ever visible.
    void pagesAreKeptWhileOthersAreShown() {
        Item(window->TopicsMenu, 4)->trigger();
        TestTopicPage* page = Topic();
        page->Field->setText("typed");
        LogLine("a line");
        Item(window->TopicsMenu, 4)->trigger();
        QCOMPARE(Topic(), page);
        // The help window opens over page 1: that page stays the one shown.
        for (QAction* item : {Item(window->TopicsMenu, 1), window->actTopicHelp, Item(window->TopicsMenu, 4)}) {
            item->trigger();
            int visible = 0;
            for (auto* child : window->PageArea->findChildren<Page*>(Qt::FindDirectChildrenOnly))
                visible += child->isVisible();
            QCOMPARE(visible, 1);
            QVERIFY(CurrentPage->isVisible());
        }
        QCOMPARE(Topic(), page);
        QCOMPARE(page->Field->text(), QStringLiteral("typed"));
        QCOMPARE(Lines(page->outputBox), QStringList({"a line"}));
    }

    void resultLogAppendsInCallOrder() {
        Item(window->TopicsMenu, 0)->trigger();
        LogLine("first");
        LogLine("");
        LogLine("third");
        QCOMPARE(Lines(Topic()->outputBox), QStringList({"first", "", "third"}));
    }

    // The window's log follows the page shown: a page without a box takes it away, a topic page shown
    // again gets its own box back as it was.
    void theLogFollowsThePageShown() {
        Item(window->TopicsMenu, 0)->trigger();
        TestTopicPage* first = Topic();
        const QStringList before = Lines(first->outputBox);
        ShowPage(10);
        QVERIFY(!ResultLogBound());
        LogLine("nowhere");
        Item(window->TopicsMenu, 5)->trigger();
        QVERIFY(Lines(Topic()->outputBox).isEmpty());  // made afresh
        LogLine("here");
        QCOMPARE(Lines(Topic()->outputBox), QStringList({"here"}));
        Item(window->TopicsMenu, 0)->trigger();
        LogLine("back");
        QCOMPARE(Lines(first->outputBox), before + QStringList({"back"}));
    }

    void emptySlotAndBadNumbers() {
        ShowPage(0);
        ShowPage(7);
        QVERIFY(!CurrentPage);
        QCOMPARE(CurrentPageNumber, 7);
        QVERIFY(messages.isEmpty());

        ShowPage(0);
        Guarded([] { ShowPage(33); });
        QVERIFY(!CurrentPage);
        QCOMPARE(CurrentPageNumber, 33);
        QCOMPARE(messages, QStringList({Text(ErrorKind::RangeCheck)}));

        Guarded([] { ShowPage(-1); });
        Guarded([] { ShowPage(20); });
        QVERIFY(!CurrentPage);
        QCOMPARE(messages, QStringList({Text(ErrorKind::RangeCheck), Text(ErrorKind::RangeCheck),
                                        Text(ErrorKind::ClassNotFound, "NeverRegistered")}));
    }

    void registerPageBeyondTheSlotsChangesNothing() {
        const auto before = PageRegistry;
        RegisterPage(40, "TestTopicPage");
        QCOMPARE(PageRegistry, before);
        Guarded([] { RegisterPage(-1, "TestTopicPage"); });
        QCOMPARE(messages, QStringList({Text(ErrorKind::RangeCheck)}));
    }

    void pageFillsTheAreaAndTheWindowKeepsItsLeastSize() {
        window->FitScreenArea(QSize(1920, 1040));  // room for the large page
        for (int number : {0, 2}) {
            ShowPage(number);
            QCoreApplication::processEvents();
            QCOMPARE(CurrentPage->geometry(), window->PageArea->rect());
        }
        // The window cannot get smaller than the large page's least size: nothing of it is cut off.
        QVERIFY(window->PageScroll->minimumWidth() >= 800 && window->PageScroll->minimumHeight() >= 600);
        QCoreApplication::processEvents();
        QVERIFY(CurrentPage->width() >= 800 && CurrentPage->height() >= 600);
    }

    // The side panel shows what the shown page gives it and hides with a page that gives nothing.
    void sidePanelFollowsThePage() {
        RegisterPage(12, "StepsPage");
        ShowPage(12);
        auto* page = dynamic_cast<StepsPage*>(CurrentPage.data());
        QVERIFY(page);
        QVERIFY(window->Side->isVisible());
        window->Side->setCurrentIndex(1);
        QVERIFY(page->Steps->isVisible());
        QCOMPARE(window->Side->tabText(1), QStringLiteral("Кроки"));
        ShowPage(0);
        QVERIFY(window->Side->isHidden());
        ShowPage(12);
        QVERIFY(window->Side->isVisible());
        QCOMPARE(dynamic_cast<StepsPage*>(CurrentPage.data()), page);
        ShowPage(0);
        RegisterPage(12, "");
    }

    // F1 opens the help window at the topic whose tab is selected; the page and the tab stay.
    void f1OpensTheHelpOfTheCurrentTopic() {
        for (int topic : {3, 0, 6}) {
            Item(window->TopicsMenu, topic)->trigger();
            TestTopicPage* page = Topic();
            if (MadeHelpWindow()) MadeHelpWindow()->close();  // the offscreen platform may keep it the active window
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_F1);
            QVERIFY(MadeHelpWindow() && MadeHelpWindow()->isVisible());
            QVERIFY(MadeHelpWindow()->Browser->source().toLocalFile().endsWith(QStringLiteral("/Resurse/t%1.htm").arg(topic + 1)));
            QCOMPARE(CurrentPageNumber, topic);
            QCOMPARE(Topic(), page);
            QVERIFY(page->isVisible());
            QCOMPARE(window->TopicTabs->currentIndex(), topic);
        }
        MadeHelpWindow()->close();
    }

    void aboutItemOpensTheAboutBoxAndOkClosesIt() {
        auto* box = static_cast<AboutBox*>(TheAboutBox.data());
        for (int round = 0; round < 2; ++round) {
            bool sawIt = false;
            QTimer::singleShot(0, [&] {
                sawIt = box->isVisible() && box->windowTitle() == "Про програму" &&
                        box->ProductName->text() == "Тервалан" &&
                        box->Version->text() == QStringLiteral("Версія %1").arg(TERVALAN_VERSION) &&
                        box->Licence->text().contains("GPL-3.0-or-later") &&
                        box->QtVersion->text().contains(QLatin1String(qVersion())) &&
                        box->OKButton->text() == "Гаразд";
                QTest::keyClick(box, Qt::Key_Return);  // "Гаразд" is the default button
            });
            window->actAbout->trigger();
            QVERIFY(sawIt);
            QVERIFY(!box->isVisible());
        }
    }

    // Every text of the box is the program's own: none empty, none a designer's placeholder, none English
    // but the licence's and Qt's names; the version is the build's.
    void aboutBoxHasNoPlaceholder() {
        auto* box = static_cast<AboutBox*>(TheAboutBox.data());
        const QStringList placeholders = {"Product Name", "Version", "Copyright", "Comments"};
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        QVERIFY(labels.size() >= 6);
        for (QLabel* label : labels) {
            if (label == box->ProgramIcon) continue;
            QVERIFY2(!label->text().trimmed().isEmpty(), qPrintable(label->objectName()));
            for (const QString& placeholder : placeholders)
                QVERIFY2(!label->text().contains(placeholder, Qt::CaseInsensitive), qPrintable(label->text()));
        }
        QVERIFY(!box->ProgramIcon->pixmap().isNull());
        QVERIFY(QStringLiteral(TERVALAN_VERSION).contains(QRegularExpression(R"(^\d+\.\d+\.\d+$)")));
        QVERIFY(box->Version->text().endsWith(QStringLiteral(TERVALAN_VERSION)));
        QVERIFY(!box->Description->text().contains(QRegularExpression("[A-Za-z]")));
    }

    // The box's link closes it and opens the help at its contents.
    void aboutBoxLinkOpensTheHelpContents() {
        auto* box = static_cast<AboutBox*>(TheAboutBox.data());
        if (MadeHelpWindow()) MadeHelpWindow()->close();
        QTimer::singleShot(0, [box] { emit box->HelpLink->linkActivated("help:contents"); });
        window->actAbout->trigger();
        QVERIFY(!box->isVisible());
        QVERIFY(MadeHelpWindow() && MadeHelpWindow()->isVisible());
        QVERIFY(MadeHelpWindow()->Browser->source().toLocalFile().endsWith("/Resurse/index.htm"));
        MadeHelpWindow()->close();
    }

    void errorsInHandlersAreShownAndTheProgramGoesOn() {
        Guarded([] { throw Error(ErrorKind::FloatZeroDivide); });
        Guarded([] { throw std::bad_alloc(); });
        Guarded([] { throw std::out_of_range("vector::_M_range_check"); });  // the library's English: not shown
        Guarded([] { throw 42; });
        QCOMPARE(messages, QStringList({Text(ErrorKind::FloatZeroDivide), Text(ErrorKind::OutOfMemory),
                                        Text(ErrorKind::Unknown), Text(ErrorKind::Unknown)}));
    }

    // Without the test's sink an error is a warning box under the hosted page's title (the program's name
    // when no page is hosted), with the error's text and a "Гаразд" button.
    void theMessageBoxIsAWarningUnderThePagesTitle() {
        SetErrorMessageSink({});
        const auto showAndRead = [] {
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QString caption, text, button;
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    icon = box->icon();
                    caption = box->windowTitle();
                    text = box->text();
                    button = box->button(QMessageBox::Ok)->text();
                    box->accept();
                }
            });
            Guarded([] { throw Error(ErrorKind::FloatOverflow); });
            return QStringList({QString::number(icon), caption, text, button});
        };
        Item(window->TopicsMenu, 3)->trigger();
        const QString warning = QString::number(QMessageBox::Warning);
        QCOMPARE(showAndRead(), QStringList({warning, "Тестова тема", Text(ErrorKind::FloatOverflow), "Гаразд"}));
        ShowPage(7);
        QCOMPARE(showAndRead(), QStringList({warning, "Тервалан", Text(ErrorKind::FloatOverflow), "Гаразд"}));
        SetErrorMessageSink([this](const QString& text) { messages << text; });
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
