// The help page browser: shows the help files of the Resurse folder beside the executable.
#pragma once

#include <QTextBrowser>

// The browser of the help pages: local HTML only. Links between help pages open inside it, links to
// the outside world go to the desktop's browser, and a missing file shows a page that names it.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent);
    void Navigate(const QString& path);
    // Larger (steps > 0) or smaller text, every size of the page's style sheet with it: the pages give their
    // body text and headings sizes in points, which the widget's font alone would leave as they are.
    void Zoom(int steps);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);

    qreal basePointSize_ = 0;  // the font's size before any zoom
};

inline constexpr int kHelpContents = 0;  // the help "topic" that is the list of the seven topics

// The help file of a topic: Resurse/t1.htm … t7.htm for 1 … 7, the contents (index.htm) otherwise.
QString HelpFileFor(int topic);
// The folder that holds Resurse: the executable's own, or the installed share folder.
QString HelpBaseFolder();
