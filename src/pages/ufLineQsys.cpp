/*
 * Builds the linear-systems page in its constructor and serves it from the click handlers. The
 * grid widget holds the system: GridTexts copies its size and texts into a SystemGrid, and
 * FormCreate and BuildGrid write such a copy back. Running and comparing both pack that copy with
 * the chosen method and the parameter texts before the work starts. FormCreate has to come last in
 * the constructor, because it uses the output box, the grid and both count fields.
 */
#include "pages/ufLineQsys.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "pages/PageLook.h"
#include "pages/ParameterGroup.h"
#include "pages/StringGrid.h"
#include "platform/NumberText.h"
#include "runs/Compare.h"
#include "topics/linear_systems.h"
#include "shell/ErrorHandler.h"
#include "shell/ufTools.h"

using namespace page_look;

namespace {
// The grid has a header column and a right-hand-side column besides the variables, and a header row.
constexpr int kMaxVariables = kMaxSystemVariables;
constexpr int kMaxEquations = kMaxSystemEquations;
// Both sums must equal the grid's own maximum, so changing one of these limits or kMaxCount alone
// stops the build instead of letting the largest system and the grid disagree.
static_assert(kMaxVariables + 2 == TStringGrid::kMaxCount && kMaxEquations + 1 == TStringGrid::kMaxCount);
}  // namespace

TfrmLineQsys::TfrmLineQsys() : TForm("TfrmLineQsys") {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    Label5 = Heading(this, "Label5", QStringLiteral("Системи лінійних рівнянь"));
    setWindowTitle(Label5->text());  // the caption of this page's message boxes
    page->addWidget(Label5);

    QFrame* inputs = BandFrame(this);
    page->addWidget(inputs);
    auto* widthBand = new Band(inputs, true);
    Label2 = BoldLabel(widthBand, "Label2", QStringLiteral("Кількість змінних:"));
    edtWidth = Edit(widthBand, "edtWidth", QString::fromStdString(kLinearDefaultCount));
    widthBand->AddRow(Label2, edtWidth);
    auto* heightBand = new Band(inputs, false);
    Label3 = BoldLabel(heightBand, "Label3", QStringLiteral("Кількість рівнянь:"));
    edtHeight = Edit(heightBand, "edtHeight", QString::fromStdString(kLinearDefaultCount));
    heightBand->AddRow(Label3, edtHeight);
    auto* tableBand = new Band(inputs, true);
    SpeedButton4 = Button(tableBand, "SpeedButton4", QStringLiteral("Змінити таблицю"));
    tableBand->AddButtons(nullptr, {SpeedButton4});
    auto* methodBand = new Band(inputs, false);
    Label1 = BoldLabel(methodBand, "Label1", QStringLiteral("Метод:"));
    Metod = ComboBox(methodBand, "Metod", ItemList(LinearSystemsMethodList().names));
    methodBand->AddRow(Label1, Metod);
    auto* buttonsBand = new Band(inputs, true);
    CompareButton = Button(buttonsBand, "CompareButton", QStringLiteral("Порівняти методи"));
    CompareButton->setToolTip(QStringLiteral("Усі методи на цій самій системі: розв'язок, проходи, час і різниця"));
    SpeedButton3 = Button(buttonsBand, "SpeedButton3", QStringLiteral("Очистити"));
    SpeedButton1 = Button(buttonsBand, "SpeedButton1", QStringLiteral("Виконати"), true);
    // The toggle sits in the buttons' band left of "Очистити"; the open group stands below the bands.
    Parameters = new ParameterGroup(this, LinearSystemsParameter, static_cast<int>(LinearSystemsMethods().size()));
    buttonsBand->AddButtons(Parameters->Toggle, {CompareButton, SpeedButton3, SpeedButton1});
    page->addWidget(Parameters);
    std::vector<QLabel*> labels{Label2, Label3, Label1};
    // The group's labels join the page's own three, so that one call aligns the fields of both.
    for (QLabel* label : Parameters->Labels()) labels.push_back(label);
    AlignLabelColumn(labels);

    // The grid and the output box share the room left.
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetFixed(1, 1);
    StringGrid1->SetDefaultColWidth(kSystemGridColumnWidth);
    StringGrid1->setMinimumHeight(4 * TStringGrid::kRowHeight);
    // The stretch factors, 2 here and 3 for the output frame, share out the spare height: the grid
    // gets about two fifths of it and the bands above get none.
    page->addWidget(StringGrid1, 2);
    QFrame* output = Frame(this);
    page->addWidget(output, 3);
    Memo1 = Memo(output, "Memo1");
    FrameLayout(output)->addWidget(Memo1);

    const auto methodChanged = [this] { Parameters->SetMethod(SelectedIndex(Metod)); };
    // The signal reports later changes only, so the group is set by hand once for the method
    // selected at the start.
    methodChanged();
    connect(Metod, &QComboBox::currentTextChanged, this, methodChanged);

    // Reading order: the fields, the buttons' band (the toggle is its leftmost), the open group, the grid.
    std::vector<QWidget*> chain{edtWidth, edtHeight, SpeedButton4, Metod, CompareButton, SpeedButton3, SpeedButton1};
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    // Index 4 is the place just after Metod and before CompareButton, so the toggle takes its turn
    // as the leftmost button. The number depends on the order of the list above, and front() needs
    // Inputs() to hold at least the toggle.
    chain.insert(chain.begin() + 4, group.front());
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.push_back(StringGrid1);
    chain.push_back(Memo1);
    SetTabChain(chain);

    // While a run computes, the inputs rest and the button band shows its progress and "Зупинити".
    std::vector<QWidget*> runInputs{edtWidth, edtHeight, SpeedButton4, Metod, CompareButton, SpeedButton3, SpeedButton1,
                                    StringGrid1};
    // Inputs() includes the toggle, so the group can't be opened or closed during a run either.
    for (QWidget* input : Parameters->Inputs()) runInputs.push_back(input);
    SetRunControls(runInputs, buttonsBand);
    SetRunButton(SpeedButton1);

    // The numbers of the handlers don't follow those of the buttons: SpeedButton4 rebuilds the
    // table, SpeedButton3 clears the output and SpeedButton1 runs the chosen method.
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(CompareButton, &QPushButton::clicked, this, [this] { Guarded([this] { CompareClick(); }); });
    FormCreate();
}

