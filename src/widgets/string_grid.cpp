/*
 * A grid of texts whose contents live in the cells_ map, with the table's items as their display.
 * Refill and ShowCell copy from the map to the items, a user's edit comes back through
 * itemChanged, and refilling_ tells the two directions apart. Texts outside the current size stay
 * in the map, so shrinking the grid does not lose them. A pasted block is split and checked, room
 * is asked of grow_ if needed, and the cells are then written through SetCell.
 */
#include "widgets/string_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "platform/Errors.h"
#include "platform/Plural.h"
#include "widgets/error_handler.h"

namespace {
constexpr int kCellPadding = 12;  // the text's room inside a cell, both sides together
// Above this many cells a refill keeps the column widths: measuring every text would make it slow.
constexpr int kMaxMeasuredCells = 20000;
const QColor kFixedColour(0xE0, 0xE0, 0xE0);

// The cell editor takes at most kMaxCellLength characters.
class LimitedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // An editor that is not a QLineEdit gets no limit here; the itemChanged handler cuts its text
    // afterwards.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(StringGrid::kMaxCellLength);
        return editor;
    }
};
}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);  // a block to copy or clear
    setItemDelegate(new LimitedCellDelegate(this));
    // ShowCell changes items too, and refilling_ keeps those changes from flowing back into
    // cells_.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (refilling_) return;
        // An editor of a page's own delegate may take more than kMaxCellLength: the cell keeps no more.
        if (item->text().size() > kMaxCellLength) {
            // setText raises itemChanged again, and that nested call stores the shortened text and
            // widens the column; hence the return.
            item->setText(item->text().left(kMaxCellLength));
            return;
        }
        cells_[Key(item->column(), item->row())] = item->text();
        WidenToFit(item->column(), item->text());
    });
    setColumnCount(5);
    setRowCount(5);
    Refill();
}

// Keeps at least one column. Going from 5 columns to 3 and back brings the texts of columns 3 and
// 4 back, since Refill makes their items anew from cells_. The signal comes last so that receivers
// find the grid filled.
void StringGrid::SetColCount(int count) {
    count = std::max(1, count);
    const int old = columnCount();
    setColumnCount(count);
    for (int c = old; c < count; ++c) setColumnWidth(c, defaultColWidth_);
    Refill();
    emit sizeChanged();
}

void StringGrid::SetRowCount(int count) {
    setRowCount(std::max(1, count));
    Refill();
    emit sizeChanged();
}

void StringGrid::SetSizeAndTexts(int columns, int rows, const std::vector<std::vector<std::string>>& texts) {
    // Stored before resizing, so a single Refill shows the new texts at the new size and receivers
    // get one sizeChanged.
    StoreTexts(texts);
    columns = std::max(1, columns);
    const int old = columnCount();
    setColumnCount(columns);
    for (int c = old; c < columns; ++c) setColumnWidth(c, defaultColWidth_);
    setRowCount(std::max(1, rows));
    Refill();
    emit sizeChanged();
}

void StringGrid::SetFixed(int fixedCols, int fixedRows) {
    fixedCols_ = fixedCols;
    fixedRows_ = fixedRows;
    // ShowCell derives flags and colour from the fixed counts, so the cells must be gone over
    // again.
    Refill();
}

void StringGrid::SetEditable(bool editable) {
    editable_ = editable;
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    Refill();
}

void StringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, width);
}

void StringGrid::SetColWidth(int column, int width) { setColumnWidth(column, width); }

// A count equal to largest passes, and so do zero and negative ones, which the size setters raise
// to 1.
void StringGrid::CheckCount(std::int32_t count, int largest) {
    if (count > largest) Raise(ErrorKind::CountTooLarge, std::to_string(largest));
}

QString StringGrid::Cell(int column, int row) const { return cells_.value(Key(column, row)); }

// An empty text removes the entry, so a cell cleared here does not enlarge what AllTexts returns.
// A cell outside the grid is stored unseen and appears once the grid grows to it.
void StringGrid::SetCell(int column, int row, const QString& text) {
    if (text.isEmpty())
        cells_.remove(Key(column, row));
    else
        cells_[Key(column, row)] = text;
    if (column < columnCount() && row < rowCount()) ShowCell(column, row);
}

