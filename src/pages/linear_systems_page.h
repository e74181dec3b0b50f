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

    QLabel* Label5;
    QLabel* Label2;
    QLineEdit* edtWidth;
    QLabel* Label3;
    QLineEdit* edtHeight;
    QPushButton* changeSizeButton;
    QLabel* Label1;
    QComboBox* Metod;
    QPushButton* compareButton;  // "Порівняти методи"
    QPushButton* clearButton;
    QPushButton* runButton;
    StringGrid* StringGrid1;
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
