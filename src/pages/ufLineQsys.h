// Topic 2: a system of linear equations typed into a grid, solved by one of six methods.
#pragma once

#include "shell/TForm.h"

struct SystemGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TStringGrid;
class ParameterGroup;

class TfrmLineQsys : public TForm {
    Q_OBJECT
public:
    TfrmLineQsys();

    QLabel* Label5;
    QLabel* Label2;
    QLineEdit* edtWidth;
    QLabel* Label3;
    QLineEdit* edtHeight;
    QPushButton* SpeedButton4;
    QLabel* Label1;
    QComboBox* Metod;
    QPushButton* CompareButton;  // "Порівняти методи"
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton1;
    TStringGrid* StringGrid1;
    QPlainTextEdit* Memo1;
    ParameterGroup* Parameters;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void CompareClick();
    void Button3Click();

    // The grid's texts (hidden ones too) and size as the run reads them.
    SystemGrid GridTexts() const;

private:
    void BuildGrid();
    void ShowGrid(const SystemGrid& grid);
};

void RegisterUfLineQsys();
