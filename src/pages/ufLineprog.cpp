/*
 * Lays out the linear-programming page and keeps the header rows of its two grids in step with the
 * count in Edit1. UpdateTables reads that count, makes the constraints grid one column wider than
 * it, and then labels the objective grid. The order of those two steps matters, because the
 * objective grid's last label is taken from the new width of the constraints grid. The constructor
 * calls FormCreate at its end, once the widgets it needs exist.
 */
#include "pages/ufLineprog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QScrollBar>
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
// SetCoefficientHeaders tells the two grids apart by these row counts alone, so the two values
// must stay different.
constexpr int kConstraintRows = 4;  // header + three constraints
constexpr int kObjectiveRows = 2;   // header + the coefficients

// The count typed into Edit1, refused beyond what a grid can show.
int ReadCount(const QLineEdit* edit) {
    const int count = StrToInt(edit->text().toStdString());
    TStringGrid::CheckCount(count, TStringGrid::kMaxCount - 1);  // the constraints grid has n + 1 columns
    return count;
}
}  // namespace

// Clears the header row, resizes the grid and then labels it by its row count. A grid with neither
// of the two known row counts is still cleared and resized, but gets no labels.
void SetCoefficientHeaders(TStringGrid* grid, int count, const TStringGrid* constraints) {
    // This runs over the old width, before the resize, so columns that a smaller count cuts off
    // lose their labels too.
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetCell(c, 0, QString());
    grid->SetColCount(count);
    const int last = grid->ColCount() - 1;
    const QString letter = grid->RowCount() == kConstraintRows ? "a" : "C";
    // For an unknown row count the letter above has fallen through to "C"; returning here keeps it
    // from being used.
    if (grid->RowCount() != kConstraintRows && grid->RowCount() != kObjectiveRows) return;
    for (int c = 0; c < last; ++c) grid->SetCell(c, 0, letter + QString::number(c + 1));
    // With six coefficients the constraints grid has seven columns, a1 to a6 and then "b". The
    // objective grid has six: the loop writes C1 to C5, and the last label is 7 - 1, giving C6.
    grid->SetCell(last, 0, grid->RowCount() == kConstraintRows ? QStringLiteral("b")
                                                               : "C" + QString::number(constraints->ColCount() - 1));
}

TfrmLineprog::TfrmLineprog() : TForm("TfrmLineprog") {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    Label5 = Heading(this, "Label5", QStringLiteral("Задачі лінійного програмування"));
    setWindowTitle(Label5->text());  // the caption of this page's message boxes
    page->addWidget(Label5);

    QFrame* inputs = BandFrame(this);
    page->addWidget(inputs);
    auto* countBand = new Band(inputs, true);
    Label1 = BoldLabel(countBand, "Label1", QStringLiteral("Кількість коефіцієнтів"));
    Edit1 = Edit(countBand, "Edit1", QStringLiteral("6"));
    SpeedButton1 = Button(countBand, "SpeedButton1", QStringLiteral("Змінити"));
    countBand->AddRow(Label1, Edit1, SpeedButton1);
    auto* extremumBand = new Band(inputs, false);
    Label2 = BoldLabel(extremumBand, "Label2", QStringLiteral("Екстремум"));
    ComboBox1 = ComboBox(extremumBand, "ComboBox1", {QStringLiteral("Максимум"), QStringLiteral("Мінімум")});
    extremumBand->AddRow(Label2, ComboBox1);
    auto* buttonsBand = new Band(inputs, true);
    SpeedButton3 = Button(buttonsBand, "SpeedButton3", QStringLiteral("Очистити"));
    SpeedButton4 = Button(buttonsBand, "SpeedButton4", QStringLiteral("Знайти"), true);
    buttonsBand->AddButtons(nullptr, {SpeedButton3, SpeedButton4});
    AlignLabelColumn({Label1, Label2});

    const auto fixedGrid = [this](const char* name, int rows) {
        auto* grid = new TStringGrid(this);
        grid->setObjectName(name);
        grid->SetRowCount(rows);
        grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height adds room for the horizontal scroll bar and for the frame at top and bottom,
        // so a scroll bar that appears for a wide table does not cover the last row.
        grid->setFixedHeight(rows * TStringGrid::kRowHeight + grid->horizontalScrollBar()->sizeHint().height() +
                             2 * grid->frameWidth());
        return grid;
    };
    StringGrid1 = fixedGrid("StringGrid1", kConstraintRows);
    StringGrid1->SetColCount(6);
    // One width for each of the six columns set above; the array, the loop bound and that column
    // count have to change together. A count of 6 later adds a seventh column, which gets no width
    // here.
    const int widths[] = {64, 64, 66, 76, 64, 64};
    for (int c = 0; c < 6; ++c) StringGrid1->SetColWidth(c, widths[c]);
    StringGrid1->SetFixed(0, 1);
    StringGrid1->SetEditable(false);
    // On a short window the constraints scroll below their first rows rather than crowding the output.
    StringGrid1->setMinimumHeight(StringGrid1->height() - TStringGrid::kRowHeight);
    // fixedGrid has already fixed the height, so height() is the full height here. The maximum
    // stays at that value, and only the minimum has dropped by one row.
    StringGrid1->setMaximumHeight(StringGrid1->height());
    // Replaces the fixed policy set in fixedGrid, so that the layout may vary the height between
    // the two limits.
    StringGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    page->addWidget(StringGrid1, 1);

    StringGrid2 = fixedGrid("StringGrid2", kObjectiveRows);
    StringGrid2->SetFixed(0, 1);
    StringGrid2->SetEditable(false);
    page->addWidget(StringGrid2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Created without a parent: addTab below places the sheet under PageControl1, which then owns
    // it. The same goes for TabSheet2.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    auto* simplexLayout = new QVBoxLayout(TabSheet1);
    simplexLayout->setContentsMargins(0, 0, 0, 0);
    Memo1 = Memo(TabSheet1, "Memo1");
    simplexLayout->addWidget(Memo1);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    auto* graphicLayout = new QVBoxLayout(TabSheet2);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new QWidget(TabSheet2);
    PaintBox1->setObjectName("PaintBox1");
    graphicLayout->addWidget(PaintBox1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Симплекс-метод"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Графічний метод"));
    // The first tab added becomes the current one, so the second has to be selected explicitly,
    // and only after it has been added.
    PageControl1->setCurrentWidget(TabSheet2);
    page->addWidget(PageControl1, 3);

    SetTabChain({Edit1, SpeedButton1, ComboBox1, SpeedButton3, SpeedButton4, StringGrid1, StringGrid2, PageControl1, Memo1});
    SetRunButton(SpeedButton4);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    FormCreate();
}

void TfrmLineprog::FormCreate() {
    BindResultLog(Memo1);
    // Edit1 starts at 6, so the page opens with seven constraint columns and six objective
    // columns.
    UpdateTables();
}

void TfrmLineprog::Button1Click() { UpdateTables(); }

void TfrmLineprog::UpdateTables() {
    // The count is read before either grid changes, so a bad count leaves both as they were.
    const int n = ReadCount(Edit1);
    // The grid is passed as its own third argument, which goes unread here: a four-row grid ends
    // in "b" whatever the constraints grid's width.
    SetCoefficientHeaders(StringGrid1, n + 1, StringGrid1);
    SetCoefficientHeaders(StringGrid2, ReadCount(Edit1), StringGrid1);
}

void RegisterUfLineprog() {
    RegisterPageClass<TfrmLineprog>("TfrmLineprog");
    RegisterPage(5, "TfrmLineprog");
}
