/*
 * Shows the help pages inside the program. NavigateToTopic turns a page number into a file path,
 * and HelpBrowser loads that file or shows a notice naming it when it is absent. The browser's own
 * link handling is off, so clicks come back through FollowLink: web and mail links go to the
 * desktop, and local files open in the same window.
 */
#include "pages/ufNavigate.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "shell/ErrorHandler.h"
#include "shell/ufTools.h"

namespace {
constexpr int kFirstHelpPage = 10;
constexpr int kTopics = 7;
constexpr int kInnerBorder = 10;

// The path is escaped because it goes into HTML, where a folder name with an ampersand would
// otherwise be read as markup.
QString MissingPage(const QString& path) {
    return QStringLiteral(
               "<h2>Сторінку довідки не знайдено</h2>"
               "<p>Файл <b>%1</b> відсутній.</p>"
               "<p>Довідка зберігається в теці <code>Resurse</code> поруч із програмою. "
               "Перевстановіть програму або відновіть цю теку.</p>")
        .arg(path.toHtmlEscaped());
}
}  // namespace

QString HelpFileFor(int number) {
    // Pages 10 to 16 map to topics 1 to 7, so 12 gives t3.htm. A number outside that range, such
    // as 0 or 17, falls back to topic 1.
    const int topic = (number >= kFirstHelpPage && number < kFirstHelpPage + kTopics) ? number - kFirstHelpPage + 1 : 1;
    return QStringLiteral("Resurse/t%1.htm").arg(topic);
}

QString HelpBaseFolder() {
    const QString beside = QCoreApplication::applicationDirPath();
    // The folder beside the program is tried first, so it wins when both exist.
    if (QFileInfo(beside + "/Resurse").isDir()) return beside;
    // Installed: the executable in <prefix>/bin, the help pages in <prefix>/share/tervalan/Resurse.
    const QString installed = QDir::cleanPath(beside + "/../share/tervalan");
    if (QFileInfo(installed + "/Resurse").isDir()) return installed;
    return beside;  // missing: the viewer names the file it expected beside the program
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { Guarded([&] { FollowLink(link); }); });
}

void HelpBrowser::Navigate(const QString& path) {
    if (QFileInfo(path).isFile()) {
        setSource(QUrl::fromLocalFile(path));
    } else {
        setHtml(MissingPage(QDir::toNativeSeparators(path)));
    }
}

void HelpBrowser::FollowLink(const QUrl& link) {
    if (link.scheme() == "http" || link.scheme() == "https" || link.scheme() == "mailto") {
        QDesktopServices::openUrl(link);  // never inside the program
        return;
    }
    // A link such as "#top" only scrolls. Resolved like the others, it would name the current file
    // and load it again.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    // Relative links count from the page on show: t2.htm clicked in Resurse/t1.htm becomes
    // Resurse/t2.htm.
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile()) return;  // no other kind of content is ever loaded
    const QString path = target.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        setHtml(MissingPage(QDir::toNativeSeparators(path)));
        return;
    }
    setSource(QUrl::fromLocalFile(path));
    // The URL loaded above is rebuilt from the path and has no fragment, so the jump is made
    // separately, after the page is in place.
    if (target.hasFragment()) scrollToAnchor(target.fragment());
}

TfrmNavigate::TfrmNavigate() : TForm("TfrmNavigate", {808, 567}) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(rect());
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    WebBrowser1 = new HelpBrowser(Panel1);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setFrameShape(QFrame::NoFrame);
    WebBrowser1->setGeometry(Panel1->rect().adjusted(kInnerBorder, kInnerBorder, -kInnerBorder, -kInnerBorder));
    FormCreate();
}

// CurrentPageNumber must already hold the number of the page being opened, since the constructor
// reads it here to choose the topic.
void TfrmNavigate::FormCreate() { NavigateToTopic(CurrentPageNumber); }

void TfrmNavigate::NavigateToTopic(int number) {
    WebBrowser1->Navigate(HelpBaseFolder() + "/" + HelpFileFor(number));
}

void RegisterUfNavigate() {
    RegisterPageClass<TfrmNavigate>("TfrmNavigate");
    // One class serves all seven numbers; the number alone tells the topics apart.
    for (int number = kFirstHelpPage; number < kFirstHelpPage + kTopics; ++number) RegisterPage(number, "TfrmNavigate");
}
