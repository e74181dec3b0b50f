#include "pages/page_inputs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "widgets/string_grid.h"

namespace {

const QString kColumns = QStringLiteral("/columns");
const QString kRows = QStringLiteral("/rows");
const QString kCells = QStringLiteral("/cells");  // one "column<TAB>row<TAB>text" per cell that holds text
const QString kIndex = QStringLiteral("/index");  // the list item chosen, -1 when its text was typed over
const QString kText = QStringLiteral("/text");
const QString kFormulaField = QStringLiteral("formulaEdit");  // the one field a formula is typed into

// A field the student types into: not the editor inside a list or a grid cell, not a read-only one.
bool IsOwnField(const QLineEdit* edit, const QWidget* page) {
    if (edit->isReadOnly()) return false;
    for (const QWidget* above = edit->parentWidget(); above && above != page; above = above->parentWidget())
        if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above) ||
            qobject_cast<const QAbstractItemView*>(above))
            return false;
    return true;
}

void CaptureGrid(const StringGrid* grid, const QString& name, PageInputs& inputs) {
    inputs[name + kColumns] = grid->ColCount();
    inputs[name + kRows] = grid->RowCount();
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
    number = value.toString().toInt(&ok);
    return ok && number >= least && number <= most;
}

// A grid's size and cells; the keys whose values do not fit (a count out of range, a damaged or too long
// cell) go to `unfit`.
void ApplyGrid(StringGrid* grid, const QString& name, const PageInputs& inputs, QStringList& unfit) {
    if (!inputs.contains(name + kColumns) && !inputs.contains(name + kRows) && !inputs.contains(name + kCells)) return;
    int columns = 0, rows = 0;
    constexpr int kMost = StringGrid::kMaxCount;
    const bool columnsFit = ReadWhole(inputs.value(name + kColumns), 1, kMost, columns);
    const bool rowsFit = ReadWhole(inputs.value(name + kRows), 1, kMost, rows);
    if (!columnsFit) unfit << name + kColumns;
    if (!rowsFit) unfit << name + kRows;
    if (!columnsFit || !rowsFit) return;
    std::vector<std::vector<std::string>> texts;
    bool cellsFit = true;
    for (const QString& cell : inputs.value(name + kCells).toStringList()) {
        const qsizetype first = cell.indexOf('\t');
        const qsizetype second = first < 0 ? -1 : cell.indexOf('\t', first + 1);
        int column = 0, row = 0;
        if (second < 0 || !ReadWhole(cell.left(first), 0, kMost - 1, column) ||
            !ReadWhole(cell.mid(first + 1, second - first - 1), 0, kMost - 1, row) ||
            cell.size() - second - 1 > kMaxInputLength) {
            cellsFit = false;
            continue;
        }
        if (texts.size() <= std::size_t(row)) texts.resize(std::size_t(row) + 1);
        if (texts[row].size() <= std::size_t(column)) texts[row].resize(std::size_t(column) + 1);
        texts[row][column] = cell.mid(second + 1).toStdString();
    }
    if (!cellsFit) unfit << name + kCells;
    grid->SetSizeAndTexts(columns, rows, texts);
}

void CaptureList(const QComboBox* list, const QString& name, PageInputs& inputs) {
    inputs[name + kIndex] = list->findText(list->currentText(), Qt::MatchExactly);
    inputs[name + kText] = list->currentText();
}

// The item with the saved text; else the saved position (an item whose text changed since); else the
// text as typed over the list. A choice that fits none of them goes to `unfit`.
void ApplyList(QComboBox* list, const QString& name, const PageInputs& inputs, QStringList& unfit) {
    if (!inputs.contains(name + kIndex)) return;
    const QString text = inputs.value(name + kText).toString();
    bool ok = false;
    const int index = inputs.value(name + kIndex).toString().toInt(&ok);
    if (const int found = list->findText(text, Qt::MatchExactly); found >= 0) {
        list->setCurrentIndex(found);
    } else if (ok && index >= 0 && index < list->count()) {
        list->setCurrentIndex(index);
    } else if (list->isEditable() && text.size() <= kMaxInputLength) {
        list->setEditText(text);
    } else {
        unfit << name + kIndex;
    }
}

enum class Store { None, ProgramSettings, File };
Store store = Store::None;
QString storeFile;
KeepingReport report;
bool toldNotSaved = false;  // the student heard once that the inputs cannot be saved

