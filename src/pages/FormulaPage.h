// The three formula pages (equations, integrals, differential equations) share one form: a formula
// field compiled into the current formula on every keystroke, a method list, the ends A and B (on the
// ODE page also y(A)), and "Очистити" / "Виконати" over the output box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runs/PageInput.h"
#include "shell/TForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ParameterGroup;

struct FormulaPageDesign {
    const char* className;
    QString heading;
    const std::vector<std::string>* methods;
    std::function<void(const FormulaPageInput&)> run;  // the topic's run
    bool initialValueRow = false;  // a "y(A)=" row below B (the ODE page); the buttons move one row down
    ParameterTable parameters = nullptr;  // the topic's "Параметри"; opened, they take room from the output box
};

class FormulaPage : public TForm {
    Q_OBJECT
public:
    explicit FormulaPage(const FormulaPageDesign& pageDesign);

    QLabel* Label5;
    QLabel* Label1;
    QLineEdit* EditFormula;
    QLabel* FormulaCheck;  // under the field: the check's first finding, or how the formula is read
    QLabel* Label4;
    QComboBox* Metod;
    QLabel* Label2;
    QLineEdit* EditA;
    QLabel* Label3;
    QLineEdit* EditB;
    QLabel* Label6 = nullptr;      // "y(A)=", only with initialValueRow
    QLineEdit* EditY0 = nullptr;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton1;
    QPlainTextEdit* Memo1;
    ParameterGroup* Parameters;

    void FormCreate();
    void EditFormulaChange();
    void Button1Click();
    void Button2Click();
    void ShowFormulaCheck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const FormulaPageInput&)> run_;
    bool hasY_;  // the ODE page: y is a variable of the formula
};
