#include "pages/FormulaPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "formula/Pohidna.h"
#include "pages/PageLook.h"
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
    for (int row = 0; row < kRows; ++row) {
        const bool green = row % 2 == 0;
        Stripe(this, {32, kRowTop + kRowHeight * row, 385, 33}, green);
        Stripe(this, {32, kRowTop + kRowHeight * row, 145, 33}, green);
    }
    Label5 = Heading(this, "Label5", design.heading, {16, 16, 433, 24});
    const int w = design.fieldWidth;
    Label1 = BoldLabel(this, "Label1", QStringLiteral("Функція f="), {design.labelPositions[0], QSize()});
    EditFormula = Edit(this, "EditFormula", QString::fromStdString(defaults.formula), {192, 72, w, 19});
    Label4 = BoldLabel(this, "Label4", QStringLiteral("Метод"), {design.labelPositions[1], QSize()});
    Metod = ComboBox(this, "Metod", Items(*design.methods), {192, 104, w, 21});
    Label2 = BoldLabel(this, "Label2", QStringLiteral("Початок A="), {design.labelPositions[2], QSize()});
    EditA = Edit(this, "EditA", QString::fromStdString(defaults.a), {192, 136, w, 19});
    Label3 = BoldLabel(this, "Label3", QStringLiteral("Кінець   B="), {design.labelPositions[3], QSize()});
    EditB = Edit(this, "EditB", QString::fromStdString(defaults.b), {192, 168, w, 19});
    SpeedButton3 = FlatButton(this, "SpeedButton3", QStringLiteral("Очистити"), {177, 193, 119, 31});
    SpeedButton1 = FlatButton(this, "SpeedButton1", QStringLiteral("Виконати"), {296, 193, 120, 31});
    Memo1 = Memo(this, "Memo1", design.memo);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    // While a run computes, the fields and buttons rest and the last band shows its progress and "Зупинити".
    SetRunControls({EditFormula, Metod, EditA, EditB, SpeedButton3, SpeedButton1}, {32, 192, 385, 33});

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
    StartRun([run = run_, texts = FormulaPageInput{EditFormula->text().toStdString(), EditA->text().toStdString(),
                                                   EditB->text().toStdString(), SelectedIndex(Metod)}] {
        run(texts);
    });
}

void FormulaPage::Button2Click() { Memo1->clear(); }
