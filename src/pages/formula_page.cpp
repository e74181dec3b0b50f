#include "pages/formula_page.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include "formula/FormulaCheck.h"
#include "formula/current_formula.h"
#include "pages/page_inputs.h"
#include "pages/page_look.h"
#include "pages/parameter_group.h"
#include "platform/RunControl.h"
#include "runs/Compare.h"
#include "widgets/error_handler.h"

using namespace page_look;

namespace {
// Red for an error, amber for a warning, grey for the reading.
const char* const kErrorStyle = "color: #b00020;";
const char* const kWarningStyle = "color: #a05a00;";
const char* const kReadingStyle = "color: #606060;";

}  // namespace

FormulaPage::FormulaPage(const FormulaPageDesign& design)
    : Page(design.className), run_(design.run), compare_(design.compare), hasY_(design.initialValueRow) {
    const FormulaPageInput defaults;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    headingLabel = Heading(this, "headingLabel", design.heading);
    setWindowTitle(design.heading);  // the caption of this page's message boxes
    page->addWidget(headingLabel);

    // The frame holds the bands of the inputs, the open "Параметри" and the output box.
    QFrame* frame = Frame(this);
    page->addWidget(frame, 1);
    auto* formulaBand = new Band(frame, true);
    // The ODE page's formula is the equation's right side.
    formulaLabel = BoldLabel(formulaBand, "formulaLabel",
                             design.initialValueRow ? QStringLiteral("y′ = f(x, y) =") : QStringLiteral("Функція f="));
    formulaEdit = Edit(formulaBand, "formulaEdit", QString::fromStdString(defaults.formula));
    KeepFormerName(formulaEdit, "EditFormula");  // was: EditFormula
    formulaBand->AddRow(formulaLabel, formulaEdit);
    FormulaCheck = Label(formulaBand, "FormulaCheck", QString());
    FormulaCheck->setTextFormat(Qt::PlainText);
    FormulaCheck->setWordWrap(true);
    FormulaCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont checkFont = FormulaCheck->font();
    checkFont.setPointSizeF(checkFont.pointSizeF() * 0.9);
    FormulaCheck->setFont(checkFont);
    // Two lines of its font, whatever it says: the bands below never jump while the student types.
    FormulaCheck->setFixedHeight(2 * FormulaCheck->fontMetrics().lineSpacing() + 2);
    FormulaCheck->setMinimumWidth(1);
    formulaBand->Grid()->addWidget(FormulaCheck, 1, 0, 1, 2);
    FormulaCheck->installEventFilter(this);

    auto* methodBand = new Band(frame, false);
    methodLabel = BoldLabel(methodBand, "methodLabel", QStringLiteral("Метод"));
    methodList = ComboBox(methodBand, "methodList", ItemList(*design.methods));
    KeepFormerName(methodList, "Metod");  // was: Metod
    methodBand->AddRow(methodLabel, methodList);
    auto* aBand = new Band(frame, true);
    aLabel = BoldLabel(aBand, "aLabel", QStringLiteral("Початок A="));
    aEdit = Edit(aBand, "aEdit", QString::fromStdString(defaults.a));
    KeepFormerName(aEdit, "EditA");  // was: EditA
    aBand->AddRow(aLabel, aEdit);
    auto* bBand = new Band(frame, false);
    bLabel = BoldLabel(bBand, "bLabel", QStringLiteral("Кінець   B="));
    bEdit = Edit(bBand, "bEdit", QString::fromStdString(defaults.b));
    KeepFormerName(bEdit, "EditB");  // was: EditB
    bBand->AddRow(bLabel, bEdit);
    std::vector<QWidget*> inputs{formulaEdit, methodList, aEdit, bEdit};
    bool green = true;
    if (design.initialValueRow) {
        auto* yBand = new Band(frame, true);
        y0Label = BoldLabel(yBand, "y0Label", QStringLiteral("y(A)="));
        y0Edit = Edit(yBand, "y0Edit", QString::fromStdString(defaults.y0));
        KeepFormerName(y0Edit, "EditY0");  // was: EditY0
        yBand->AddRow(y0Label, y0Edit);
        inputs.push_back(y0Edit);
        green = false;
    }
    auto* buttonsBand = new Band(frame, green);
    compareButton = Button(buttonsBand, "compareButton", QStringLiteral("Порівняти методи"));
    compareButton->setToolTip(QStringLiteral("Усі методи теми на цих самих даних: результат, ітерації, час і різниця"));
    clearButton = Button(buttonsBand, "clearButton", QStringLiteral("Очистити"));
    runButton = Button(buttonsBand, "runButton", QStringLiteral("Виконати"), true);
    inputs.insert(inputs.end(), {compareButton, clearButton, runButton});
    // The toggle sits in the buttons' band left of the buttons; the open group stands above the output box.
    Parameters = new ParameterGroup(this, design.parameters, static_cast<int>(design.methods->size()));
    exactEdit = Parameters->AddField("exact", "EditExact", QStringLiteral("Точне значення"),
                                     QStringLiteral("Для «Порівняти методи»: число або стала формула, напр. sqrt(2) чи pi/4; "
                                                    "різниці рахуються від нього"));
    if (hasY_)
        exactSolutionEdit = Parameters->AddField(
            "exactSolution", "EditExactSolution", QStringLiteral("Точний розв'язок y(x)="),
            QStringLiteral("Формула від x, напр. exp(x): «Графік» покаже її поруч з ламаною методу, а вивід — похибку в B"));
    for (const OwnParameterField& own : design.ownFields) {
        OwnFields.push_back(Parameters->AddField(own.name, nullptr, own.label, own.toolTip, own.placeholder, own.usedBy));
        ownTexts_.push_back(own.text);
    }
    buttonsBand->AddButtons(Parameters->Toggle, {compareButton, clearButton, runButton});
    compareButton->setVisible(static_cast<bool>(compare_));
    FrameLayout(frame)->addWidget(Parameters);
    std::vector<QLabel*> labels{formulaLabel, methodLabel, aLabel, bLabel, y0Label};
    for (QLabel* label : Parameters->Labels()) labels.push_back(label);
    AlignLabelColumn(labels);

    FrameLayout(frame)->addSpacing(kPageSpacing);
    outputBox = Memo(frame, "outputBox");
    outputBox->setPlainText(QStringLiteral("outputBox"));
    FrameLayout(frame)->addWidget(outputBox, 1);
    const auto methodChanged = [this] { Parameters->SetMethod(SelectedIndex(methodList)); };
    methodChanged();
    connect(methodList, &QComboBox::currentTextChanged, this, methodChanged);
    for (QWidget* input : Parameters->Inputs()) inputs.push_back(input);

    // While a run computes, the fields and buttons rest and the last band shows its progress and "Зупинити".
    SetRunControls(inputs, buttonsBand);
    SetRunButton(runButton);
    // Reading order: the rows, the buttons' band (the toggle is its leftmost), the open group, the box.
    std::vector<QWidget*> chain{formulaEdit, methodList, aEdit, bEdit, y0Edit, compareButton, clearButton, runButton};
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    chain.insert(chain.begin() + 5, group.front());
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.push_back(outputBox);
    SetTabChain(chain);

    connect(formulaEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { OnFormulaChanged(); }); });
    connect(runButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnRunClicked(); }); });
    connect(clearButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnClearClicked(); }); });
    connect(compareButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnCompareClicked(); }); });
    FormCreate();
}