void StringGrid::ShowCell(int column, int row) {
    const bool fixed = column < fixedCols_ || row < fixedRows_;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (!fixed) flags |= Qt::ItemIsSelectable;
    if (!fixed && editable_) flags |= Qt::ItemIsEditable;
    const QBrush background = fixed ? QBrush(kFixedColour) : QBrush();
    const QString text = Cell(column, row);
    // Put back to its former value rather than to false, so a call made during another guarded
    // change does not lift the guard early.
    const bool wasRefilling = refilling_;
    refilling_ = true;
    if (QTableWidgetItem* current = item(row, column)) {
        // Only what changed: every change is a signal, and a large grid refills many cells.
        if (current->text() != text) current->setText(text);
        if (current->flags() != flags) current->setFlags(flags);
        if (current->background() != background) current->setBackground(background);
    } else {
        auto* fresh = new QTableWidgetItem(text);
        fresh->setFlags(flags);
        fresh->setBackground(background);
        setItem(row, column, fresh);
    }
    refilling_ = wasRefilling;
}

void StringGrid::Refill() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) ShowCell(c, r);
    // A grid of exactly 20000 cells is still measured.
    if (rowCount() * columnCount() > kMaxMeasuredCells) return;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) WidenToFit(c, Cell(c, r));
}

// With the padding of 12, a text 90 pixels wide needs 102: a column of 64 grows to that, one of
// 120 stays.
void StringGrid::WidenToFit(int column, const QString& text) {
    // A number is read whole or not at all: its column grows to show it, and never shrinks below its width.
    const int needed = fontMetrics().horizontalAdvance(text) + kCellPadding;
    if (needed > columnWidth(column)) setColumnWidth(column, needed);
}

// Returns a full rectangle indexed by row, then column, with empty strings where nothing is
// stored. It can exceed the visible grid: a key holds the column in its upper 32 bits and the row
// in the lower, so an entry at column 6, row 2 makes at least 7 columns and 3 rows.
std::vector<std::vector<std::string>> StringGrid::AllTexts() const {
    int columns = columnCount(), rows = rowCount();
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        columns = std::max(columns, int(it.key() >> 32) + 1);
        rows = std::max(rows, int(it.key() & 0xFFFFFFFFu) + 1);
    }
    std::vector<std::vector<std::string>> texts(rows, std::vector<std::string>(columns));
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
        texts[it.key() & 0xFFFFFFFFu][it.key() >> 32] = it.value().toStdString();
    return texts;
}

// Replaces the whole map but leaves the items alone, so the caller must refill. Rows may differ in
// length.
void StringGrid::StoreTexts(const std::vector<std::vector<std::string>>& texts) {
    cells_.clear();
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (std::size_t c = 0; c < texts[r].size(); ++c)
            if (!texts[r][c].empty()) cells_[Key(int(c), int(r))] = QString::fromStdString(texts[r][c]);
}

// Handles the Tab and Shift+Tab moves, passing over fixed and hidden cells. With one fixed row and
// column and a body 3 wide, the first body row ends at position 2; the next, 3, is row 1 + 3 / 3 =
// 2, column 1 + 3 % 3 = 1. Past either end the index is invalid, without wrapping round.
QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveNext && action != MovePrevious) return QTableWidget::moveCursor(action, modifiers);
    const int columns = columnCount() - fixedCols_;
    const int rows = rowCount() - fixedRows_;
    if (columns <= 0 || rows <= 0) return {};
    const int step = action == MoveNext ? 1 : -1;
    const QModelIndex current = currentIndex();
    const bool inBody = current.isValid() && current.column() >= fixedCols_ && current.row() >= fixedRows_;
    // Positions over the body in reading order; from a header (or nowhere) the first or last body cell.
    int at = inBody ? (current.row() - fixedRows_) * columns + (current.column() - fixedCols_)
                    : (step > 0 ? -1 : rows * columns);
    for (at += step; at >= 0 && at < rows * columns; at += step) {
        const int row = fixedRows_ + at / columns;
        const int column = fixedCols_ + at % columns;
        if (!isRowHidden(row) && !isColumnHidden(column)) return model()->index(row, column);
    }
    return {};
}

