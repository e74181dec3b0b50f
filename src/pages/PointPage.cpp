#include "pages/PointPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "pages/PageLook.h"
#include "pages/StringGrid.h"
#include "platform/NumberText.h"
#include "shell/ErrorHandler.h"

using namespace page_look;

namespace {
constexpr int kBandTop = 64;
constexpr int kBandHeight = 33;
constexpr int kLabelLeft = 24;
constexpr int kFieldLeft = 264;
constexpr int kPageWidth = 482;
constexpr int kPointGridHeight = 70;  // two rows and room for a scroll bar
constexpr int kQueryGridHeight = 46;  // one row and room for a scroll bar
constexpr int kMemoHeight = 241;

int BandTop(int band) { return kBandTop + kBandHeight * band; }

TStringGrid* LabelledStringGrid(QWidget* page, const char* name, int rows, QRect bounds) {
    auto* grid = new TStringGrid(page);
    grid->setObjectName(name);
    grid->setGeometry(bounds);
    grid->SetRowCount(rows);
    grid->SetFixed(1, 0);
    return grid;
}
}  // namespace

PointPage::PointPage(const PointPageDesign& design)
    : TForm(design.className, {kPageWidth, 0}), run_(design.run), example_(design.example) {
    const int bands = design.methods ? 4 : 3;  // the two counts, the list, the buttons
    const int inputBottom = BandTop(bands) + 5;
    const int pointsTop = inputBottom + 15;
    const int queriesTop = pointsTop + kPointGridHeight + 8;
    const int memoTop = queriesTop + kQueryGridHeight + 14;
    resize(kPageWidth, memoTop + kMemoHeight + 24);

    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Frame(this, {8, 56, 465, inputBottom - 56})->setObjectName("Shape4");
    for (int band = 0; band < bands; ++band) {
        // Shape5 … Shape8 with the list; the differentiation page has no Shape5.
        const int shape = 8 - (bands - 1) + band;
        Stripe(this, {9, BandTop(band), 463, kBandHeight}, band % 2 == 0)
            ->setObjectName(QStringLiteral("Shape%1").arg(shape));
    }
    Frame(this, {16, memoTop - 8, 441, kMemoHeight + 16});

    Label5 = Heading(this, "Label5", design.heading, {16, 16, 441, 24});
    setWindowTitle(design.heading);  // the caption of this page's message boxes
    Label2 = Label(this, "Label2", QStringLiteral("Кількість елементів у многочлені"), {kLabelLeft, BandTop(0) + 9, 0, 0});
    Edit2 = Edit(this, "Edit2", QString::fromStdString(kDefaultGridCount), {kFieldLeft, BandTop(0) + 7, 81, 19});
    SpeedButton5 = FlatButton(this, "SpeedButton5", QStringLiteral("Встановити"), {352, BandTop(0) + 1, 105, 31});
    Label3 = Label(this, "Label3", QStringLiteral("Кількість змінних для підрахунку"), {kLabelLeft, BandTop(1) + 9, 0, 0});
    Edit3 = Edit(this, "Edit3", QString::fromStdString(kDefaultGridCount), {kFieldLeft, BandTop(1) + 7, 81, 19});
    SpeedButton4 = FlatButton(this, "SpeedButton4", QStringLiteral("Встановити"), {352, BandTop(1) + 1, 105, 31});
    if (design.methods) {
        Label1 = Label(this, "Label1", QStringLiteral("Інтерполяційний многочлен"), {kLabelLeft, BandTop(2) + 9, 0, 0});
        Metod = ComboBox(this, "Metod", ItemList(*design.methods), {kFieldLeft, BandTop(2) + 6, 193, 21});
    }
    const int buttonsTop = BandTop(bands - 1) + 1;
    SpeedButton3 = FlatButton(this, "SpeedButton3", QStringLiteral("Очистити"), {233, buttonsTop, 112, 31});
    SpeedButton1 = FlatButton(this, "SpeedButton1", QStringLiteral("Виконати"), {345, buttonsTop, 112, 31});

    StringGrid1 = LabelledStringGrid(this, "StringGrid1", kPointGridRows, {16, pointsTop, 441, kPointGridHeight});
    StringGrid2 = LabelledStringGrid(this, "StringGrid2", kQueryGridRows, {16, queriesTop, 441, kQueryGridHeight});

    Memo1 = Memo(this, "Memo1", {24, memoTop, 425, kMemoHeight});
    if (design.wrapLines) Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    // While a run computes, the inputs rest and the button band shows its progress and "Зупинити".
    std::vector<QWidget*> inputs = {Edit2, SpeedButton5, Edit3, SpeedButton4, SpeedButton3, SpeedButton1,
                                    StringGrid1, StringGrid2};
    if (Metod) inputs.push_back(Metod);
    SetRunControls(inputs, {9, BandTop(bands - 1), 463, kBandHeight});
    SetRunButton(SpeedButton1);

    connect(SpeedButton5, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Guarded([this] { Button4Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    FormCreate();
}

void PointPage::FormCreate() {
    BindResultLog(Memo1);
    if (example_) {
        // The worked example fills the grids; the count fields say their sizes.
        const LabelledGrid points = WorkedPointGrid(*example_);
        const LabelledGrid queries = WorkedQueryGrid(*example_);
        Edit2->setText(QString::number(points.columnCount));
        Edit3->setText(QString::number(queries.columnCount));
        StringGrid1->SetSizeAndTexts(points.columnCount, StringGrid1->RowCount(), points.cells);
        StringGrid2->SetSizeAndTexts(queries.columnCount, StringGrid2->RowCount(), queries.cells);
    }
    SetupGrid(StringGrid1, StrToInt(Edit2->text().toStdString()));
    SetupGrid(StringGrid2, StrToInt(Edit3->text().toStdString()));
}

void PointPage::Button1Click() {
    StartRun([run = run_, points = GridTexts(StringGrid1), queries = GridTexts(StringGrid2),
              method = Metod ? SelectedIndex(Metod) : 0] { run(points, queries, method); });
}

void PointPage::Button2Click() { SetupGrid(StringGrid1, StrToInt(Edit2->text().toStdString())); }

void PointPage::Button3Click() { SetupGrid(StringGrid2, StrToInt(Edit3->text().toStdString())); }

void PointPage::Button4Click() { Memo1->clear(); }

// The point runs take exactly the grids the window can show.
static_assert(kMaxLabelledGridColumns == TStringGrid::kMaxCount);

void PointPage::SetupGrid(TStringGrid* grid, std::int32_t count) {
    // A count beyond what the grid shows is refused before anything changes.
    TStringGrid::CheckCount(count);
    LabelledGrid texts = GridTexts(grid);
    SetupLabelledGrid(texts, count);
    grid->SetSizeAndTexts(texts.columnCount, grid->RowCount(), texts.cells);
}

LabelledGrid PointPage::GridTexts(const TStringGrid* grid) {
    LabelledGrid texts;
    texts.columnCount = grid->ColCount();
    texts.cells = grid->AllTexts();
    return texts;
}
