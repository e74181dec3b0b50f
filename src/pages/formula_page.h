// The three formula pages (equations, integrals, differential equations) share one form: a formula
// field compiled into the current formula on every keystroke, a method list, the ends A and B (on the
// ODE page also y(A)), and "Очистити" / "Виконати" over the output box.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/page.h"
#include "runs/PageInput.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ParameterGroup;
struct CompareTable;

struct FormulaPageDesign {
    const char* className;
    QString heading;
    const std::vector<std::string>* methods;
    std::function<void(const FormulaPageInput&, const CompiledFormula&)> run;  // the topic's run
    bool initialValueRow = false;  // a "y(A)=" row below B (the ODE page); the buttons move one row down
    ParameterTable parameters = nullptr;  // the topic's "Параметри"; opened, they take room from the output box
    // "Порівняти методи": every method on the page's input, against the "Точне значення" field if given.
    std::function<CompareTable(const FormulaPageInput&, const CompiledFormula&, const std::optional<std::string>&)>
        compare;
};

class FormulaPage : public Page {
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
    QPushButton* compareButton;  // "Порівняти методи"
    QLineEdit* EditExact;        // "Точне значення", in "Параметри"
    QLineEdit* EditExactSolution = nullptr;  // "Точний розв'язок y(x)=", in "Параметри" of the ODE page
    QPushButton* clearButton;
    QPushButton* runButton;
    QPlainTextEdit* outputBox;
    ParameterGroup* Parameters;

    void FormCreate();
    void OnFormulaChanged();
    void OnRunClicked();
    void OnClearClicked();
    void OnCompareClicked();
    void ShowFormulaCheck();
    void ElideFormulaCheck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString formulaCheckLine_;  // what the check says of the formula, before it is elided to the label's width
    const char* formulaCheckStyle_ = nullptr;

    // The fields' texts for a run; refuses a formula that did not compile or that the check finds wrong.
    // The fields' texts, and the formula compiled for the run into `formula`; a formula that did not compile or
    // that the check finds wrong is refused here.
    FormulaPageInput CheckedTexts(std::shared_ptr<CompiledFormula>& formula);

    std::function<void(const FormulaPageInput&, const CompiledFormula&)> run_;
    std::function<CompareTable(const FormulaPageInput&, const CompiledFormula&, const std::optional<std::string>&)>
        compare_;
    bool hasY_;  // the ODE page: y is a variable of the formula
};
