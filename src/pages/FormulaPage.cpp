#include "pages/FormulaPage.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "formula/FormulaCheck.h"
#include "formula/Pohidna.h"
#include "pages/PageLook.h"
#include "pages/ParameterGroup.h"
#include "shell/ErrorHandler.h"

using namespace page_look;

namespace {
constexpr int kRowTop = 64;
constexpr int kRowHeight = 32;  // rows start every 32 px; each band is 33 px high and overlaps the next
constexpr int kRows = 5;
// The formula check's line under the formula field: the formula's band grows by it and the rows below it
// move down.
constexpr int kCheckLine = 30;  // two lines of its smaller font

// The top of a row's band.
int RowTop(int row) { return kRowTop + kRowHeight * row + (row > 0 ? kCheckLine : 0); }

// The design with room for the check line below the formula field.
FormulaPageDesign WithCheckLine(FormulaPageDesign design) {
    design.size.rheight() += kCheckLine;
    design.frameHeight += kCheckLine;
    design.memo.translate(0, kCheckLine);
    for (int i = 1; i < 4; ++i) design.labelPositions[i].ry() += kCheckLine;
    return design;
}

// Red for an error, amber for a warning, grey for the reading.
const char* const kErrorStyle = "color: #b00020;";
const char* const kWarningStyle = "color: #a05a00;";
const char* const kReadingStyle = "color: #606060;";

QStringList Items(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) list << QString::fromStdString(item);
    return list;
}
}  // namespace

FormulaPage::FormulaPage(const FormulaPageDesign& pageDesign)
    : TForm(pageDesign.className, pageDesign.size), run_(pageDesign.run), hasY_(pageDesign.initialValueRow) {
    const FormulaPageDesign design = WithCheckLine(pageDesign);
    resize(design.size);
    const FormulaPageInput defaults;
    Frame(this, {16, 48, 433, design.frameHeight});
    const int rows = design.initialValueRow ? kRows + 1 : kRows;
    const int buttonsTop = RowTop(rows - 1);
    for (int row = 0; row < rows; ++row) {
        const bool green = row % 2 == 0;
        const int height = row == 0 ? 33 + kCheckLine : 33;
        Stripe(this, {32, RowTop(row), 385, height}, green);
        Stripe(this, {32, RowTop(row), 145, height}, green);
    }
    Label5 = Heading(this, "Label5", design.heading, {16, 16, 433, 24});
    setWindowTitle(design.heading);  // the caption of this page's message boxes
    const int w = design.fieldWidth;
    Label1 = BoldLabel(this, "Label1", QStringLiteral("Функція f="), {design.labelPositions[0], QSize()});
    EditFormula = Edit(this, "EditFormula", QString::fromStdString(defaults.formula), {192, 72, w, 19});
    Label4 = BoldLabel(this, "Label4", QStringLiteral("Метод"), {design.labelPositions[1], QSize()});
    FormulaCheck = Label(this, "FormulaCheck", QString(), {40, kRowTop + 29, 377, kCheckLine});
    FormulaCheck->setTextFormat(Qt::PlainText);
    FormulaCheck->setWordWrap(true);
    FormulaCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont checkFont = FormulaCheck->font();
    // The page's fonts may be set in pixels (pointSizeF is then -1).
    if (checkFont.pointSizeF() > 0) checkFont.setPointSizeF(checkFont.pointSizeF() * 0.9);
    else if (checkFont.pixelSize() > 0) checkFont.setPixelSize(std::max(1, checkFont.pixelSize() * 9 / 10));
    FormulaCheck->setFont(checkFont);
    Metod = ComboBox(this, "Metod", Items(*design.methods), {192, RowTop(1) + 8, w, 21});
    Label2 = BoldLabel(this, "Label2", QStringLiteral("Початок A="), {design.labelPositions[2], QSize()});
    EditA = Edit(this, "EditA", QString::fromStdString(defaults.a), {192, RowTop(2) + 8, w, 19});
    Label3 = BoldLabel(this, "Label3", QStringLiteral("Кінець   B="), {design.labelPositions[3], QSize()});
    EditB = Edit(this, "EditB", QString::fromStdString(defaults.b), {192, RowTop(3) + 8, w, 19});
    std::vector<QWidget*> inputs{EditFormula, Metod, EditA, EditB};
    if (design.initialValueRow) {
        const QPoint labelAt = design.labelPositions[3] + QPoint(0, kRowHeight);
        Label6 = BoldLabel(this, "Label6", QStringLiteral("y(A)="), {labelAt, QSize()});
        EditY0 = Edit(this, "EditY0", QString::fromStdString(defaults.y0), {192, RowTop(4) + 8, w, 19});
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
    SetRunButton(SpeedButton1);
    // Reading order: the rows, the buttons' band (the toggle is its leftmost), the open group, the box.
    std::vector<QWidget*> chain{EditFormula, Metod, EditA, EditB, EditY0, SpeedButton3, SpeedButton1};
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    chain.insert(chain.begin() + 5, group.front());
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.push_back(Memo1);
    SetTabChain(chain);

    connect(EditFormula, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditFormulaChange(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    FormCreate();
}

void FormulaPage::FormCreate() {
    BindResultLog(Memo1);
    SetFormula(EditFormula->text().toStdString());
    ShowFormulaCheck();
}

void FormulaPage::EditFormulaChange() {
    SetFormula(EditFormula->text().toStdString());
    ShowFormulaCheck();
}

void FormulaPage::ShowFormulaCheck() {
    const std::string text = EditFormula->text().toStdString();
    const std::vector<FormulaFinding> findings = CheckFormula(text, {.hasY = hasY_});
    QString line;
    const char* style = kReadingStyle;
    if (!findings.empty()) {
        line = QString::fromStdString(findings.front().message);
        style = findings.front().level == FindingLevel::Error ? kErrorStyle : kWarningStyle;
    } else if (const std::string reading = FormulaReading(text); !reading.empty()) {
        line = QStringLiteral("Програма обчислює: ") + QString::fromStdString(reading);
    }
    // Two lines hold nearly every message; the whole text stays in the tooltip.
    FormulaCheck->setToolTip(line);
    const int room = 2 * FormulaCheck->width() - FormulaCheck->fontMetrics().averageCharWidth() * 12;
    FormulaCheck->setText(FormulaCheck->fontMetrics().elidedText(line, Qt::ElideRight, room));
    FormulaCheck->setStyleSheet(QString::fromLatin1(style));
}

void FormulaPage::Button1Click() {
    // The window's current formula may be another formula page's by now: this page's own is checked.
    SetFormula(EditFormula->text().toStdString());
    CheckFormulaCompiled();  // a formula that did not compile is refused in the message box, nothing runs
    // A formula the check finds wrong would compute something else than it says: refused, nothing written.
    RaiseFirstFormulaError(CheckFormula(EditFormula->text().toStdString(), {.hasY = hasY_}));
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
