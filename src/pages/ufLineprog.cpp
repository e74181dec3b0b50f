#include "pages/ufLineprog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "pages/PageLook.h"
#include "pages/StringGrid.h"
#include "platform/NumberText.h"
#include "shell/ErrorHandler.h"
#include "shell/ufTools.h"

using namespace page_look;

namespace {
constexpr int kConstraintRows = 4;  // header + three constraints
constexpr int kObjectiveRows = 2;   // header + the coefficients

// The count typed into Edit1, refused beyond what a grid can show.
int ReadCount(const QLineEdit* edit) {
    const int count = StrToInt(edit->text().toStdString());
    TStringGrid::CheckCount(count, TStringGrid::kMaxCount - 1);  // the constraints grid has n + 1 columns
    return count;
}
}  // namespace

void SetCoefficientHeaders(TStringGrid* grid, int count, const TStringGrid* constraints) {
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, 0, QString());
    grid->SetColCount(count);
    const int last = grid->ColCount() - 1;
    const QString letter = grid->RowCount() == kConstraintRows ? "a" : "C";
    if (grid->RowCount() != kConstraintRows && grid->RowCount() != kObjectiveRows) return;
    for (int c = 0; c < last; ++c) grid->SetCell(c, 0, letter + QString::number(c + 1));
    grid->SetCell(last, 0, grid->RowCount() == kConstraintRows ? QStringLiteral("b")
                                                               : "C" + QString::number(constraints->ColCount() - 1));
}

TfrmLineprog::TfrmLineprog() : TForm("TfrmLineprog", {486, 701}) {
    Frame(this, {8, 56, 465, 145});
    for (int i = 0; i < 4; ++i) Stripe(this, {9, 64 + 33 * i, 463, 33}, i % 2 == 0);
    Frame(this, {16, 408, 441, 257});

    Label5 = Heading(this, "Label5", QStringLiteral("Задачі лінійного програмування"), {16, 16, 441, 24});
    setWindowTitle(Label5->text());  // the caption of this page's message boxes
    Label1 = BoldLabel(this, "Label1", QStringLiteral("Кількість коефіцієнтів"), {65, 75, 156, 16});
    Edit1 = Edit(this, "Edit1", QStringLiteral("6"), {248, 72, 177, 19});
    SpeedButton1 = FlatButton(this, "SpeedButton1", QStringLiteral("Змінити"), {248, 96, 193, 33});
    Label2 = BoldLabel(this, "Label2", QStringLiteral("Екстремум"), {65, 140, 84, 16});
    ComboBox1 = ComboBox(this, "ComboBox1", {QStringLiteral("Максимум"), QStringLiteral("Мінімум")}, {248, 136, 177, 21});
    SpeedButton3 = FlatButton(this, "SpeedButton3", QStringLiteral("Очистити"), {248, 160, 89, 33});
    SpeedButton4 = FlatButton(this, "SpeedButton4", QStringLiteral("Знайти"), {336, 160, 105, 33});

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(16, 216, 441, 113);
    StringGrid1->SetRowCount(kConstraintRows);
    StringGrid1->SetColCount(6);
    const int widths[] = {64, 64, 66, 76, 64, 64};
    for (int c = 0; c < 6; ++c) StringGrid1->SetColWidth(c, widths[c]);
    StringGrid1->SetFixed(0, 1);
    StringGrid1->SetEditable(false);

    StringGrid2 = new TStringGrid(this);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->setGeometry(16, 336, 441, 65);
    StringGrid2->SetRowCount(kObjectiveRows);
    StringGrid2->SetFixed(0, 1);
    StringGrid2->SetEditable(false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(24, 416, 425, 241);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    Memo1 = Memo(TabSheet1, "Memo1", {0, 0, 419, 212});
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    PaintBox1 = new QWidget(TabSheet2);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setGeometry(0, 0, 419, 212);
    PageControl1->addTab(TabSheet1, QStringLiteral("Симплекс-метод"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Графічний метод"));
    PageControl1->setCurrentWidget(TabSheet2);

    SetTabChain({Edit1, SpeedButton1, ComboBox1, SpeedButton3, SpeedButton4, StringGrid1, StringGrid2, PageControl1, Memo1});
    SetRunButton(SpeedButton4);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    FormCreate();
}

void TfrmLineprog::FormCreate() {
    BindResultLog(Memo1);
    UpdateTables();
}

void TfrmLineprog::Button1Click() { UpdateTables(); }

void TfrmLineprog::UpdateTables() {
    // The count is read before either grid changes, so a bad count leaves both as they were.
    const int n = ReadCount(Edit1);
    SetCoefficientHeaders(StringGrid1, n + 1, StringGrid1);
    SetCoefficientHeaders(StringGrid2, ReadCount(Edit1), StringGrid1);
}

void RegisterUfLineprog() {
    RegisterPageClass<TfrmLineprog>("TfrmLineprog");
    RegisterPage(5, "TfrmLineprog");
}
