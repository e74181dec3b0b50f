// What a run shows beside its output, in the window's side panel: the steps the method took as tables
// ("Кроки") and the conditions of the method checked before and after it ("Перевірки").
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

#include "runs/Checks.h"
#include "runs/StepTables.h"

struct CompareTable;
class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTextBrowser;

// One step table as rows and columns; numbers in the program's general format with its decimal separator,
// as the output box writes them; a row after left-out rows says how many in its vertical heading.
class StepTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetTable(const StepTable* table);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const StepTable* table_ = nullptr;
};

// "Кроки": the run's tables, one shown at a time (a list chooses when there are several), each column as
// wide as its content and the first one kept in view when the table scrolls sideways; the comparison's
// table sorts by the column whose heading is clicked. A note says where rows were left out; "Копіювати" (the shown table as text) and "Зберегти CSV…" (every table).
class StepsView : public QWidget {
    Q_OBJECT
public:
    explicit StepsView(QWidget* parent);
    void Show(std::vector<StepTable> tables);
    void Clear();
    const std::vector<StepTable>& Tables() const { return tables_; }

    QComboBox* TableChoice;
    QTableView* Table;
    QTableView* FirstColumn;  // the first column again, over the table's left edge: it never scrolls away
    QLabel* Note;
    QPushButton* CopyButton;
    QPushButton* SaveButton;

signals:
    // Something the student asked for to read here (the compare table): the panel brings the tab forward.
    void attention();

private:
    void ShowTable(int index);
    void PlaceFirstColumn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    std::vector<StepTable> tables_;
    StepTableModel* model_;
    QSortFilterProxyModel* sorter_;
};

// The step table's title that marks the comparison's table.
inline constexpr const char* kCompareTableTitle = "Порівняння методів";

// The compare table as a step table of its own: method, result, work, time, difference.
void AddCompareTable(StepTables& steps, const CompareTable& table);

// "Перевірки": each condition with its mark, its numbers and why it matters, those before the run first.
class ChecksView : public QWidget {
    Q_OBJECT
public:
    explicit ChecksView(QWidget* parent);
    void Show(CheckList checks);
    void Clear();
    const CheckList& Checks() const { return checks_; }

    QTextBrowser* Text;

private:
    CheckList checks_;
};
