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
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "pages/page_inputs.h"
#include "shell/help_window.h"
#include "shell/page_host.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"
#include "widgets/help_browser.h"

namespace {

// The first start's size: room for every page with its output box and the side panel, within a 1366 × 768
// screen; smaller screens (and larger scales) get what fits them (FirstStartSize).
constexpr QSize kWindowSize(1180, 680);
// Room for the title bar and the frame the desktop draws around the window, in device-independent pixels.
constexpr QSize kFrameRoom(16, 40);

// The topics' names on their tabs; the menu's captions (below) are their tooltips.
const char* const kTopicTabNames[] = {"Рівняння", "Системи", "Інтерполяція", "Інтеграли", "Похідні",
                                      "Лінійне програмування", "Диференціальні рівняння"};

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

QSize FirstStartSize(QSize available, double scale) {
    if (!(scale > 0)) scale = 1;
    const QSize room(static_cast<int>(available.width() / scale) - kFrameRoom.width(),
                     static_cast<int>(available.height() / scale) - kFrameRoom.height());
    return kWindowSize.boundedTo(room).expandedTo(QSize(1, 1));
}

MainWindow::MainWindow() {
    setObjectName("MainWindow");
    setWindowTitle(QStringLiteral("Тервалан"));
    {
        // Qt gives the screen's area in device-independent pixels: at a scale of 1 they are the device's.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), kWindowSize + kFrameRoom);
        const QSize size = FirstStartSize(available.size(), 1);
        resize(size);
        // In the middle of that area, its frame and title bar included.
        const QSize spare = available.size() - size - kFrameRoom;
        move(available.topLeft() + QPoint(std::max(0, spare.width() / 2), std::max(0, spare.height() / 2)));
    }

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
    // A narrow window shortens the names ("Диференці…"); the tooltip says the whole topic.
    TopicTabs->setElideMode(Qt::ElideRight);
    TopicTabs->setStyleSheet(kTabStyle);
    for (int i = 0; i < 7; ++i) {
        TopicTabs->addTab(QString::fromUtf8(kTopicTabNames[i]));
        TopicTabs->setTabToolTip(i, QString::fromUtf8(kTopicCaptions[i]).remove('&'));
    }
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
    // scrolls only when a page grows beyond it, or where the screen is smaller than that (FitScreenArea).
    connect(PageArea, &PageHost::leastPageSizeChanged, this, [this](QSize least) {
        leastPage_ = least;
        ApplyLeastPageSize();
    });
    Side = new SidePanel(Splitter);
    // The panel does not hold the window wide: where the page leaves it too little room it folds away
    // (FitSidePanel), and its handle brings it back.
    Side->setMinimumWidth(1);
    Splitter->addWidget(PageScroll);
    Splitter->addWidget(Side);
    Splitter->setCollapsible(1, true);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    // At the first start the page takes three fifths of the width, the panel the rest.
    Splitter->setSizes({width() * 3 / 5, width() * 2 / 5});
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { FitSidePanel(); });
    // Its width changes with the window's, its least width with the page shown (the splitter hears that).
    Side->installEventFilter(this);
    Splitter->installEventFilter(this);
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

    if (const QScreen* screen = QGuiApplication::primaryScreen()) FitScreenArea(screen->availableGeometry().size());
    RestoreWindowState();
    setEnabled(false);  // until first shown
}

void MainWindow::FitScreenArea(QSize available) {
    screenArea_ = available;
    ApplyLeastPageSize();
}

void MainWindow::ApplyLeastPageSize() {
    const int frame = 2 * PageScroll->frameWidth();
    QSize least = leastPage_ + QSize(frame, frame);
    // The window's parts around the page: the menu bar, the topic tabs, the margins, the splitter's handle
    // and the folded side panel; with the title bar and the frame, the rest of the screen is the page's.
    const QSize around(4 + Splitter->handleWidth() + 1, menuBar()->sizeHint().height() + TopicTabs->sizeHint().height() + 4);
    const QSize room = screenArea_ - kFrameRoom - around;
    least = least.boundedTo(room.expandedTo(QSize(1, 1)));
    PageScroll->setMinimumSize(least);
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

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitSidePanel();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Side && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) ||
        (watched == Splitter && event->type() == QEvent::LayoutRequest))
        QTimer::singleShot(0, this, [this] { FitSidePanel(); });  // after the splitter has placed both
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FitSidePanel() {
    if (!Side || Side->isHidden()) return;
    const QList<int> sizes = Splitter->sizes();
    if (sizes.size() != 2) return;
    const int total = sizes[0] + sizes[1];
    const int pageLeast = PageScroll->minimumSizeHint().expandedTo(PageScroll->minimumSize()).width();
    const int sideLeast = Side->minimumSizeHint().width();
    if (!sideFolded_ && sizes[1] > 0 && sizes[1] < sideLeast) {
        sideFolded_ = true;
        Splitter->setSizes({total, 0});
    } else if (sideFolded_ && total >= pageLeast + sideLeast * 2) {
        // Room again: the panel comes back at its share.
        sideFolded_ = false;
        Splitter->setSizes({total * 3 / 5, total * 2 / 5});
    } else if (sideFolded_ && sizes[1] > 0) {
        sideFolded_ = sizes[1] < sideLeast;  // the student dragged it out
        if (sideFolded_) Splitter->setSizes({total, 0});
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
