/*
 * Shows local help pages and keeps control of every link click and of the text size. HelpFileFor
 * and HelpBaseFolder work out where a page lies, and Navigate loads it or puts a page naming the
 * missing path in its place. A click goes to FollowLink, which sorts it into outside address,
 * anchor on the same page or other local file. Zoom changes the widget's font and reloads the
 * page, and loadResource then rescales the style sheet by the ratio of that font to
 * basePointSize_.
 */
#include "widgets/help_browser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

#include "widgets/error_handler.h"

namespace {
constexpr int kTopics = 7;

QString MissingPage(const QString& path) {
    // The path is placed into rich text, so characters such as < and & must be escaped to show as
    // themselves.
    return QStringLiteral(
               "<h2>Сторінку довідки не знайдено</h2>"
               "<p>Файл <b>%1</b> відсутній.</p>"
               "<p>Довідка зберігається в теці <code>Resurse</code> поруч із програмою. "
               "Перевстановіть програму або відновіть цю теку.</p>")
        .arg(path.toHtmlEscaped());
}
}  // namespace

QString HelpFileFor(int topic) {
    if (topic < 1 || topic > kTopics) return QStringLiteral("Resurse/index.htm");
    return QStringLiteral("Resurse/t%1.htm").arg(topic);
}

QString HelpBaseFolder() {
    const QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo(beside + "/Resurse").isDir()) return beside;
    // Installed: the executable in <prefix>/bin, the help pages in <prefix>/share/tervalan/Resurse.
    const QString installed = QDir::cleanPath(beside + "/../share/tervalan");
    if (QFileInfo(installed + "/Resurse").isDir()) return installed;
    return beside;  // missing: the viewer names the file it expected beside the program
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Without this QTextBrowser would open a clicked link itself, past the sorting in FollowLink.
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

void HelpBrowser::Zoom(int steps) {
    // Taken once, before the first change of font; later calls keep it, so the scale is always
    // measured from the unzoomed size.
    if (basePointSize_ <= 0) basePointSize_ = font().pointSizeF();
    if (steps > 0) zoomIn(steps);
    else zoomOut(-steps);
    // Without a source there is no file to load again, and the font change above is all that
    // happens.
    if (source().isEmpty()) return;
    // The page again with its style sheet scaled, where the reader was.
    const int at = verticalScrollBar()->value(), of = std::max(1, verticalScrollBar()->maximum());
    // Clearing also drops the document's cached resources, so that reload asks loadResource for
    // the style sheet again.
    document()->clear();
    reload();
    // The position is kept as a share of the scroll range: 300 of 1000 becomes 450 of 1500. The
    // product is taken in 64 bits so it can't overflow an int.
    verticalScrollBar()->setValue(int(qint64(at) * verticalScrollBar()->maximum() / of));
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Before the first zoom the style sheet is loaded as it stands, as are other kinds of resource
    // at all times.
    if (type != QTextDocument::StyleSheetResource || basePointSize_ <= 0 || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    QFile file(name.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return QTextBrowser::loadResource(type, name);
    QString css = QString::fromUtf8(file.readAll());
    // With a base of 10 and a font now at 12 the scale is 1.2, so "10.5pt" in the sheet becomes
    // "12.60pt".
    const qreal scale = font().pointSizeF() / basePointSize_;
    static const QRegularExpression kPoints(QStringLiteral("(\\d+(?:\\.\\d+)?)pt\\b"));
    QString scaled;
    qsizetype from = 0;
    for (auto match = kPoints.globalMatch(css); match.hasNext();) {
        const QRegularExpressionMatch size = match.next();
        // The text between two sizes is copied unchanged; from marks the end of the last size
        // handled.
        scaled += css.mid(from, size.capturedStart() - from);
        scaled += QString::number(size.captured(1).toDouble() * scale, 'f', 2) + QStringLiteral("pt");
        from = size.capturedEnd();
    }
    scaled += css.mid(from);
    return scaled;
}

void HelpBrowser::FollowLink(const QUrl& link) {
    if (link.scheme() == "http" || link.scheme() == "https" || link.scheme() == "mailto") {
        QDesktopServices::openUrl(link);  // never inside the program
        return;
    }
    // A bare "#name" link stays on the page already shown, so nothing is loaded.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile()) return;  // no other kind of content is ever loaded
    const QString path = target.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        setHtml(MissingPage(QDir::toNativeSeparators(path)));
        return;
    }
    setSource(QUrl::fromLocalFile(path));
    // The file was loaded by its path alone, so the fragment is applied after the page is in
    // place.
    if (target.hasFragment()) scrollToAnchor(target.fragment());
}
