#include "pages/linear_systems_page.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "pages/page_inputs.h"
#include "pages/page_look.h"
#include "pages/page_registry.h"
#include "pages/parameter_group.h"
#include "platform/NumberText.h"
#include "runs/Compare.h"
#include "topics/linear_systems.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

using namespace page_look;

namespace {
// The grid has a header column and a right-hand-side column besides the variables, and a header row.
constexpr int kMaxVariables = kMaxSystemVariables;
constexpr int kMaxEquations = kMaxSystemEquations;
static_assert(kMaxVariables + 2 == StringGrid::kMaxCount && kMaxEquations + 1 == StringGrid::kMaxCount);
}  // namespace

LinearSystemsPage::LinearSystemsPage() : Page("LinearSystemsPage") {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    headingLabel = Heading(this, "headingLabel", QStringLiteral("Системи лінійних рівнянь"));
    setWindowTitle(headingLabel->text());  // the caption of this page's message boxes
    page->addWidget(headingLabel);

    QFrame* inputs = BandFrame(this);
    page->addWidget(inputs);
    auto* widthBand = new Band(inputs, true);
    variableCountLabel = BoldLabel(widthBand, "variableCountLabel", QStringLiteral("Кількість змінних:"));
    variableCountEdit = Edit(widthBand, "variableCountEdit", QString::fromStdString(kLinearDefaultCount));
    KeepFormerName(variableCountEdit, "edtWidth");  // was: edtWidth
    widthBand->AddRow(variableCountLabel, variableCountEdit);
    auto* heightBand = new Band(inputs, false);
    equationCountLabel = BoldLabel(heightBand, "equationCountLabel", QStringLiteral("Кількість рівнянь:"));
    equationCountEdit = Edit(heightBand, "equationCountEdit", QString::fromStdString(kLinearDefaultCount));
    KeepFormerName(equationCountEdit, "edtHeight");  // was: edtHeight
    heightBand->AddRow(equationCountLabel, equationCountEdit);
    auto* tableBand = new Band(inputs, true);
    changeSizeButton = Button(tableBand, "changeSizeButton", QStringLiteral("Змінити таблицю"));
    tableBand->AddButtons(nullptr, {changeSizeButton});
    auto* methodBand = new Band(inputs, false);
    methodLabel = BoldLabel(methodBand, "methodLabel", QStringLiteral("Метод:"));
    methodList = ComboBox(methodBand, "methodList", ItemList(LinearSystemsMethodList().names));
    KeepFormerName(methodList, "Metod");  // was: Metod
    methodBand->AddRow(methodLabel, methodList);
    auto* buttonsBand = new Band(inputs, true);
    compareButton = Button(buttonsBand, "compareButton", QStringLiteral("Порівняти методи"));
    compareButton->setToolTip(QStringLiteral("Усі методи на цій самій системі: розв'язок, проходи, час і різниця"));
    clearButton = Button(buttonsBand, "clearButton", QStringLiteral("Очистити"));
    runButton = Button(buttonsBand, "runButton", QStringLiteral("Виконати"), true);
    // The toggle sits in the buttons' band left of "Очистити"; the open group stands below the bands.
    Parameters = new ParameterGroup(this, LinearSystemsParameter, static_cast<int>(LinearSystemsMethods().size()));
    buttonsBand->AddButtons(Parameters->Toggle, {compareButton, clearButton, runButton});
    page->addWidget(Parameters);
    std::vector<QLabel*> labels{variableCountLabel, equationCountLabel, methodLabel};
    for (QLabel* label : Parameters->Labels()) labels.push_back(label);
    AlignLabelColumn(labels);

    // The grid and the output box share the room left.
    matrixGrid = new StringGrid(this);
    matrixGrid->setObjectName("matrixGrid");
    KeepFormerName(matrixGrid, "StringGrid1");  // was: StringGrid1
    matrixGrid->SetFixed(1, 1);
    matrixGrid->SetDefaultColWidth(kSystemGridColumnWidth);
    matrixGrid->setMinimumHeight(4 * StringGrid::kRowHeight);
    page->addWidget(matrixGrid, 2);
    QFrame* output = Frame(this);
    page->addWidget(output, 3);
    outputBox = Memo(output, "outputBox");
    FrameLayout(output)->addWidget(outputBox);

    const auto methodChanged = [this] { Parameters->SetMethod(SelectedIndex(methodList)); };
    methodChanged();
    connect(methodList, &QComboBox::currentTextChanged, this, methodChanged);

    // Reading order: the fields, the buttons' band (the toggle is its leftmost), the open group, the grid.
    std::vector<QWidget*> chain{variableCountEdit, equationCountEdit, changeSizeButton, methodList, compareButton, clearButton, runButton};
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    chain.insert(chain.begin() + 4, group.front());
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.push_back(matrixGrid);
    chain.push_back(outputBox);
    SetTabChain(chain);

    // While a run computes, the inputs rest and the button band shows its progress and "Зупинити".
    std::vector<QWidget*> runInputs{variableCountEdit, equationCountEdit, changeSizeButton, methodList, compareButton, clearButton, runButton,
                                    matrixGrid};
    for (QWidget* input : Parameters->Inputs()) runInputs.push_back(input);
    SetRunControls(runInputs, buttonsBand);
    SetRunButton(runButton);

    // A pasted block larger than the table sets the counts that take it: the header column and b beside the
    // variables, the header row above the equations.
    matrixGrid->SetGrowth([this](int columns, int rows) {
        if (columns - 2 > kMaxVariables || rows - 1 > kMaxEquations) return false;
        variableCountEdit->setText(QString::number(columns - 2));
        equationCountEdit->setText(QString::number(rows - 1));
        BuildGrid();
        return true;
    });
    connect(changeSizeButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnChangeSizeClicked(); }); });
    connect(clearButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnClearClicked(); }); });
    connect(runButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnRunClicked(); }); });
    connect(compareButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnCompareClicked(); }); });
    FormCreate();
}

