#include "pages/ufLineQsys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "pages/PageLook.h"
#include "pages/ParameterGroup.h"
#include "pages/StringGrid.h"
#include "platform/NumberText.h"
#include "runs/LinearRun.h"
#include "shell/ErrorHandler.h"
#include "shell/ufTools.h"

using namespace page_look;

namespace {
// The grid has a header column and a right-hand-side column besides the variables, and a header row.
constexpr int kMaxVariables = kMaxSystemVariables;
constexpr int kMaxEquations = kMaxSystemEquations;
static_assert(kMaxVariables + 2 == TStringGrid::kMaxCount && kMaxEquations + 1 == TStringGrid::kMaxCount);
constexpr int kStripes = 5;


}  // namespace

TfrmLineQsys::TfrmLineQsys() : TForm("TfrmLineQsys", {482, 701}) {
    Frame(this, {8, 56, 465, 178});
    for (int i = 0; i < kStripes; ++i) Stripe(this, {9, 64 + 33 * i, 463, 33}, i % 2 == 0);
    QFrame* outputFrame = Frame(this, {16, 416, 441, 257});

    Label5 = Heading(this, "Label5", QStringLiteral("Системи лінійних рівнянь"), {16, 16, 441, 24});
    setWindowTitle(Label5->text());  // the caption of this page's message boxes
    Label2 = BoldLabel(this, "Label2", QStringLiteral("Кількість змінних:"), {55, 75, 0, 0});
    edtWidth = Edit(this, "edtWidth", QString::fromStdString(kLinearDefaultCount), {232, 72, 200, 19});
    Label3 = BoldLabel(this, "Label3", QStringLiteral("Кількість рівнянь:"), {55, 109, 0, 0});
    edtHeight = Edit(this, "edtHeight", QString::fromStdString(kLinearDefaultCount), {232, 104, 200, 19});
    SpeedButton4 = FlatButton(this, "SpeedButton4", QStringLiteral("Змінити таблицю"), {217, 129, 223, 32});
    Label1 = BoldLabel(this, "Label1", QStringLiteral("Метод:"), {57, 171, 0, 0});
    Metod = ComboBox(this, "Metod", ItemList(kLinearMethods), {232, 168, 201, 21});
    SpeedButton3 = FlatButton(this, "SpeedButton3", QStringLiteral("Очистити"), {217, 193, 112, 31});
    SpeedButton1 = FlatButton(this, "SpeedButton1", QStringLiteral("Виконати"), {328, 193, 112, 31});

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(16, 248, 441, 161);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->SetDefaultColWidth(kSystemGridColumnWidth);

    Memo1 = Memo(this, "Memo1", {24, 424, 425, 241});
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The toggle sits in the buttons' band left of "Очистити"; the open group pushes the grid down and takes
    // the top of the output box.
    Parameters = new ParameterGroup(this, LinearParameter, static_cast<int>(kLinearMethods.size()),
                                    {20, 197, 150, 23}, StringGrid1->geometry(), 232, 200);
    const auto methodChanged = [this] { Parameters->SetMethod(SelectedIndex(Metod)); };
    methodChanged();
    connect(Metod, &QComboBox::currentTextChanged, this, methodChanged);
    connect(Parameters, &ParameterGroup::opened, this,
            [this, outputFrame, grid = StringGrid1->geometry(), frame = outputFrame->geometry(),
             memo = Memo1->geometry()](bool open) {
                const int down = open ? Parameters->OpenHeight() : 0;
                StringGrid1->setGeometry(grid.translated(0, down));
                outputFrame->setGeometry(frame.adjusted(0, down, 0, 0));
                Memo1->setGeometry(memo.adjusted(0, down, 0, 0));
            });

    // Reading order: the fields, the buttons' band (the toggle is its leftmost), the open group, the grid.
    std::vector<QWidget*> chain{edtWidth, edtHeight, SpeedButton4, Metod, SpeedButton3, SpeedButton1};
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    chain.insert(chain.begin() + 4, group.front());
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.push_back(StringGrid1);
    chain.push_back(Memo1);
    SetTabChain(chain);

    // While a run computes, the inputs rest and the button band shows its progress and "Зупинити".
    std::vector<QWidget*> inputs{edtWidth, edtHeight, SpeedButton4, Metod, SpeedButton3, SpeedButton1, StringGrid1};
    for (QWidget* input : Parameters->Inputs()) inputs.push_back(input);
    SetRunControls(inputs, {9, 196, 463, 33});
    SetRunButton(SpeedButton1);

    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    FormCreate();
}

void TfrmLineQsys::FormCreate() {
    BindResultLog(Memo1);
    StringGrid1->SetColWidth(0, kSystemGridHeaderColumnWidth);
    const SystemGrid fresh = NewSystemGrid();  // the help page's example
    StringGrid1->SetSizeAndTexts(fresh.columnCount, fresh.rowCount, fresh.cells);
    BuildGrid();
}

void TfrmLineQsys::Button1Click() {
    StartRun([input = LinearInput{GridTexts(), SelectedIndex(Metod), Metod->currentText().toStdString(),
                                  Parameters->Texts()}] {
        RunLinear(input);
    });
}

void TfrmLineQsys::Button2Click() { BuildGrid(); }

void TfrmLineQsys::Button3Click() { Memo1->clear(); }

SystemGrid TfrmLineQsys::GridTexts() const {
    return {StringGrid1->ColCount(), StringGrid1->RowCount(), StringGrid1->AllTexts()};
}

void TfrmLineQsys::BuildGrid() {
    const std::string width = edtWidth->text().toStdString();
    const std::string height = edtHeight->text().toStdString();
    // Counts beyond what the grid shows are refused before anything changes.
    TStringGrid::CheckCount(StrToInt(width), kMaxVariables);
    if (std::int32_t equations = 0; TryStrToInt(height, equations)) TStringGrid::CheckCount(equations, kMaxEquations);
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
