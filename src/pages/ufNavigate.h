// The help page viewer: shows the topic's help file from the Resurse folder beside the executable.
#pragma once

#include <QTextBrowser>

#include "shell/TForm.h"

class QFrame;

// The browser of the help pages: local HTML only. Links between help pages open inside it, links to
// the outside world go to the desktop's browser, and a missing file shows a page that names it.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent);
    void Navigate(const QString& path);

private:
    void FollowLink(const QUrl& link);
};

class TfrmNavigate : public TForm {
    Q_OBJECT
public:
    TfrmNavigate();

    QFrame* Panel1;
    HelpBrowser* WebBrowser1;

    void FormCreate();
    void NavigateToTopic(int number);
};

// The help file shown for a page number: Resurse/t1.htm … t7.htm for 10 … 16, t1.htm otherwise.
QString HelpFileFor(int number);
// The folder that holds Resurse: the executable's own, or the installed share folder.
QString HelpBaseFolder();

void RegisterUfNavigate();