void LinearSystemsPage::FormCreate() {
    BindResultLog(outputBox);
    matrixGrid->SetColWidth(0, kSystemGridHeaderColumnWidth);
    const SystemGrid fresh = NewSystemGrid();  // the help page's example
    matrixGrid->SetSizeAndTexts(fresh.columnCount, fresh.rowCount, fresh.cells);
    BuildGrid();
}

void LinearSystemsPage::OnRunClicked() {
    StartRun([input = LinearSystemsInput{GridTexts(), SelectedIndex(methodList), methodList->currentText().toStdString(),
                                  Parameters->Texts()}] {
        RunLinearSystems(input);
    });
}

void LinearSystemsPage::OnChangeSizeClicked() { BuildGrid(); }

void LinearSystemsPage::OnClearClicked() { ClearOutput(); }

void LinearSystemsPage::OnCompareClicked() {
    StartCompare([input = LinearSystemsInput{GridTexts(), SelectedIndex(methodList), methodList->currentText().toStdString(),
                                             Parameters->Texts()}] { return CompareLinearSystems(input); });
}

SystemGrid LinearSystemsPage::GridTexts() const {
    return {matrixGrid->ColCount(), matrixGrid->RowCount(), matrixGrid->AllTexts()};
}

void LinearSystemsPage::BuildGrid() {
    const std::string width = variableCountEdit->text().toStdString();
    const std::string height = equationCountEdit->text().toStdString();
    // Counts beyond what the grid shows are refused before anything changes.
    StringGrid::CheckCount(StrToInt(width), kMaxVariables);
    if (std::int32_t equations = 0; TryStrToInt(height, equations)) StringGrid::CheckCount(equations, kMaxEquations);
    SystemGrid grid = GridTexts();
    BuildSystemGrid(grid, width, height);  // a bad count changes nothing
    ShowGrid(grid);
}

void LinearSystemsPage::ShowGrid(const SystemGrid& grid) {
    matrixGrid->SetSizeAndTexts(grid.columnCount, grid.rowCount, grid.cells);
}

void RegisterLinearSystemsPage() {
    RegisterPageClass<LinearSystemsPage>("LinearSystemsPage", "TfrmLineQsys");  // was: TfrmLineQsys
    RegisterPage(1, "LinearSystemsPage");
}