bool FormulaPage::eventFilter(QObject* watched, QEvent* event) {
    // The check's two lines hold more or less of its text as the window's width changes.
    if (watched == FormulaCheck && event->type() == QEvent::Resize) ElideFormulaCheck();
    return Page::eventFilter(watched, event);
}

void FormulaPage::FormCreate() {
    BindResultLog(outputBox);
    SetFormula(formulaEdit->text().toStdString());
    ShowFormulaCheck();
}

void FormulaPage::OnFormulaChanged() {
    SetFormula(formulaEdit->text().toStdString());
    ShowFormulaCheck();
}

void FormulaPage::ShowFormulaCheck() {
    // One analysis gives both: the first finding, or the reading when there is none.
    const FormulaAnalysis analysis(formulaEdit->text().toStdString(), {.hasY = hasY_});
    if (analysis.FindingCount() > 0) {
        const FormulaFinding first = analysis.Finding(0);
        formulaCheckLine_ = QString::fromStdString(first.message);
        formulaCheckStyle_ = first.level == FindingLevel::Error ? kErrorStyle : kWarningStyle;
    } else {
        const std::string reading = analysis.Reading();
        formulaCheckLine_ = reading.empty() ? QString() : QStringLiteral("Програма обчислює: ") + QString::fromStdString(reading);
        formulaCheckStyle_ = kReadingStyle;
    }
    // The whole text stays in the tooltip.
    FormulaCheck->setToolTip(formulaCheckLine_);
    FormulaCheck->setStyleSheet(QString::fromLatin1(formulaCheckStyle_));
    ElideFormulaCheck();
}

