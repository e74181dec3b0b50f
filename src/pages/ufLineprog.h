// Topic 6: the tables of a linear programme for a number of coefficients the student types.
#pragma once

#include "shell/TForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TStringGrid;

class TfrmLineprog : public TForm {
    Q_OBJECT
public:
    TfrmLineprog();

    QLabel* Label5;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* SpeedButton1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    TStringGrid* StringGrid1;
    TStringGrid* StringGrid2;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QPlainTextEdit* Memo1;
    QWidget* PaintBox1;

    void FormCreate();
    void Button1Click();

private:
    void UpdateTables();
};

// Sets the header row of a constraints grid (4 rows: a1 … and "b") or an objective grid (2 rows:
// C1 …, the last one numbered from the constraints grid's column count).
void SetCoefficientHeaders(TStringGrid* grid, int count, const TStringGrid* constraints);

void RegisterUfLineprog();
