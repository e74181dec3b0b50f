#include "shell/main_window.h"

#include <QAction>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QCloseEvent>
#include <QShowEvent>
#include <QLabel>
#include <QStatusBar>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "pages/page_inputs.h"
#include "shell/help_window.h"
#include "shell/page_host.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"
#include "widgets/help_browser.h"

namespace {

// The first start's size: room for every page with its output box and the side panel, within a 1366 × 768
// screen.
constexpr QSize kWindowSize(1180, 680);

// The seven topics under "Теми" (pages 0..6), each with its own Alt letter.
const char* const kTopicCaptions[] = {
    "&Наближене розв'язування рівнянь",       "&Системи лінійних рівнянь",
    "&Інтерполяція",                          "&Обчислення визначених інтегралів",
    "Наближене &диференціювання",             "&Задачі лінійного програмування",
    "&Розв'язування диференціальних рівнянь",
};
const char* const kMethodItemNames[] = {"N5", "N8", "N3", "N6", "N4", "N2", "N7"};
constexpr int kTopicsTag = 0;
const char* const kGeometryKey = "Window/geometry";
const char* const kSplitterKey = "Window/splitter";

const char* const kTabStyle =
    "QTabBar::tab { border: 1px solid #8a8a8a; border-radius: 2px; padding: 4px 7px; margin: 3px 1px;"
    " background: #ececec; }"
    "QTabBar::tab:selected { background: #ffffff; border-color: #404040; font-weight: bold; }"
    "QTabBar::tab:hover:!selected { background: #f6f6f6; }";

}  // namespace