std::unique_ptr<QSettings> OpenStore() {
    switch (store) {
    case Store::ProgramSettings: return std::make_unique<QSettings>();
    case Store::File: return std::make_unique<QSettings>(storeFile, QSettings::IniFormat);
    case Store::None: break;
    }
    return nullptr;
}

void Tell(const QString& text) {
    if (report) report(text);
}

const char* const kFormerName = "formerName";  // the dynamic property KeepFormerName sets

// The key `key` of a page's group saved under an input's former name, with the input's name now; `key`
// itself where no input of `page` had that former name.
QString KeyNow(const QString& key, const QWidget* page) {
    const qsizetype slash = key.indexOf('/');
    const QString name = slash < 0 ? key : key.left(slash);
    for (const QWidget* widget : page->findChildren<QWidget*>())
        if (widget->property(kFormerName).toString() == name && !widget->objectName().isEmpty())
            return widget->objectName() + (slash < 0 ? QString() : key.mid(slash));
    return key;
}

// The names as the message lists them: at most a few, then how many more.
QString Listed(const QStringList& names) {
    constexpr qsizetype kListed = 5;
    QString text = names.mid(0, kListed).join(QStringLiteral(", "));
    if (names.size() > kListed)
        text += QStringLiteral(" і ще %1").arg(QString::fromStdString(std::to_string(names.size() - kListed)));
    return text;
}

}  // namespace

void KeepFormerName(QWidget* input, const char* formerName) { input->setProperty(kFormerName, QString::fromUtf8(formerName)); }

PageInputs CapturePageInputs(const QWidget* page) {
    PageInputs inputs;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty()) continue;
        if (const auto* grid = qobject_cast<const StringGrid*>(widget))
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
QStringList ApplyPageInputs(QWidget* page, const PageInputs& inputs) {
    QStringList unfit;
    const QList<QWidget*> widgets = page->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->objectName().isEmpty())
            ApplyList(list, list->objectName(), inputs, unfit);
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        if (name.isEmpty()) continue;
        if (auto* grid = qobject_cast<StringGrid*>(widget)) {
            ApplyGrid(grid, name, inputs, unfit);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && IsOwnField(edit, page) && inputs.contains(name)) {
            const QVariant value = inputs.value(name);
            // A text the field would cut short is no text the student typed there.
            if (value.typeId() != QMetaType::QStringList && value.canConvert<QString>() &&
                value.toString().size() <= edit->maxLength())
                edit->setText(value.toString());
            else
                unfit << name;
        }
    }
    return unfit;
}

void LimitInputLengths(QWidget* page) {
    for (auto* edit : page->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty() && edit->objectName() != kFormulaField && IsOwnField(edit, page))
            edit->setMaxLength(kMaxInputLength);
}

void KeepInputsInProgramSettings() {
    store = Store::ProgramSettings;
    toldNotSaved = false;
}

void KeepInputsInFile(const QString& path) {
    store = Store::File;
    storeFile = path;
    toldNotSaved = false;
}

void StopKeepingInputs() { store = Store::None; }

void SetKeepingReport(KeepingReport told) { report = std::move(told); }

std::unique_ptr<QSettings> OpenKeptSettings() { return OpenStore(); }

bool WriteKeptSettings(QSettings& settings) {
    settings.sync();
    if (settings.status() == QSettings::NoError && settings.isWritable()) return true;
    if (!toldNotSaved) {
        toldNotSaved = true;
        Tell(QStringLiteral("Введені дані не вдається зберегти: файл %1 недоступний для запису. "
                            "Після закриття програми їх не буде відновлено.")
                 .arg(settings.fileName()));
    }
    return false;
}

void SavePageInputs(const QWidget* page) {
    const std::unique_ptr<QSettings> settings = OpenStore();
    if (!settings || page->objectName().isEmpty()) return;
    const PageInputs inputs = CapturePageInputs(page);
    if (inputs.isEmpty()) return;
    settings->remove(page->objectName());
    settings->beginGroup(page->objectName());
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) settings->setValue(it.key(), it.value());
    settings->endGroup();
    WriteKeptSettings(*settings);
}

