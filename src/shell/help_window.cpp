/*
 * Runs one reusable window that shows help pages in a browser widget, with history, zoom,
 * printing, PDF export and a search within the page. ShowHelpWindow makes the window or finds it
 * again, then loads a topic. When the browser reports a new page, the caption and the search marks
 * are brought up to date from it, so navigation code need not touch them. Typing in the search
 * field only marks matches, while Enter also moves the browser's text cursor to the next one.
 */
#include "shell/help_window.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

#include "widgets/error_handler.h"
#include "widgets/help_browser.h"

namespace {
// Becomes null by itself when the window is destroyed, for example together with its owner, so the
// next request makes a new window instead of using a dead pointer.
QPointer<HelpWindow> helpWindow;
constexpr QSize kDefaultSize(860, 640);
}  // namespace

// Qt::Window keeps this a separate window although it has a parent; the parent still owns it and
// destroys it.
HelpWindow::HelpWindow(QWidget* owner) : QMainWindow(owner, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle(QStringLiteral("Довідка"));
    resize(kDefaultSize);

    Browser = new HelpBrowser(this);
    Browser->setObjectName("HelpBrowser");
    setCentralWidget(Browser);

    auto* bar = addToolBar(QStringLiteral("Довідка"));
    bar->setObjectName("HelpToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this, bar](const QString& text, const char* name, const QList<QKeySequence>& keys) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The tooltip names just the first of the action's keys, without the menu mark: "&Назад"
        // with Alt+Left reads "Назад (Alt+Left)". first() needs a non-empty list, hence the check.
        if (!keys.isEmpty()) action->setToolTip(QString(text).remove('&') + " (" + keys.first().toString(QKeySequence::NativeText) + ")");
        bar->addAction(action);
        return action;
    };
    actBack = add(QStringLiteral("&Назад"), "actBack", QKeySequence::keyBindings(QKeySequence::Back));
    actForward = add(QStringLiteral("&Вперед"), "actForward", QKeySequence::keyBindings(QKeySequence::Forward));
    actContents = add(QStringLiteral("&Зміст"), "actContents", {});
    bar->addSeparator();
    actPrint = add(QStringLiteral("&Друк…"), "actPrint", QKeySequence::keyBindings(QKeySequence::Print));
    actPdf = add(QStringLiteral("Зберегти як &PDF…"), "actPdf", {});
    bar->addSeparator();
    // Ctrl+= too: on most keyboards "+" is Shift+=.
    actZoomIn = add(QStringLiteral("Більше"), "actZoomIn", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    actZoomOut = add(QStringLiteral("Менше"), "actZoomOut", QKeySequence::keyBindings(QKeySequence::ZoomOut));
    bar->addSeparator();
    auto* searchLabel = new QLabel(QStringLiteral("Пошук: "), bar);
    bar->addWidget(searchLabel);
    SearchField = new QLineEdit(bar);
    SearchField->setObjectName("SearchField");
    SearchField->setPlaceholderText(QStringLiteral("слово на сторінці"));
    SearchField->setClearButtonEnabled(true);
    SearchField->setMaximumWidth(220);
    searchLabel->setBuddy(SearchField);
    bar->addWidget(SearchField);
    actFind = new QAction(QStringLiteral("Знайти"), this);
    actFind->setObjectName("actFind");
    actFind->setShortcut(QKeySequence::Find);
    actFind->setShortcutContext(Qt::WindowShortcut);
    // This action has no toolbar button, so it must be added to the window itself for its shortcut
    // to work.
    addAction(actFind);

    // The browser's signals tell of later changes, so the state for an empty history is set by
    // hand.
    actBack->setEnabled(false);
    actForward->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    connect(actBack, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(actForward, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(actContents, &QAction::triggered, this, [this] { Guarded([this] { ShowTopic(kHelpContents); }); });
    connect(actPrint, &QAction::triggered, this, [this] { Guarded([this] { PrintPage(); }); });
    connect(actPdf, &QAction::triggered, this, [this] { Guarded([this] { AskAndSavePdf(); }); });
    connect(actZoomIn, &QAction::triggered, this, [this] { Browser->Zoom(1); });
    connect(actZoomOut, &QAction::triggered, this, [this] { Browser->Zoom(-1); });
    connect(actFind, &QAction::triggered, this, [this] {
        SearchField->setFocus(Qt::ShortcutFocusReason);
        SearchField->selectAll();
    });
    auto* closeKey = new QAction(this);
    closeKey->setObjectName("actClose");
    closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    closeKey->setShortcutContext(Qt::WindowShortcut);
    addAction(closeKey);
    connect(closeKey, &QAction::triggered, this, [this] {
        // Esc works in two steps: with text in the focused search field the first press clears it,
        // and the next one closes the window.
        if (SearchField->hasFocus() && !SearchField->text().isEmpty()) SearchField->clear();
        else close();
    });
    connect(SearchField, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Find(SearchField->text()); }); });
    connect(SearchField, &QLineEdit::textChanged, this, [this](const QString& text) { HighlightAll(text); });
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        // A page without a title leaves the plain caption. The caption also becomes the document
        // name in printing and PDF export.
        const QString title = Browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Довідка") : QStringLiteral("Довідка: %1").arg(title));
        HighlightAll(SearchField->text());  // the new page's matches
    });
}