MainWindow::MainWindow() {
    setObjectName("MainWindow");
    setWindowTitle(QStringLiteral("Тервалан"));
    resize(kWindowSize);

    auto* central = new QWidget(this);
    central->setObjectName("TopicArea");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    TopicTabs = new QTabBar(central);
    TopicTabs->setObjectName("TopicTabs");
    // No Tab stop: the styled tabs draw no focus, and Ctrl+1 … 7 and Ctrl+Tab change the topic.
    TopicTabs->setFocusPolicy(Qt::NoFocus);
    TopicTabs->setProperty("tag", 0);
    TopicTabs->setDrawBase(false);
    TopicTabs->setExpanding(false);
    TopicTabs->setUsesScrollButtons(false);
    TopicTabs->setStyleSheet(kTabStyle);
    for (int i = 1; i <= 7; ++i) TopicTabs->addTab(QStringLiteral("Тема №%1").arg(i));
    TopicTabs->setCurrentIndex(0);
    layout->addWidget(TopicTabs);

    // The page area left, the side panel right; a window smaller than a page's least size scrolls the
    // page rather than clipping it.
    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setObjectName("Splitter");
    Splitter->setChildrenCollapsible(false);
    PageScroll = new QScrollArea(Splitter);
    PageScroll->setObjectName("PageScroll");
    // No Tab stop of its own (it would show no focus): Tab goes to the page's fields, which it scrolls into view.
    PageScroll->setFocusPolicy(Qt::NoFocus);
    PageScroll->setFrameShape(QFrame::NoFrame);
    PageScroll->setWidgetResizable(true);
    PageArea = new PageHost(PageScroll);
    PageArea->setObjectName("PageArea");
    PageScroll->setWidget(PageArea);
    // The window never gets smaller than a page's least size (with "Параметри" closed), so the page area
    // scrolls only when a page grows beyond it.
    connect(PageArea, &PageHost::leastPageSizeChanged, this, [this](QSize least) {
        PageScroll->setMinimumSize(least + QSize(2 * PageScroll->frameWidth(), 2 * PageScroll->frameWidth()));
    });
    Side = new SidePanel(Splitter);
    Splitter->addWidget(PageScroll);
    Splitter->addWidget(Side);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    // At the first start the page takes three fifths of the width, the panel the rest.
    Splitter->setSizes({kWindowSize.width() * 3 / 5, kWindowSize.width() * 2 / 5});
    layout->addWidget(Splitter, 1);
    setCentralWidget(central);
    SetPageHost(PageArea, Side);

    // "Теми" shows a topic's page; "Довідка" opens the help window (F1: at the topic whose tab is
    // selected) and the about box.
    TopicsMenu = AddTopicMenu(menuBar()->addMenu(QStringLiteral("&Теми")), "TopicsMenu", kTopicsTag, kMethodItemNames);
    // After the seven topics, so their positions stay the page numbers.
    TopicsMenu->addSeparator();
    // Ctrl+1 … Ctrl+7 show a topic; Ctrl+Tab and Ctrl+Shift+Tab step through them, round the ends.
    for (int i = 0; i < 7; ++i) {
        QAction* topic = TopicsMenu->actions().at(i);
        topic->setShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + i)));
        addAction(topic);  // also with the menu closed
    }
    actNextTopic = TopicsMenu->addAction(QStringLiteral("Нас&тупна тема"));
    actNextTopic->setObjectName("actNextTopic");
    actNextTopic->setShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Tab));
    actPreviousTopic = TopicsMenu->addAction(QStringLiteral("&Попередня тема"));
    actPreviousTopic->setObjectName("actPreviousTopic");
    actPreviousTopic->setShortcuts({QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Tab),
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab)});
    addAction(actNextTopic);
    addAction(actPreviousTopic);
    connect(actNextTopic, &QAction::triggered, this, [this] { Guarded([this] { StepTopic(1); }); });
    connect(actPreviousTopic, &QAction::triggered, this, [this] { Guarded([this] { StepTopic(-1); }); });
    TopicsMenu->addSeparator();
    QAction* resetInputs = TopicsMenu->addAction(QStringLiteral("&Відновити початкові дані"));
    resetInputs->setObjectName("actResetInputs");
    // It asks first: one slip of the menu would otherwise wipe a long table typed by hand, and a question is
    // plain where an undo key would compete with the fields' own Ctrl+Z.
    connect(resetInputs, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!CurrentPage) return;
            QMessageBox question(QMessageBox::Question, CurrentPage->windowTitle(),
                                 QStringLiteral("Повернути цій сторінці початкові дані? Усе введене на ній буде "
                                                "замінено; вікно результатів залишиться."),
                                 QMessageBox::NoButton, this);
            question.setObjectName("resetQuestion");
            QPushButton* reset = question.addButton(QStringLiteral("Відновити"), QMessageBox::AcceptRole);
            question.setDefaultButton(question.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole));
            question.exec();
            if (question.clickedButton() == reset) ResetCurrentPageInputs();
        });
    });
    HelpMenu = menuBar()->addMenu(QStringLiteral("&Довідка"));
    HelpMenu->setObjectName("HelpMenu");
    actTopicHelp = new QAction(QStringLiteral("Довідка до &теми"), this);
    actTopicHelp->setObjectName("actTopicHelp");
    actTopicHelp->setShortcut(Qt::Key_F1);
    actTopicHelp->setShortcutContext(Qt::WindowShortcut);  // not while the about box is open
    HelpMenu->addAction(actTopicHelp);
    addAction(actTopicHelp);  // F1 works with the menu closed
    actHelpContents = HelpMenu->addAction(QStringLiteral("&Зміст довідки"));
    actHelpContents->setObjectName("actHelpContents");
    HelpMenu->addSeparator();
    actAbout = new QAction(QStringLiteral("&Про програму"), this);
    actAbout->setObjectName("actAbout");
    HelpMenu->addAction(actAbout);

    connect(TopicTabs, &QTabBar::currentChanged, this, [this] { Guarded([this] { OnTopicChosen(TopicTabs); }); });
    connect(actTopicHelp, &QAction::triggered, this, [this] { Guarded([this] { actTopicHelpExecute(); }); });
    connect(actAbout, &QAction::triggered, this, [this] { Guarded([this] { actAboutExecute(); }); });
    connect(actHelpContents, &QAction::triggered, this, [this] { Guarded([this] { ShowHelpWindow(this, kHelpContents); }); });

    RestoreWindowState();
    setEnabled(false);  // until first shown
}