void RestorePageInputs(QWidget* page) {
    const std::unique_ptr<QSettings> settings = OpenStore();
    if (!settings || page->objectName().isEmpty()) return;
    // What the page itself would save: every other key was never written by it.
    const PageInputs own = CapturePageInputs(page);
    PageInputs inputs;
    QStringList unknown;
    bool renamed = false;  // keys saved under a former name: the group is written anew under the names now
    settings->beginGroup(page->objectName());
    const QStringList keys = settings->allKeys();
    for (const QString& key : keys) {
        const QString now = KeyNow(key, page);
        if (now != key) {
            renamed = true;
            if (keys.contains(now)) continue;  // saved under the name now too: that one is the newer
        }
        if (own.contains(now)) inputs[now] = settings->value(key);
        else unknown << key;
    }
    settings->endGroup();
    const QStringList unfit = inputs.isEmpty() ? QStringList() : ApplyPageInputs(page, inputs);
    if (unknown.isEmpty() && unfit.isEmpty()) {
        if (renamed) SavePageInputs(page);
        return;
    }
    // The damage goes at once: the group is written anew from what the page now holds.
    SavePageInputs(page);
    QStringList parts;
    if (!unknown.isEmpty()) parts << QStringLiteral("відкинуто невідомі записи %1").arg(Listed(unknown));
    if (!unfit.isEmpty()) parts << QStringLiteral("не відновлено, там початкові дані: %1").arg(Listed(unfit));
    Tell(QStringLiteral("Збережені дані сторінки «%1» пошкоджено: %2.")
             .arg(page->windowTitle().isEmpty() ? page->objectName() : page->windowTitle(), parts.join(QStringLiteral("; "))));
}

QStringList MoveFormerPageInputs(const std::map<QString, QString>& formerNames) {
    const std::unique_ptr<QSettings> settings = OpenStore();
    if (!settings) return {};
    QStringList found;
    const QStringList groups = settings->childGroups();
    for (const auto& [was, now] : formerNames) {
        if (!groups.contains(was)) continue;
        found << was;
        PageInputs inputs;
        settings->beginGroup(was);
        for (const QString& key : settings->allKeys()) inputs[key] = settings->value(key);
        settings->endGroup();
        settings->remove(was);
        if (groups.contains(now)) continue;  // saved by this version already: the newer inputs
        settings->beginGroup(now);
        for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) settings->setValue(it.key(), it.value());
        settings->endGroup();
    }
    if (!found.isEmpty()) WriteKeptSettings(*settings);
    return found;
}

QStringList DropUnknownSettings(const QStringList& knownGroups, const QStringList& knownKeys) {
    const std::unique_ptr<QSettings> settings = OpenStore();
    if (!settings) return {};
    QStringList dropped;
    for (const QString& key : settings->allKeys()) {
        const qsizetype slash = key.indexOf('/');
        if (knownKeys.contains(key) || (slash > 0 && knownGroups.contains(key.left(slash)))) continue;
        settings->remove(key);
        dropped << key;
    }
    if (dropped.isEmpty()) return {};
    if (WriteKeptSettings(*settings))
        Tell(QStringLiteral("Файл налаштувань %1 пошкоджено: відкинуто невідомі записи %2.")
                 .arg(settings->fileName(), Listed(dropped)));
    return dropped;
}

void SaveInputsAfterEdits(QWidget* page) {
    auto* timer = new QTimer(page);
    timer->setSingleShot(true);
    timer->setInterval(kSaveDelayMs);
    QObject::connect(timer, &QTimer::timeout, page, [page] { SavePageInputs(page); });
    const auto restart = [timer] { timer->start(); };
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty()) continue;
        if (auto* grid = qobject_cast<StringGrid*>(widget)) {
            const QAbstractItemModel* model = grid->model();
            QObject::connect(model, &QAbstractItemModel::dataChanged, timer, restart);
            QObject::connect(model, &QAbstractItemModel::rowsInserted, timer, restart);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, timer, restart);
            QObject::connect(model, &QAbstractItemModel::columnsInserted, timer, restart);
            QObject::connect(model, &QAbstractItemModel::columnsRemoved, timer, restart);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            QObject::connect(list, &QComboBox::currentIndexChanged, timer, restart);
            QObject::connect(list, &QComboBox::editTextChanged, timer, restart);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && IsOwnField(edit, page)) {
            QObject::connect(edit, &QLineEdit::textChanged, timer, restart);
        }
    }
}
