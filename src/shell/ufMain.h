// The main window: seven topic tabs over a scroll box that holds the host panel and its shadow, the
// menus "Теми" and "Довідка" (the help window at the current topic on F1 or at its contents, the about box).
#pragma once

#include <QMainWindow>

class QAction;
class QFrame;
class QMenu;
class QScrollArea;
class QTabBar;
class HostPanel;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain();

    QTabBar* TabControl1 = nullptr;
    QScrollArea* BoxForm = nullptr;
    QFrame* Shape1 = nullptr;
    HostPanel* Panel1 = nullptr;
    QMenu* N1 = nullptr;     // "Теми"
    QMenu* Help1 = nullptr;  // "Довідка"
    QAction* actTopicHelp = nullptr;  // "Довідка до теми", F1
    QAction* actHelpContents = nullptr;  // "Зміст довідки"
    QAction* actAbout = nullptr;      // "Про програму"
    QAction* actNextTopic = nullptr;      // "Теми" > "Наступна тема", Ctrl+Tab
    QAction* actPreviousTopic = nullptr;  // "Теми" > "Попередня тема", Ctrl+Shift+Tab

    // The tab control's change and every item of "Теми".
    void MenuClick(QObject* sender);
    void Panel1Resize();
    // Shows the topic `step` tabs after (or before) the selected one, round the ends.
    void StepTopic(int step);
    // The help window at the topic whose tab is selected.
    void actTopicHelpExecute();
    void actAboutExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Fills `menu` with the seven topics, whose items show the pages tag + 0 … tag + 6.
    QMenu* AddTopicMenu(QMenu* menu, const QString& objectName, int tag, const char* const itemNames[]);
    void FitCanvas();

    QWidget* canvas_ = nullptr;
    bool shown_ = false;
};