QMenu* MainWindow::AddTopicMenu(QMenu* menu, const QString& objectName, int tag, const char* const itemNames[]) {
    menu->setObjectName(objectName);
    menu->setProperty("tag", tag);
    for (int i = 0; i < 7; ++i) {
        QAction* item = menu->addAction(QString::fromUtf8(kTopicCaptions[i]));
        item->setObjectName(itemNames[i]);
        item->setProperty("tag", tag);
        connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { OnTopicChosen(item); }); });
    }
    return menu;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        Guarded([this] { FormShow(); });
    }
}

void MainWindow::FormShow() {
    setEnabled(true);
    ShowPage(TopicTabs->currentIndex());
}

void MainWindow::OnTopicChosen(QObject* sender) {
    if (auto* item = qobject_cast<QAction*>(sender)) {
        auto* menu = qobject_cast<QMenu*>(item->parent());
        const int position = menu ? static_cast<int>(menu->actions().indexOf(item)) : 0;
        ShowPage(position + item->property("tag").toInt());
        // Selecting the tab from code is no tab change: it must not show a page again.
        const QSignalBlocker quiet(TopicTabs);
        TopicTabs->setCurrentIndex(position);
    } else if (sender == TopicTabs) {
        ShowPage(TopicTabs->currentIndex() + TopicTabs->property("tag").toInt());
    }
}

void MainWindow::StepTopic(int step) {
    const int topics = TopicTabs->count();
    OnTopicChosen(TopicsMenu->actions().at(((TopicTabs->currentIndex() + step) % topics + topics) % topics));
}

void MainWindow::RestoreWindowState() {
    // Problems with the kept inputs go to the status bar, each added to what it already says; in a label of
    // their own, which the menus' status tips do not wipe out.
    SetKeepingReport([window = QPointer<MainWindow>(this)](const QString& text) {
        if (!window) return;
        auto* notice = window->findChild<QLabel*>(QStringLiteral("KeepingNotice"));
        if (!notice) {
            notice = new QLabel(window);
            notice->setObjectName(QStringLiteral("KeepingNotice"));
            notice->setWordWrap(true);
            window->statusBar()->addWidget(notice, 1);
        }
        notice->setText(notice->text().isEmpty() ? text : notice->text() + QStringLiteral(" ") + text);
    });
    // Inputs an earlier version kept under a page's former name move to its name now, before the unknown
    // entries go.
    MoveFormerPageInputs(FormerPageNames());
    // Entries of no page and not the window's are not the program's: a damaged or foreign file.
    QStringList pages;
    for (const std::string& name : PageRegistry)
        if (!name.empty()) pages << QString::fromStdString(name);
    if (!pages.isEmpty()) DropUnknownSettings(pages, {kGeometryKey, kSplitterKey});
    const std::unique_ptr<QSettings> settings = OpenKeptSettings();
    if (!settings) return;
    WriteKeptSettings(*settings);  // a store that cannot be written is told now, before anything is typed
    if (const QByteArray geometry = settings->value(kGeometryKey).toByteArray(); !geometry.isEmpty())
        restoreGeometry(geometry);
    if (const QByteArray state = settings->value(kSplitterKey).toByteArray(); !state.isEmpty())
        Splitter->restoreState(state);
}

void MainWindow::SaveWindowState() const {
    const std::unique_ptr<QSettings> settings = OpenKeptSettings();
    if (!settings) return;
    settings->setValue(kGeometryKey, saveGeometry());
    settings->setValue(kSplitterKey, Splitter->saveState());
    WriteKeptSettings(*settings);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    SaveWindowState();
    QMainWindow::closeEvent(event);
}

void MainWindow::actTopicHelpExecute() { ShowHelpWindow(this, TopicTabs->currentIndex() + 1); }

void MainWindow::actAboutExecute() { ShowAboutBox(); }
