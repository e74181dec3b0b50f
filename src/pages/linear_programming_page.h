// Topic 6: a linear programme typed into two tables (the constraints with their signs, the objective), solved
// by the simplex method step by step in the output box and, for two variables, drawn by the graphical
// method.
#pragma once

#include <optional>

#include "pages/page.h"
#include "topics/linear_programming.h"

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

    QLabel* headingLabel;
    QLabel* variableCountLabel;
    QLineEdit* variableCountEdit;  // "Кількість змінних"
    QLabel* constraintCountLabel;
    QLineEdit* constraintCountEdit;  // "Кількість обмежень": the constraint rows
    QPushButton* changeSizeButton;  // "Змінити"
    QLabel* extremumLabel;
    QComboBox* extremumList;
    QPushButton* clearButton;  // "Очистити"
    QPushButton* runButton;  // "Виконати"
    StringGrid* constraintGrid;  // a1 … an, знак, b
    StringGrid* objectiveGrid;  // C1 … Cn
    QTabWidget* resultTabs;
    QWidget* simplexTab;
    QWidget* graphTab;
    QPlainTextEdit* outputBox;
    PlotView* Graph;  // the graphical method's picture
    QLabel* GraphNote;  // what the picture shows, or why there is none

    void FormCreate();
    void OnChangeSizeClicked();  // "Змінити"
    void OnRunClicked();     // "Виконати"
    void OnClearClicked();    // "Очистити"

    // The problem as the tables hold it.
    LinearProgrammingInput Input() const;

protected:
    void RunEnded() override;

private:
    // Rebuilds both tables for the counts typed, keeping the cells that still fit; a bad count changes nothing.
    void UpdateTables();
    // The tables' cells as a problem; a sign cell that is none of ≤, ≥, = raises, or with
    // `refuseUnknownSigns` false reads as ≤.
    LinearProgrammingInput Tables(bool refuseUnknownSigns) const;
    void ShowTables(int variables, int rows, const LinearProgrammingInput& texts);
    void ShowGraph();

    std::optional<LinearProgrammingInput> solved_;  // the problem of the last "Виконати"
};

// The column of the signs in the constraints table of `variables` variables, and its heading.
int SignColumn(int variables);
inline const char* const kSignHeading = "знак";

void RegisterLinearProgrammingPage();
