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

// A field of a topic's own in "Параметри" that some of its methods read: its text goes to `text` of the input
// while such a method is chosen (the field is disabled for the others).
struct OwnParameterField {
    const char* name;  // the objectName's start: this and "Edit" or "Label"
    QString label, toolTip, placeholder;
    std::string FormulaPageInput::*text;
    std::function<bool(int method)> usedBy;
};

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
    std::vector<OwnParameterField> ownFields = {};  // below "Точне значення"
};

class FormulaPage : public Page {
    Q_OBJECT
public:
    explicit FormulaPage(const FormulaPageDesign& pageDesign);

    QLabel* headingLabel;
    QLabel* formulaLabel;
    QLineEdit* formulaEdit;
    QLabel* FormulaCheck;  // under the field: the check's first finding, or how the formula is read
    QLabel* methodLabel;
    QComboBox* methodList;
    QLabel* aLabel;
    QLineEdit* aEdit;
    QLabel* bLabel;
    QLineEdit* bEdit;
    QLabel* y0Label = nullptr;  // "y(A)=", only with initialValueRow
    QLineEdit* y0Edit = nullptr;
    QPushButton* compareButton;  // "Порівняти методи"
    QLineEdit* exactEdit;  // "Точне значення", in "Параметри"
    QLineEdit* exactSolutionEdit = nullptr;  // "Точний розв'язок y(x)=", in "Параметри" of the ODE page
    std::vector<QLineEdit*> OwnFields;       // the design's ownFields, in order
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
    std::vector<std::string FormulaPageInput::*> ownTexts_;  // where each of OwnFields goes
};
