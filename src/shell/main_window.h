// The main window: seven topic tabs over a splitter with the page area (scrolled only when the window is
// smaller than the page's least size) and the side panel; its size, place and splitter are kept between
// starts. The menus "Теми" and "Довідка" (the help window at the current topic on F1 or at its contents, the about box).
#pragma once

#include <QMainWindow>

class QAction;
class QFrame;
class QMenu;
class QScrollArea;
class QSplitter;
class SidePanel;
class QTabBar;
class PageHost;

// The first start's size, in device-independent pixels, on a screen whose available area (without the
// desktop's panels) is `available` device pixels at `scale` (1.5 for 150 %): the preferred size, made
// smaller where that area, less room for the title bar and the frame, is smaller.
QSize FirstStartSize(QSize available, double scale);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

    QTabBar* TopicTabs = nullptr;
    QSplitter* Splitter = nullptr;
    QScrollArea* PageScroll = nullptr;
    PageHost* PageArea = nullptr;
    SidePanel* Side = nullptr;
    QMenu* TopicsMenu = nullptr;     // "Теми"
    QMenu* HelpMenu = nullptr;  // "Довідка"
    QAction* actTopicHelp = nullptr;  // "Довідка до теми", F1
    QAction* actHelpContents = nullptr;  // "Зміст довідки"
    QAction* actAbout = nullptr;      // "Про програму"
    QAction* actNextTopic = nullptr;      // "Теми" > "Наступна тема", Ctrl+Tab
    QAction* actPreviousTopic = nullptr;  // "Теми" > "Попередня тема", Ctrl+Shift+Tab

    // Keeps the window's least size within a screen area of `available` device-independent pixels (the
    // desktop's panels left out): a page taller or wider than fits scrolls instead.
    void FitScreenArea(QSize available);

    // The tab control's change and every item of "Теми".
    void OnTopicChosen(QObject* sender);
    // Shows the topic `step` tabs after (or before) the selected one, round the ends.
    void StepTopic(int step);
    // The help window at the topic whose tab is selected.
    void actTopicHelpExecute();
    void actAboutExecute();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    // Fills `menu` with the seven topics, whose items show the pages tag + 0 … tag + 6.
    QMenu* AddTopicMenu(QMenu* menu, const QString& objectName, int tag, const char* const itemNames[]);
    void RestoreWindowState();
    void SaveWindowState() const;

    // Folds the side panel away while the page leaves it less than its least width, and brings it back
    // when there is room again.
    void FitSidePanel();

    void ApplyLeastPageSize();

    bool shown_ = false;
    bool sideFolded_ = false;
    QSize leastPage_{0, 0};                          // what the pages need
    QSize screenArea_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};  // what the screen offers the window
};