void TfrmLineQsys::FormCreate() {
    BindResultLog(Memo1);
    StringGrid1->SetColWidth(0, kSystemGridHeaderColumnWidth);
    const SystemGrid fresh = NewSystemGrid();  // the help page's example
    // The example goes in at its own size first. BuildGrid then applies the counts in the two edit
    // fields, which both start at kLinearDefaultCount.
    StringGrid1->SetSizeAndTexts(fresh.columnCount, fresh.rowCount, fresh.cells);
    BuildGrid();
}

void TfrmLineQsys::Button1Click() {
    // The grid, the method and the parameters are copied into the closure before StartRun is
    // called, so the work itself reads no widget and later edits on the page can't reach it.
    StartRun([input = LinearSystemsInput{GridTexts(), SelectedIndex(Metod), Metod->currentText().toStdString(),
                                  Parameters->Texts()}] {
        RunLinearSystems(input);
    });
}

void TfrmLineQsys::Button2Click() { BuildGrid(); }

void TfrmLineQsys::Button3Click() { ClearOutput(); }

void TfrmLineQsys::CompareClick() {
    // Takes the same copy as a run does, but the closure returns the comparison's result to
    // StartCompare.
    StartCompare([input = LinearSystemsInput{GridTexts(), SelectedIndex(Metod), Metod->currentText().toStdString(),
                                      Parameters->Texts()}] { return CompareLinearSystems(input); });
}

SystemGrid TfrmLineQsys::GridTexts() const {
    return {StringGrid1->ColCount(), StringGrid1->RowCount(), StringGrid1->AllTexts()};
}

void TfrmLineQsys::BuildGrid() {
    const std::string width = edtWidth->text().toStdString();
    const std::string height = edtHeight->text().toStdString();
    // Counts beyond what the grid shows are refused before anything changes.
    TStringGrid::CheckCount(StrToInt(width), kMaxVariables);
    // Only a height that parses as a number is checked against the limit here. Any other text
    // skips the check and reaches BuildSystemGrid as typed, which gets both counts as strings.
    if (std::int32_t equations = 0; TryStrToInt(height, equations)) TStringGrid::CheckCount(equations, kMaxEquations);
    // BuildSystemGrid works on this copy, and the widget is written only by ShowGrid at the end.
    // An exception on the way therefore leaves the table on the page as it was.
    SystemGrid grid = GridTexts();
    BuildSystemGrid(grid, width, height);  // a bad count changes nothing
    ShowGrid(grid);
}

void TfrmLineQsys::ShowGrid(const SystemGrid& grid) {
    StringGrid1->SetSizeAndTexts(grid.columnCount, grid.rowCount, grid.cells);
}

void RegisterUfLineQsys() {
    RegisterPageClass<TfrmLineQsys>("TfrmLineQsys");
    RegisterPage(1, "TfrmLineQsys");
}
