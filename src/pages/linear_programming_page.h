// Topic 6: a linear programme typed into two tables (the constraints with their signs, the objective), solved
// by the simplex method step by step in the output box and, for two variables, drawn by the graphical
// method.
#pragma once

#include <optional>

#include "pages/page.h"
#include "runs/LineprogRun.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class PlotView;
class StringGrid;

class LinearProgrammingPage : public Page {
    Q_OBJECT
public:
    LinearProgrammingPage();

    QLabel* Label5;
    QLabel* Label1;
    QLineEdit* Edit1;      // "Кількість коефіцієнтів": the variables
    QLabel* LabelRows;
    QLineEdit* EditRows;   // "обмежень": the constraint rows
    QPushButton* changeSizeButton;  // "Змінити"
    QLabel* Label2;
    QComboBox* ComboBox1;
    QPushButton* clearButton;  // "Очистити"
    QPushButton* runButton;  // "Знайти"
    StringGrid* StringGrid1;   // a1 … an, знак, b
    StringGrid* StringGrid2;   // C1 … Cn
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QPlainTextEdit* outputBox;
    PlotView* Graph;            // the graphical method's picture ("PaintBox1")
    QLabel* GraphNote;          // what the picture shows, or why there is none

    void FormCreate();
    void OnChangeSizeClicked();  // "Змінити"
    void OnRunClicked();     // "Знайти"
    void OnClearClicked();    // "Очистити"

    // The problem as the tables hold it.
    LineprogInput Input() const;

protected:
    void RunEnded() override;

private:
    // Rebuilds both tables for the counts typed, keeping the cells that still fit; a bad count changes nothing.
    void UpdateTables();
    // The tables' cells as a problem; a sign cell that is none of ≤, ≥, = raises, or with
    // `refuseUnknownSigns` false reads as ≤.
    LineprogInput Tables(bool refuseUnknownSigns) const;
    void ShowTables(int variables, int rows, const LineprogInput& texts);
    void ShowGraph();

    std::optional<LineprogInput> solved_;  // the problem of the last "Знайти"
};

// The column of the signs in the constraints table of `variables` variables, and its heading.
int SignColumn(int variables);
inline const char* const kSignHeading = "знак";

void RegisterLinearProgrammingPage();
