/*
 * Turns the named input widgets of a page into a flat map of keys and values, and puts such a map
 * back. Saving captures the map and writes it to a settings group named after the page; restoring
 * reads that group and applies it. Both open the store chosen by the Keep functions, and do
 * nothing while none is chosen. The choice lives in variables shared by all pages, so it has to be
 * made before the first save or restore.
 */
#include "shell/PageInputs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>

#include <memory>
#include <string>
#include <vector>

#include "pages/StringGrid.h"

namespace {

const QString kColumns = QStringLiteral("/columns");
const QString kRows = QStringLiteral("/rows");
const QString kCells = QStringLiteral("/cells");  // one "column<TAB>row<TAB>text" per cell that holds text
const QString kIndex = QStringLiteral("/index");  // the list item chosen, -1 when its text was typed over
const QString kText = QStringLiteral("/text");

// A field the student types into: not the editor inside a list or a grid cell, not a read-only one.
bool IsOwnField(const QLineEdit* edit, const QWidget* page) {
    if (edit->isReadOnly()) return false;
    // The editor inside an editable list or a spin box is itself a QLineEdit, so the parents up to
    // the page are checked. A list's typed text is saved with the list instead.
    for (const QWidget* above = edit->parentWidget(); above && above != page; above = above->parentWidget())
        if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above) ||
            qobject_cast<const QAbstractItemView*>(above))
            return false;
    return true;
}

void CaptureGrid(const TStringGrid* grid, const QString& name, PageInputs& inputs) {
    // The size is saved apart from the cells, because empty rows and columns at the edge leave no
    // cell entry to tell of them.
    inputs[name + kColumns] = grid->ColCount();
    inputs[name + kRows] = grid->RowCount();
    // The cell's text is put in by the last arg call, so a "%1" typed by the student is not taken
    // for a placeholder.
    QStringList cells;
    const std::vector<std::vector<std::string>> texts = grid->AllTexts();
    for (std::size_t row = 0; row < texts.size(); ++row)
        for (std::size_t column = 0; column < texts[row].size(); ++column)
            if (!texts[row][column].empty())
                cells << QStringLiteral("%1\t%2\t%3").arg(column).arg(row).arg(QString::fromStdString(texts[row][column]));
    inputs[name + kCells] = cells;
}

// A count or a cell position as saved: a whole number in [least, most].
bool ReadWhole(const QVariant& value, int least, int most, int& number) {
    bool ok = false;
    // Going through the text form accepts a number whether the store returns it as an integer or
    // as a string. After a failed conversion number is 0, so callers must check the result first.
    number = value.toString().toInt(&ok);
    return ok && number >= least && number <= most;
}

void ApplyGrid(TStringGrid* grid, const QString& name, const PageInputs& inputs) {
    int columns = 0, rows = 0;
    constexpr int kMost = TStringGrid::kMaxCount;
    // Without a valid size the grid is left untouched, its present cells included.
    if (!ReadWhole(inputs.value(name + kColumns), 1, kMost, columns) ||
        !ReadWhole(inputs.value(name + kRows), 1, kMost, rows))
        return;
    std::vector<std::vector<std::string>> texts;
    for (const QString& cell : inputs.value(name + kCells).toStringList()) {
        // Only the first two tabs separate, so the text may hold tabs itself. For "2<TAB>0<TAB>5"
        // the tabs are at 1 and 3, which gives column 2, row 0 and text "5". A malformed entry is
        // skipped and the others still apply.
        const qsizetype first = cell.indexOf('\t');
        const qsizetype second = first < 0 ? -1 : cell.indexOf('\t', first + 1);
        int column = 0, row = 0;
        if (second < 0 || !ReadWhole(cell.left(first), 0, kMost - 1, column) ||
            !ReadWhole(cell.mid(first + 1, second - first - 1), 0, kMost - 1, row))
            continue;
        // The rows grow only as far as the entries need, so they may differ in length. The range
        // check above bounds both sizes.
        if (texts.size() <= std::size_t(row)) texts.resize(std::size_t(row) + 1);
        if (texts[row].size() <= std::size_t(column)) texts[row].resize(std::size_t(column) + 1);
        texts[row][column] = cell.mid(second + 1).toStdString();
    }
    grid->SetSizeAndTexts(columns, rows, texts);
}

