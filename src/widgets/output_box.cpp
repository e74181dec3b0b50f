/*
 * Gives a plain text box a context menu and the commands behind it: copy, save, print and clear.
 * Attach builds a fresh menu for each request through CreateMenu, whose actions call the same
 * functions that other code can call directly. Print takes its text from PageReport, which gathers
 * the title, fields and grids of the surrounding page before the box's own text, while CopyAll and
 * SaveToFile use the box's text alone. Two replaceable functions, held as statics for the whole
 * program, stand in for the save and print dialogs when they are set.
 */
#include "widgets/output_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

#include "platform/Errors.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

namespace output_box {

namespace {
// Returns a reference, so the setter replaces the stored function in place. It starts out empty,
// which AskSaveFileName takes to mean the real dialog.
SaveFileNameAsker& Asker() {
    static SaveFileNameAsker asker;
    return asker;
}

PrinterAsker& PrintAsker() {
    static PrinterAsker asker;
    return asker;
}
}  // namespace

void SetPrinterAsker(PrinterAsker asker) { PrintAsker() = std::move(asker); }

void SetSaveFileNameAsker(SaveFileNameAsker asker) { Asker() = std::move(asker); }

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
    if (Asker()) return Asker()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

// QSaveFile writes to a temporary file and puts it in place of the target only at commit, so a
// failure at any step leaves an earlier file of that name as it was. The text is taken by value
// because a line break may be added: "a" is written as "a\n", while an empty text stays empty.
void WriteUtf8File(const QString& name, QByteArray text) {
    QSaveFile file(name);
    if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';  // a text file ends its last line
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        Raise(ErrorKind::FileNotWritten, name.toStdString());
}

void Attach(QPlainTextEdit* memo) {
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo, [memo](const QPoint& at) {
        QMenu* menu = CreateMenu(memo);
        // popup returns at once, so the menu must outlive this call and delete itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // For a scrolling widget the requested position is in the viewport's coordinates, so the
        // viewport does the mapping.
        menu->popup(memo->viewport()->mapToGlobal(at));
    });
}

// Whether the added commands are enabled is decided here from the text at this moment and isn't
// updated later, so a menu kept for a second showing could be out of date.
QMenu* CreateMenu(QPlainTextEdit* memo) {
    QMenu* menu = memo->createStandardContextMenu();
    menu->setObjectName("OutputBoxMenu");
    menu->addSeparator();
    QAction* copyAll = menu->addAction(QStringLiteral("Копіювати &все"));
    copyAll->setObjectName("actCopyAll");
    copyAll->setEnabled(!memo->document()->isEmpty());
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

QString PageReport(const QPlainTextEdit* memo) {
    // The search starts at the box itself and climbs, so the nearest marked widget wins.
    const QWidget* page = memo;
    while (page && !page->property(kReportPage).toBool()) page = page->parentWidget();
    if (!page) page = memo->window();
    // The title must stay the first line, since Print sets everything before the first line break
    // in bold.
    QStringList lines{page->windowTitle(), QString()};
    // The labelled fields the student sees, top to bottom and left to right.
    struct Field {
        QPoint at;
        QString text;
    };
    std::vector<Field> fields;
    // A field is found through its label: the label needs a buddy, and both must be visible.
    // Visibility is judged relative to the page, so a page that is itself hidden still reports its
    // fields. Buddies other than line edits and combo boxes are left out.
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        const QWidget* field = label->buddy();
        if (!field || !label->isVisibleTo(page) || !field->isVisibleTo(page) || !field->isEnabled()) continue;
        QString value;
        if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
            value = edit->text();
            // An empty edit without a placeholder is still listed, with nothing after its label.
            if (value.isEmpty() && !edit->placeholderText().isEmpty()) continue;  // an optional field not set
        }
        else if (const auto* list = qobject_cast<const QComboBox*>(field)) value = list->currentText();
        else continue;
        // Positions are mapped to the page, so labels inside different containers can be compared.
        fields.push_back({label->mapTo(page, QPoint()), label->text().simplified() + ' ' + value});
    }
    // Labels count as one row only when their y is exactly equal. Labels at (200,10), (10,40) and
    // (10,10) come out as (10,10), (200,10), (10,40); the stable sort keeps the found order for
    // equal positions.
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    for (const Field& field : fields) lines << field.text;
    for (const StringGrid* grid : page->findChildren<StringGrid*>()) {
        if (!grid->isVisibleTo(page)) continue;
        // A blank line sets each grid apart from what comes before it; its rows follow with tabs
        // between the cells.
        lines << QString();
        for (int row = 0; row < grid->RowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->ColCount(); ++column) cells << grid->Cell(column, row);
            lines << cells.join('\t');
        }
    }
    lines << QString() << memo->toPlainText();
    return lines.join('\n');
}

void Print(QPlainTextEdit* memo) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(memo->window()->windowTitle());
    if (PrintAsker()) {
        // A cancelled choice returns before the report is gathered, so nothing is sent to the
        // printer.
        if (!PrintAsker()(printer, memo->window())) return;
    } else {
        QPrintDialog dialog(&printer, memo->window());
        dialog.setWindowTitle(QStringLiteral("Друк виводу"));
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // The title in bold over the inputs and the output, in the box's own fixed layout of lines.
    const QString text = PageReport(memo);
    const qsizetype titleEnd = text.indexOf('\n');
    QTextDocument report;
    report.setDefaultFont(memo->font());
    QTextCursor cursor(&report);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    cursor.insertText(text.left(titleEnd), heading);
    // The plain format is given explicitly, because text inserted without one would go on in the
    // heading's bold. This part begins with the line break that ends the title.
    cursor.insertText(text.mid(titleEnd), QTextCharFormat());
    report.print(&printer);
}

void SaveToFile(QPlainTextEdit* memo) {
    const QString name = AskSaveFileName(memo->window(), QStringLiteral("Зберегти вивід у файл"),
                                         QStringLiteral("вивід.txt"), QStringLiteral("Текстові файли (*.txt);;Усі файли (*)"));
    // An empty name means the choice was cancelled, so no file is touched.
    if (name.isEmpty()) return;
    WriteUtf8File(name, memo->toPlainText().toUtf8());
}

}  // namespace output_box
