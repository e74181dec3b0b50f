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

    // The tab control's change and every item of "Теми".
    void OnTopicChosen(QObject* sender);
    // Shows the topic `step` tabs after (or before) the selected one, round the ends.
    void StepTopic(int step);
    // The help window at the topic whose tab is selected.
    void actTopicHelpExecute();
    void actAboutExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    // Fills `menu` with the seven topics, whose items show the pages tag + 0 … tag + 6.
    QMenu* AddTopicMenu(QMenu* menu, const QString& objectName, int tag, const char* const itemNames[]);
    void RestoreWindowState();
    void SaveWindowState() const;

    bool shown_ = false;
};