void HelpWindow::ShowTopic(int topic) { Browser->Navigate(HelpBaseFolder() + "/" + HelpFileFor(topic)); }

// Marks matches as extra selections, which leave the text cursor and the reader's own selection
// alone. An empty text sets an empty list, which removes the old marks. The status bar is cleared
// too, as a "not found" message would belong to an earlier search.
void HelpWindow::HighlightAll(const QString& text) {
    QList<QTextEdit::ExtraSelection> marks;
    if (!text.isEmpty()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xff, 0xe0, 0x60));
        // Each search starts at the end of the previous match, so matches do not overlap: "aa" in
        // "aaaa" is marked twice, not three times. A null cursor means no further match and ends
        // the loop.
        for (QTextCursor found = Browser->document()->find(text); !found.isNull();
             found = Browser->document()->find(text, found)) {
            mark.cursor = found;
            marks << mark;
        }
    }
    Browser->setExtraSelections(marks);
    statusBar()->clearMessage();
}

bool HelpWindow::Find(const QString& text) {
    // Must come before the search below, because it clears the status bar and would wipe the "not
    // found" message.
    HighlightAll(text);
    if (text.isEmpty()) return false;
    // The first try runs from the text cursor to the end of the page; if it fails, the cursor goes
    // to the start for a second try. With matches at positions 10 and 50 and the later one
    // selected, the first try fails and the second selects the one at 10. When both fail, the
    // cursor stays at the start.
    if (!Browser->find(text)) {
        QTextCursor top = Browser->textCursor();
        top.movePosition(QTextCursor::Start);
        Browser->setTextCursor(top);
        if (!Browser->find(text)) {
            statusBar()->showMessage(QStringLiteral("«%1» на цій сторінці не знайдено").arg(text));
            return false;
        }
    }
    return true;
}

void HelpWindow::SavePdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(windowTitle());
    Browser->print(&printer);
}

void HelpWindow::PrintPage() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // The dialog writes the chosen printer and settings into `printer`, so the same object must be
    // used for printing afterwards; cancelling prints nothing.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Друк сторінки довідки"));
    if (dialog.exec() == QDialog::Accepted) Browser->print(&printer);
}

void HelpWindow::AskAndSavePdf() {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Зберегти сторінку як PDF"),
                                                Browser->documentTitle() + ".pdf", QStringLiteral("PDF (*.pdf)"));
    // An empty path means the student cancelled the file dialog.
    if (path.isEmpty()) return;
    // Adds the extension only where it is lacking, in either letter case: "notes" becomes
    // "notes.pdf", "notes.PDF" stays.
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    SavePdf(path);
}

HelpWindow* ShowHelpWindow(QWidget* owner, int topic) {
    // `owner` counts only when the window is made; later calls reuse the window under its first
    // owner. Closing merely hides it, so zoom and search text survive until it is shown again.
    if (!helpWindow) helpWindow = new HelpWindow(owner);
    helpWindow->ShowTopic(topic);
    // Raising does not restore a minimized window, so that is done first. Other windows skip
    // showNormal(), which would undo a maximized state.
    if (helpWindow->isMinimized()) helpWindow->showNormal();
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
    return helpWindow;
}

// Never makes the window; one that was closed still counts as made, so a non-null result does not
// mean it is visible.
HelpWindow* MadeHelpWindow() { return helpWindow; }
