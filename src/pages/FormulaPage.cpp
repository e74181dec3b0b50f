#include "pages/FormulaPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "formula/Pohidna.h"
#include "pages/PageLook.h"
#include "pages/ParameterGroup.h"
#include "shell/ErrorHandler.h"

using namespace page_look;

namespace {
constexpr int kRowTop = 64;
constexpr int kRowHeight = 32;  // rows start every 32 px; each band is 33 px high and overlaps the next
constexpr int kRows = 5;

QStringList Items(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) list << QString::fromStdString(item);
    return list;
}
}  // namespace

FormulaPage::FormulaPage(const FormulaPageDesign& design) : TForm(design.className, design.size), run_(design.run) {
    const FormulaPageInput defaults;
    Frame(this, {16, 48, 433, design.frameHeight});
    const int rows = design.initialValueRow ? kRows + 1 : kRows;
    const int buttonsTop = kRowTop + kRowHeight * (rows - 1);
    for (int row = 0; row < rows; ++row) {
        const bool green = row % 2 == 0;
        Stripe(this, {32, kRowTop + kRowHeight * row, 385, 33}, green);
        Stripe(this, {32, kRowTop + kRowHeight * row, 145, 33}, green);
    }
    Label5 = Heading(this, "Label5", design.heading, {16, 16, 433, 24});
    setWindowTitle(design.heading);  // the caption of this page's message boxes
    const int w = design.fieldWidth;
    Label1 = BoldLabel(this, "Label1", QStringLiteral("Функція f="), {design.labelPositions[0], QSize()});
    EditFormula = Edit(this, "EditFormula", QString::fromStdString(defaults.formula), {192, 72, w, 19});
    Label4 = BoldLabel(this, "Label4", QStringLiteral("Метод"), {design.labelPositions[1], QSize()});
    Metod = ComboBox(this, "Metod", Items(*design.methods), {192, 104, w, 21});
    Label2 = BoldLabel(this, "Label2", QStringLiteral("Початок A="), {design.labelPositions[2], QSize()});
    EditA = Edit(this, "EditA", QString::fromStdString(defaults.a), {192, 136, w, 19});
    Label3 = BoldLabel(this, "Label3", QStringLiteral("Кінець   B="), {design.labelPositions[3], QSize()});
    EditB = Edit(this, "EditB", QString::fromStdString(defaults.b), {192, 168, w, 19});
    std::vector<QWidget*> inputs{EditFormula, Metod, EditA, EditB};
    if (design.initialValueRow) {
        const QPoint labelAt = design.labelPositions[3] + QPoint(0, kRowHeight);
        Label6 = BoldLabel(this, "Label6", QStringLiteral("y(A)="), {labelAt, QSize()});
        EditY0 = Edit(this, "EditY0", QString::fromStdString(defaults.y0), {192, 168 + kRowHeight, w, 19});
        inputs.push_back(EditY0);
    }
    SpeedButton3 = FlatButton(this, "SpeedButton3", QStringLiteral("Очистити"), {177, buttonsTop + 1, 119, 31});
    SpeedButton1 = FlatButton(this, "SpeedButton1", QStringLiteral("Виконати"), {296, buttonsTop + 1, 120, 31});
    inputs.insert(inputs.end(), {SpeedButton3, SpeedButton1});
    Memo1 = Memo(this, "Memo1", design.memo);
    Memo1->setPlainText(QStringLiteral("Memo1"));
    // The toggle sits in the buttons' band left of "Очистити"; the open group takes the top of the output box.
    Parameters = new ParameterGroup(this, design.parameters, static_cast<int>(design.methods->size()),
                                    {40, buttonsTop + 5, 128, 23}, design.memo, 192, w);
    const auto methodChanged = [this] { Parameters->SetMethod(SelectedIndex(Metod)); };
    methodChanged();
    connect(Metod, &QComboBox::currentTextChanged, this, methodChanged);
    connect(Parameters, &ParameterGroup::opened, this, [this, memo = design.memo](bool open) {
        Memo1->setGeometry(open ? memo.adjusted(0, Parameters->OpenHeight(), 0, 0) : memo);
    });
    for (QWidget* input : Parameters->Inputs()) inputs.push_back(input);

    // While a run computes, the fields and buttons rest and the last band shows its progress and "Зупинити".
    SetRunControls(inputs, {32, buttonsTop, 385, 33});

    connect(EditFormula, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditFormulaChange(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    FormCreate();
}

void FormulaPage::FormCreate() {
    BindResultLog(Memo1);
    SetFormula(EditFormula->text().toStdString());
}

void FormulaPage::EditFormulaChange() { SetFormula(EditFormula->text().toStdString()); }

void FormulaPage::Button1Click() {
    // The window's current formula may be another formula page's by now: this page's own is checked.
    SetFormula(EditFormula->text().toStdString());
    CheckFormulaCompiled();  // a formula that did not compile is refused in the message box, nothing runs
    StartRun([run = run_, texts = FormulaPageInput{EditFormula->text().toStdString(), EditA->text().toStdString(),
                                                   EditB->text().toStdString(), SelectedIndex(Metod),
                                                   EditY0 ? EditY0->text().toStdString() : FormulaPageInput{}.y0,
                                                   Parameters->Texts()}] {
        // The run's own copy, on its own thread: no keystroke or other run changes it while it computes.
        const FormulaRunScope formula(texts.formula);
        CheckFormulaCompiled();
        run(texts);
    });
}

void FormulaPage::Button2Click() { Memo1->clear(); }
