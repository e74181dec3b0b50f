// A grid of text cells addressed as (column, row), with fixed header rows and columns drawn grey and
// read-only. Cell texts are kept apart from the visible size: a cell hidden when the grid shrinks keeps
// its text and shows it again when the grid grows back.
#pragma once

#include <QHash>
#include <QTableWidget>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    // Bounds on the columns and rows a page may ask for: far beyond any exercise, small enough that
    // the grid stays responsive.
    static constexpr int kMaxCount = 500;
    // The longest text a cell takes: a number has no use for more, and far longer texts slow the grid.
    static constexpr int kMaxCellLength = 500;
    static constexpr int kRowHeight = 24;

    explicit StringGrid(QWidget* parent);

    // Refuses a count the grid cannot show ("Завелика кількість: допустимо не більше `largest`").
    static void CheckCount(std::int32_t count, int largest = kMaxCount);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    // Counts below 1 become 1, as in every grid of the program; above kMaxCount the caller must refuse.
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixed(int fixedCols, int fixedRows);
    void SetEditable(bool editable);
    void SetDefaultColWidth(int width);
    void SetColWidth(int column, int width);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    // Every cell that holds text, visible or hidden by a reduction, as UTF-8 texts [row][column]; rows
    // and columns reach as far as the farthest such cell (or the visible size, if larger).
    std::vector<std::vector<std::string>> AllTexts() const;
    // Both at once, with one refill: the size (each count below 1 becomes 1) and every cell's text.
    void SetSizeAndTexts(int columns, int rows, const std::vector<std::vector<std::string>>& texts);

    // How the page grows the grid for a pasted block that reaches past it: to at least `columns` × `rows`
    // (headers included), its count fields following; false, with nothing changed, beyond the page's limits.
    using Growth = std::function<bool(int columns, int rows)>;
    void SetGrowth(Growth grow) { grow_ = std::move(grow); }
    // Ctrl+V: a block of text (rows of tab-, semicolon- or space-separated cells, a number's decimal comma or
    // point as written) into the body from the current cell, the grid grown to take it. A block larger than
    // the page allows, or a cell longer than kMaxCellLength, is refused whole: nothing changes, and the
    // message for the student is returned (empty when the block went in).
    QString PasteBlock(const QString& text);
    // Ctrl+C: the selected cells, rows of tab-separated texts (empty if nothing is selected).
    QString SelectedBlock() const;
    // Delete: the selected cells emptied (headers are never selected).
    void ClearSelected();
    // The rows and cells of a pasted text: tabs separate its cells if it has any, else semicolons, else
    // blanks; blank lines at its end are dropped.
    static std::vector<QStringList> SplitBlock(const QString& text);

signals:
    // The columns or rows changed (by the page, a paste's growth or restored inputs).
    void sizeChanged();

protected:
    // Tab and Shift+Tab step through the cells a student types into, row by row, over the headers; past the
    // last (or before the first) they leave the grid, so the keyboard never gets stuck in it.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static quint64 Key(int column, int row) { return (quint64(quint32(column)) << 32) | quint32(row); }
    void Refill();
    void WidenToFit(int column, const QString& text);
    void StoreTexts(const std::vector<std::vector<std::string>>& texts);
    void ShowCell(int column, int row);

    QHash<quint64, QString> cells_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int defaultColWidth_ = 64;
    bool editable_ = true;
    bool refilling_ = false;
    Growth grow_;
};
