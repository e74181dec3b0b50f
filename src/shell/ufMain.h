// The main window: seven topic tabs over a scroll box that holds the host panel and its shadow, the
// menus "Методи", "Допомога" and "&Help", and the about action on F1.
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
    QMenu* N1 = nullptr;   // "Методи"
    QMenu* N10 = nullptr;  // "Допомога"
    QMenu* Help1 = nullptr;
    QAction* actAbout = nullptr;

    // The tab control's change and every item of "Методи" and "Допомога".
    void MenuClick(QObject* sender);
    void Panel1Resize();
    void actAboutExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QMenu* AddTopicMenu(const QString& objectName, const QString& title, int tag, const char* const itemNames[]);
    void FitCanvas();

    QWidget* canvas_ = nullptr;
    bool shown_ = false;
};