// One separator serves the whole text: a tab anywhere wins, then a semicolon, else runs of blanks.
// Empty cells survive between tabs or semicolons but not between blanks. Blank lines at the end,
// such as the one after a final line break, make no rows.
std::vector<QStringList> StringGrid::SplitBlock(const QString& text) {
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    const bool tabs = text.contains(QLatin1Char('\t'));
    const bool semicolons = !tabs && text.contains(QLatin1Char(';'));
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    std::vector<QStringList> rows;
    for (const QString& line : lines) {
        QStringList cells = tabs         ? line.split(QLatin1Char('\t'))
                            : semicolons ? line.split(QLatin1Char(';'))
                                         : line.trimmed().split(kBlanks, Qt::SkipEmptyParts);
        for (QString& cell : cells) cell = cell.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// Returns an empty string on success or when there is nothing to paste, else the message for the
// user. Both refusals come before the first SetCell, so a refused block writes none of its cells.
QString StringGrid::PasteBlock(const QString& text) {
    const std::vector<QStringList> block = SplitBlock(text);
    int width = 0;
    for (const QStringList& cells : block) {
        width = std::max(width, int(cells.size()));
        for (const QString& cell : cells)
            if (cell.size() > kMaxCellLength)
                return QStringLiteral("Задовга клітинка у вставленому блоці: клітинка вміщує не більше %1 символів; "
                                      "нічого не вставлено").arg(kMaxCellLength);
    }
    if (block.empty() || width == 0) return {};
    const int height = int(block.size());
    // From the current cell; with none (or on a header), from the body's first cell.
    const QModelIndex current = currentIndex();
    const bool inBody = current.isValid() && current.column() >= fixedCols_ && current.row() >= fixedRows_;
    const int column = inBody ? current.column() : fixedCols_;
    const int row = inBody ? current.row() : fixedRows_;
    const auto fits = [&] { return column + width <= columnCount() && row + height <= rowCount(); };
    // The sum is bounded before the page is asked: a block of a million columns is refused, not grown to.
    const bool withinBounds = width <= kMaxCount && height <= kMaxCount;
    // A block 3 wide and 2 high at column 4, row 1 of a 5 × 5 grid asks grow_ for 7 columns and 5
    // rows. Its consent is not enough: fits runs again and reads the sizes after growth.
    if (!fits() && !(withinBounds && grow_ && grow_(std::max(columnCount(), column + width), std::max(rowCount(), row + height)) && fits()))
        return QStringLiteral("Вставлений блок (%1 × %2) більший за найбільшу таблицю, яку тут можна задати; "
                              "нічого не вставлено")
            .arg(QString::fromStdString(CountText(height, "рядок", "рядки", "рядків")),
                 QString::fromStdString(CountText(width, "стовпець", "стовпці", "стовпців")));
    // A row shorter than the widest leaves the cells to its right as they were, while an empty
    // cell within a row clears its target.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < int(block[std::size_t(r)].size()); ++c) {
            SetCell(column + c, row + r, block[std::size_t(r)][c]);
            // SetCell does not widen the column, because refilling_ holds off the handler that
            // would.
            WidenToFit(column + c, block[std::size_t(r)][c]);
        }
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(row, column, row + height - 1, column + width - 1), true);
    return {};
}

QString StringGrid::SelectedBlock() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return {};
    // These starting values let the first range set all four edges. Several ranges are copied as
    // one enclosing rectangle, including the cells between them.
    int top = rowCount(), left = columnCount(), bottom = -1, right = -1;
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        left = std::min(left, range.leftColumn());
        bottom = std::max(bottom, range.bottomRow());
        right = std::max(right, range.rightColumn());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) cells << Cell(c, r);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Fixed cells are passed over even when a range covers them.
void StringGrid::ClearSelected() {
    for (const QTableWidgetSelectionRange& range : selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                if (c >= fixedCols_ && r >= fixedRows_) SetCell(c, r, QString());
}

// Copying works in a read-only grid too; paste and Delete need editable_ and otherwise go to the
// base class like other keys. Handled keys are accepted so that they do not travel on to a parent
// widget.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    // A cell's editor has these keys itself: here they act on the grid's cells.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(SelectedBlock());
    } else if (event->matches(QKeySequence::Paste) && editable_) {
        Guarded([this] {
            if (const QString refusal = PasteBlock(QGuiApplication::clipboard()->text()); !refusal.isEmpty())
                ShowErrorMessage(refusal);
        });
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && editable_) {
        ClearSelected();
    } else {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