void FormulaPage::ElideFormulaCheck() {
    // Two lines hold nearly every message.
    const int room = 2 * FormulaCheck->width() - FormulaCheck->fontMetrics().averageCharWidth() * 12;
    FormulaCheck->setText(FormulaCheck->fontMetrics().elidedText(formulaCheckLine_, Qt::ElideRight, room));
}

FormulaPageInput FormulaPage::CheckedTexts(std::shared_ptr<CompiledFormula>& formula) {
    // This page's own formula (the window's current formula may be another page's), compiled once for the run.
    formula = std::make_shared<CompiledFormula>(formulaEdit->text().toStdString());
    formula->CheckCompiled();  // a formula that did not compile is refused in the message box, nothing runs
    // A formula the check finds wrong would compute something else than it says: refused, nothing written.
    FormulaAnalysis(formulaEdit->text().toStdString(), {.hasY = hasY_}).RaiseFirstError();
    FormulaPageInput input;
    input.formula = formulaEdit->text().toStdString();
    input.a = aEdit->text().toStdString();
    input.b = bEdit->text().toStdString();
    input.method = SelectedIndex(methodList);
    if (y0Edit) input.y0 = y0Edit->text().toStdString();
    input.parameters = Parameters->Texts();
    if (exactSolutionEdit) input.exactSolution = exactSolutionEdit->text().toStdString();
    // "Порівняти методи" runs every method: each own field goes to the methods that read it.
    for (std::size_t k = 0; k < OwnFields.size(); ++k) input.*ownTexts_[k] = OwnFields[k]->text().toStdString();
    return input;
}

void FormulaPage::OnRunClicked() {
    std::shared_ptr<CompiledFormula> formula;
    FormulaPageInput texts = CheckedTexts(formula);
    StartRun([run = run_, texts = std::move(texts), formula] {
        // On the run's own thread: the formula stops with this run, and the program's random sequence goes on
        // where the last run left it.
        const RandomSequenceScope random;
        formula->BindRun(&run_control::CurrentRun());
        run(texts, *formula);
    });
}

void FormulaPage::OnCompareClicked() {
    if (!compare_) return;
    const QString exactText = exactEdit->text().trimmed();
    const std::optional<std::string> exact =
        exactText.isEmpty() ? std::nullopt : std::optional<std::string>(exactText.toStdString());
    std::shared_ptr<CompiledFormula> formula;
    FormulaPageInput texts = CheckedTexts(formula);
    StartCompare([compare = compare_, texts = std::move(texts), formula, exact] {
        const RandomSequenceScope random;
        formula->BindRun(&run_control::CurrentRun());
        return compare(texts, *formula, exact);
    });
}

void FormulaPage::OnClearClicked() { ClearOutput(); }