void CaptureList(const QComboBox* list, const QString& name, PageInputs& inputs) {
    inputs[name + kIndex] = list->findText(list->currentText(), Qt::MatchExactly);
    inputs[name + kText] = list->currentText();
}

// The item with the saved text; else the saved position (an item whose text changed since); else the
// text as typed over the list.
void ApplyList(QComboBox* list, const QString& name, const PageInputs& inputs) {
    // A missing index key means this list was not saved, so its present choice stays.
    if (!inputs.contains(name + kIndex)) return;
    const QString text = inputs.value(name + kText).toString();
    bool ok = false;
    const int index = inputs.value(name + kIndex).toString().toInt(&ok);
    // Text goes before position, so the choice survives a reordering of the items.
    if (const int found = list->findText(text, Qt::MatchExactly); found >= 0) {
        list->setCurrentIndex(found);
    } else if (ok && index >= 0 && index < list->count()) {
        list->setCurrentIndex(index);
    } else if (list->isEditable()) {
        list->setEditText(text);
    }
}

enum class Store { None, ProgramSettings, File };
Store store = Store::None;
QString storeFile;

// Each call opens a new QSettings owned by the caller; its destruction writes pending changes out.
std::unique_ptr<QSettings> OpenStore() {
    switch (store) {
    case Store::ProgramSettings: return std::make_unique<QSettings>();
    case Store::File: return std::make_unique<QSettings>(storeFile, QSettings::IniFormat);
    case Store::None: break;
    }
    return nullptr;
}

}  // namespace

PageInputs CapturePageInputs(const QWidget* page) {
    PageInputs inputs;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // The name is the key, so a widget without one cannot be found again; of two inputs with
        // the same name, the later one overwrites the earlier.
        if (name.isEmpty()) continue;
        if (const auto* grid = qobject_cast<const TStringGrid*>(widget))
            CaptureGrid(grid, name, inputs);
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            CaptureList(list, name, inputs);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && IsOwnField(edit, page))
            inputs[name] = edit->text();
    }
    return inputs;
}

// Lists first: a page may fill some fields anew when its method changes (the parameters of the method),
// and the fields' saved texts must come after that.
void ApplyPageInputs(QWidget* page, const PageInputs& inputs) {
    // The pointers are collected once for both passes, so a handler set off by a list change must
    // not delete widgets of the page.
    const QList<QWidget*> widgets = page->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->objectName().isEmpty())
            ApplyList(list, list->objectName(), inputs);
    // A field without a saved key keeps its present text, while a saved empty text clears it.
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        if (name.isEmpty()) continue;
        if (auto* grid = qobject_cast<TStringGrid*>(widget))
            ApplyGrid(grid, name, inputs);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && IsOwnField(edit, page) && inputs.contains(name))
            edit->setText(inputs.value(name).toString());
    }
}

void KeepInputsInProgramSettings() { store = Store::ProgramSettings; }

void KeepInputsInFile(const QString& path) {
    store = Store::File;
    storeFile = path;
}

void StopKeepingInputs() { store = Store::None; }

std::unique_ptr<QSettings> OpenKeptSettings() { return OpenStore(); }

void SavePageInputs(const QWidget* page) {
    const std::unique_ptr<QSettings> settings = OpenStore();
    // An unnamed page has no group of its own, and remove with an empty key would clear the whole
    // store.
    if (!settings || page->objectName().isEmpty()) return;
    const PageInputs inputs = CapturePageInputs(page);
    // Returning before remove keeps what was saved earlier.
    if (inputs.isEmpty()) return;
    // Clearing the group first drops the keys of widgets the page no longer has.
    settings->remove(page->objectName());
    settings->beginGroup(page->objectName());
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) settings->setValue(it.key(), it.value());
    settings->endGroup();
}

void RestorePageInputs(QWidget* page) {
    const std::unique_ptr<QSettings> settings = OpenStore();
    if (!settings || page->objectName().isEmpty()) return;
    PageInputs inputs;
    settings->beginGroup(page->objectName());
    // allKeys also descends into subgroups and returns paths relative to the group, so
    // "Metod/index" comes back exactly as it was captured.
    for (const QString& key : settings->allKeys()) inputs[key] = settings->value(key);
    settings->endGroup();
    if (!inputs.isEmpty()) ApplyPageInputs(page, inputs);
}
