// The output box's own commands: its context menu (the editor's standard items, then copy all, save to a
// file and clear), and the same commands for the page's keys.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QMenu;
class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace output_box {

// The property (true) that marks the widget whose inputs the report shows: the page the box stands on.
inline constexpr const char* kReportPage = "reportPage";

// Gives `memo` the context menu below in place of the editor's own.
void Attach(QPlainTextEdit* memo);

// The context menu: the editor's standard items, "Копіювати все", "Зберегти у файл…", "Друкувати…",
// "Очистити".
// The caller owns it.
QMenu* CreateMenu(QPlainTextEdit* memo);

// The whole text onto the clipboard, whatever is selected.
void CopyAll(const QPlainTextEdit* memo);

// Asks for a file name and writes the whole text there as UTF-8; nothing happens when the student
// cancels. A file that cannot be written is an error (raised).
void SaveToFile(QPlainTextEdit* memo);

// The one-page report of the page the box stands on (its nearest ancestor marked kReportPage, else its
// window): its title, the inputs as the student set them (each
// field's label and text, in reading order, and the cells of its grids), then the whole output.
QString PageReport(const QPlainTextEdit* memo);

// Asks for a printer (or a PDF file) and prints the page's report.
void Print(QPlainTextEdit* memo);

// Sets up the printer as the student chooses: (printer, parent) -> false when cancelled.
using PrinterAsker = std::function<bool(QPrinter&, QWidget*)>;

// Replaces the print dialog, for tests; an empty function restores it.
void SetPrinterAsker(PrinterAsker asker);

// Asks for the name of a file to save to: (parent, caption, suggested name, filter) -> the name, or an
// empty text when cancelled.
using SaveFileNameAsker = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

// Replaces the file dialog, for tests; an empty function restores it.
void SetSaveFileNameAsker(SaveFileNameAsker asker);

// The file dialog (or its replacement).
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// Writes `text` to the file `name` whole or not at all, ending with a line break; raises FileNotWritten.
void WriteUtf8File(const QString& name, QByteArray text);

}  // namespace output_box
