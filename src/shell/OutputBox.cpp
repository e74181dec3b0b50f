/*
 * Extends the standard context menu of a text box with copying, saving, printing and clearing its
 * whole output. Attach makes the box ask for a custom menu, and each request builds a new one
 * through CreateMenu, whose actions act on that same box. Saving and printing run inside Guarded
 * because they can fail. Both normally open a dialog, which a function set beforehand can replace.
 */
#include "shell/OutputBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Errors.h"
#include "shell/ErrorHandler.h"

namespace output_box {

namespace {
// Holds the replacement for the file dialog; while it is empty, AskSaveFileName opens the real
// one.
SaveFileNameAsker& Asker() {
    static SaveFileNameAsker asker;
    return asker;
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
    if (Asker()) return Asker()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}
PrinterAsker& PrintAsker() {
    static PrinterAsker asker;
    return asker;
}
}  // namespace

void SetPrinterAsker(PrinterAsker asker) { PrintAsker() = std::move(asker); }

void SetSaveFileNameAsker(SaveFileNameAsker asker) { Asker() = std::move(asker); }

void Attach(QPlainTextEdit* memo) {
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo, [memo](const QPoint& at) {
        QMenu* menu = CreateMenu(memo);
        // popup returns at once, so no caller is left to delete the menu: it has to free itself on
        // closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(memo->viewport()->mapToGlobal(at));
    });
}

// The caller owns the returned menu. The enabled states are taken from the box's text at this
// moment and not updated later, so a menu has to be built anew for each showing.
QMenu* CreateMenu(QPlainTextEdit* memo) {
    QMenu* menu = memo->createStandardContextMenu();
    menu->setObjectName("OutputBoxMenu");
    menu->addSeparator();
    QAction* copyAll = menu->addAction(QStringLiteral("Копіювати &все"));
    copyAll->setObjectName("actCopyAll");
    copyAll->setEnabled(!memo->document()->isEmpty());
    // With the box as context object, the connection ends when the box is destroyed, and the
    // captured pointer is not used after that.
    QObject::connect(copyAll, &QAction::triggered, memo, [memo] { CopyAll(memo); });
    QAction* save = menu->addAction(QStringLiteral("&Зберегти у файл…"));
    save->setObjectName("actSaveOutput");
    save->setEnabled(!memo->document()->isEmpty());
    QObject::connect(save, &QAction::triggered, memo, [memo] { Guarded([memo] { SaveToFile(memo); }); });
    QAction* print = menu->addAction(QStringLiteral("&Друкувати…"));
    print->setObjectName("actPrintOutput");
    print->setEnabled(!memo->document()->isEmpty());
    QObject::connect(print, &QAction::triggered, memo, [memo] { Guarded([memo] { Print(memo); }); });
    QAction* clear = menu->addAction(QStringLiteral("&Очистити"));
    clear->setObjectName("actClearOutput");
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));  // shown only: the page owns the key
    clear->setEnabled(!memo->document()->isEmpty());
    QObject::connect(clear, &QAction::triggered, memo, [memo] { memo->clear(); });
    return menu;
}

void CopyAll(const QPlainTextEdit* memo) { QApplication::clipboard()->setText(memo->toPlainText()); }

void Print(QPlainTextEdit* memo) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(memo->window()->windowTitle());
    if (PrintAsker()) {
        // A false result means the same as a cancelled dialog: nothing is printed.
        if (!PrintAsker()(printer, memo->window())) return;
    } else {
        QPrintDialog dialog(&printer, memo->window());
        dialog.setWindowTitle(QStringLiteral("Друк виводу"));
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // The page's title over the output, in the box's own fixed layout of lines.
    QTextDocument report;
    // The report is a separate document, so it needs the box's font set to keep the same character
    // widths.
    report.setDefaultFont(memo->font());
    QTextCursor cursor(&report);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    cursor.insertText(memo->window()->windowTitle(), heading);
    cursor.insertBlock();
    // The explicit plain format keeps the output from inheriting the heading's bold.
    cursor.insertText(memo->toPlainText(), QTextCharFormat());
    report.print(&printer);
}

void SaveToFile(QPlainTextEdit* memo) {
    const QString name = AskSaveFileName(memo->window(), QStringLiteral("Зберегти вивід у файл"),
                                         QStringLiteral("вивід.txt"), QStringLiteral("Текстові файли (*.txt);;Усі файли (*)"));
    // The dialog returns an empty name when it is cancelled, which is not an error.
    if (name.isEmpty()) return;
    QSaveFile file(name);
    QByteArray text = memo->toPlainText().toUtf8();
    if (!text.isEmpty()) text += '\n';  // a text file ends its last line
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // open, a short write or a failed commit leaves an existing file as it was. The size compared
    // includes the added newline.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        Raise(ErrorKind::FileNotWritten, name.toStdString());
}

}  // namespace output_box
