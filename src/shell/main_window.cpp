#include "shell/main_window.h"

#include <QAction>
#include <QMenuBar>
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
#include "shell/host_panel.h"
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
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Тервалан"));
    resize(kWindowSize);

    auto* central = new QWidget(this);
    central->setObjectName("TabControlArea");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    TabControl1 = new QTabBar(central);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setProperty("tag", 0);
    TabControl1->setDrawBase(false);
    TabControl1->setExpanding(false);
    TabControl1->setUsesScrollButtons(false);
    TabControl1->setStyleSheet(kTabStyle);
    for (int i = 1; i <= 7; ++i) TabControl1->addTab(QStringLiteral("Тема №%1").arg(i));
    TabControl1->setCurrentIndex(0);
    layout->addWidget(TabControl1);

    // The page area left, the side panel right; a window smaller than a page's least size scrolls the
    // page rather than clipping it.
    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setObjectName("Splitter");
    Splitter->setChildrenCollapsible(false);
    BoxForm = new QScrollArea(Splitter);
    BoxForm->setObjectName("BoxForm");
    BoxForm->setFrameShape(QFrame::NoFrame);
    BoxForm->setWidgetResizable(true);
    Panel1 = new HostPanel(BoxForm);
    Panel1->setObjectName("Panel1");
    BoxForm->setWidget(Panel1);
    // The window never gets smaller than a page's least size (with "Параметри" closed), so the page area
    // scrolls only when a page grows beyond it.
    connect(Panel1, &HostPanel::leastPageSizeChanged, this, [this](QSize least) {
        BoxForm->setMinimumSize(least + QSize(2 * BoxForm->frameWidth(), 2 * BoxForm->frameWidth()));
    });
    Side = new SidePanel(Splitter);
    Splitter->addWidget(BoxForm);
    Splitter->addWidget(Side);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    // At the first start the page takes three fifths of the width, the panel the rest.
    Splitter->setSizes({kWindowSize.width() * 3 / 5, kWindowSize.width() * 2 / 5});
    layout->addWidget(Splitter, 1);
    setCentralWidget(central);
    SetPageHost(Panel1, Side);

    // "Теми" shows a topic's page; "Довідка" opens the help window (F1: at the topic whose tab is
    // selected) and the about box.
    N1 = AddTopicMenu(menuBar()->addMenu(QStringLiteral("&Теми")), "N1", kTopicsTag, kMethodItemNames);
    // After the seven topics, so their positions stay the page numbers.
    N1->addSeparator();
    // Ctrl+1 … Ctrl+7 show a topic; Ctrl+Tab and Ctrl+Shift+Tab step through them, round the ends.
    for (int i = 0; i < 7; ++i) {
        QAction* topic = N1->actions().at(i);
        topic->setShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + i)));
        addAction(topic);  // also with the menu closed
    }
    actNextTopic = N1->addAction(QStringLiteral("Нас&тупна тема"));
    actNextTopic->setObjectName("actNextTopic");
    actNextTopic->setShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Tab));
    actPreviousTopic = N1->addAction(QStringLiteral("&Попередня тема"));
    actPreviousTopic->setObjectName("actPreviousTopic");
    actPreviousTopic->setShortcuts({QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Tab),
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab)});
    addAction(actNextTopic);
    addAction(actPreviousTopic);
    connect(actNextTopic, &QAction::triggered, this, [this] { Guarded([this] { StepTopic(1); }); });
    connect(actPreviousTopic, &QAction::triggered, this, [this] { Guarded([this] { StepTopic(-1); }); });
    N1->addSeparator();
    QAction* resetInputs = N1->addAction(QStringLiteral("&Відновити початкові дані"));
    resetInputs->setObjectName("actResetInputs");
    connect(resetInputs, &QAction::triggered, this, [] { Guarded([] { ResetCurrentPageInputs(); }); });
    Help1 = menuBar()->addMenu(QStringLiteral("&Довідка"));
    Help1->setObjectName("Help1");
    actTopicHelp = new QAction(QStringLiteral("Довідка до &теми"), this);
    actTopicHelp->setObjectName("actTopicHelp");
    actTopicHelp->setShortcut(Qt::Key_F1);
    actTopicHelp->setShortcutContext(Qt::WindowShortcut);  // not while the about box is open
    Help1->addAction(actTopicHelp);
    addAction(actTopicHelp);  // F1 works with the menu closed
    actHelpContents = Help1->addAction(QStringLiteral("&Зміст довідки"));
    actHelpContents->setObjectName("actHelpContents");
    Help1->addSeparator();
    actAbout = new QAction(QStringLiteral("&Про програму"), this);
    actAbout->setObjectName("actAbout");
    Help1->addAction(actAbout);

    connect(TabControl1, &QTabBar::currentChanged, this, [this] { Guarded([this] { MenuClick(TabControl1); }); });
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
        connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { MenuClick(item); }); });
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
    ShowPage(TabControl1->currentIndex());
}

void MainWindow::MenuClick(QObject* sender) {
    if (auto* item = qobject_cast<QAction*>(sender)) {
        auto* menu = qobject_cast<QMenu*>(item->parent());
        const int position = menu ? static_cast<int>(menu->actions().indexOf(item)) : 0;
        ShowPage(position + item->property("tag").toInt());
        // Selecting the tab from code is no tab change: it must not show a page again.
        const QSignalBlocker quiet(TabControl1);
        TabControl1->setCurrentIndex(position);
    } else if (sender == TabControl1) {
        ShowPage(TabControl1->currentIndex() + TabControl1->property("tag").toInt());
    }
}

void MainWindow::StepTopic(int step) {
    const int topics = TabControl1->count();
    MenuClick(N1->actions().at(((TabControl1->currentIndex() + step) % topics + topics) % topics));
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

void MainWindow::actTopicHelpExecute() { ShowHelpWindow(this, TabControl1->currentIndex() + 1); }

void MainWindow::actAboutExecute() { ShowAboutBox(); }
