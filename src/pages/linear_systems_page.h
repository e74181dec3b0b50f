// Topic 2: a system of linear equations typed into a grid, solved by one of six methods.
#pragma once

#include "pages/page.h"

struct SystemGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StringGrid;
class ParameterGroup;

class LinearSystemsPage : public Page {
    Q_OBJECT
public:
    LinearSystemsPage();

    QLabel* headingLabel;
    QLabel* variableCountLabel;
    QLineEdit* variableCountEdit;
    QLabel* equationCountLabel;
    QLineEdit* equationCountEdit;
    QPushButton* changeSizeButton;
    QLabel* methodLabel;
    QComboBox* methodList;
    QPushButton* compareButton;  // "Порівняти методи"
    QPushButton* clearButton;
    QPushButton* runButton;
    StringGrid* matrixGrid;
    QPlainTextEdit* outputBox;
    ParameterGroup* Parameters;

    void FormCreate();
    void OnRunClicked();
    void OnChangeSizeClicked();
    void OnCompareClicked();
    void OnClearClicked();

    // The grid's texts (hidden ones too) and size as the run reads them.
    SystemGrid GridTexts() const;

private:
    void BuildGrid();
    void ShowGrid(const SystemGrid& grid);
};

void RegisterLinearSystemsPage();
