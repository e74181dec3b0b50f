// The help window: the help pages in a window of their own beside the main window, so the topic page
// stays as it is while the student reads. One window; asking for help again raises it.
#pragma once

#include <QMainWindow>

class HelpBrowser;
class QAction;
class QLineEdit;
class QPrinter;

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    HelpBrowser* Browser = nullptr;
    QAction* actBack = nullptr;
    QAction* actForward = nullptr;
    QAction* actContents = nullptr;
    QAction* actPrint = nullptr;
    QAction* actPdf = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actFind = nullptr;
    QLineEdit* SearchField = nullptr;

    // Topic 1 … 7, or kHelpContents.
    void ShowTopic(int topic);
    // Selects the next match of `text` after the cursor (from the top again past the last one) and
    // highlights every match on the page; false when the page has none.
    bool Find(const QString& text);
    // The page shown, as a PDF file.
    void SavePdf(const QString& path);

private:
    void PrintPage();
    void AskAndSavePdf();
    void HighlightAll(const QString& text);
};

// Shows the help window at a topic (kHelpContents: the list of topics), made the first time as a
// window of `owner`, and raised above the others.
HelpWindow* ShowHelpWindow(QWidget* owner, int topic);
// The help window if it is made, or null.
HelpWindow* MadeHelpWindow();
