/*
 * Runs a numeric topic on two tables the student fills in, one of points and one of queries, and
 * shows the result in the output box. The constructor lays out the count fields, an optional
 * method list, the buttons, the parameter group and the grids, then FormCreate gives the grids
 * their first size and contents. A count field acts on its grid only through SetupGrid. A run or a
 * comparison gets copies of the grids' texts, so it does not read the widgets while it computes.
 */
#include "pages/PointPage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QScrollBar>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "pages/PageLook.h"
#include "pages/ParameterGroup.h"
#include "pages/StringGrid.h"
#include "runs/Compare.h"
#include "platform/NumberText.h"
#include "shell/ErrorHandler.h"

using namespace page_look;

namespace {
TStringGrid* LabelledStringGrid(QWidget* page, const char* name, int rows) {
    auto* grid = new TStringGrid(page);
    grid->setObjectName(name);
    grid->SetRowCount(rows);
    grid->SetFixed(1, 0);
    // Its rows and a scroll bar: the grid is as high as it needs, the output box takes the rest.
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The scroll bar's size hint is used because the bar has no laid-out height yet. Without its
    // share, a bar that appears for many columns would cover the last row.
    grid->setFixedHeight(rows * TStringGrid::kRowHeight + grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth());
    return grid;
}
}  // namespace

PointPage::PointPage(const PointPageDesign& design)
    : TForm(design.className), run_(design.run), example_(design.example), compare_(design.compare) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    // The background is filled from the palette's Window colour, which is why that role is made
    // white below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Label5 = Heading(this, "Label5", design.heading);
    setWindowTitle(design.heading);  // the caption of this page's message boxes
    page->addWidget(Label5);
    QFrame* inputs = BandFrame(this);
    inputs->setObjectName("Shape4");
    page->addWidget(inputs);
    auto* pointsBand = new Band(inputs, true);
    Label2 = Label(pointsBand, "Label2", QStringLiteral("Кількість елементів у многочлені"));
    Edit2 = Edit(pointsBand, "Edit2", QString::fromStdString(kDefaultGridCount));
    SpeedButton5 = Button(pointsBand, "SpeedButton5", QStringLiteral("Встановити"));
    pointsBand->AddRow(Label2, Edit2, SpeedButton5);
    auto* queriesBand = new Band(inputs, false);
    Label3 = Label(queriesBand, "Label3", QStringLiteral("Кількість змінних для підрахунку"));
    Edit3 = Edit(queriesBand, "Edit3", QString::fromStdString(kDefaultGridCount));
    SpeedButton4 = Button(queriesBand, "SpeedButton4", QStringLiteral("Встановити"));
    queriesBand->AddRow(Label3, Edit3, SpeedButton4);
    // The bands alternate in colour. With a method band, which is green, the buttons' band turns
    // white; without one it follows the white queries band and is green itself.
    bool green = true;
    if (design.methods) {
        auto* methodBand = new Band(inputs, true);
        Label1 = Label(methodBand, "Label1", QStringLiteral("Інтерполяційний многочлен"));
        Metod = ComboBox(methodBand, "Metod", ItemList(*design.methods));
        methodBand->AddRow(Label1, Metod);
        green = false;
    }
    auto* buttonsBand = new Band(inputs, green);
    // The button exists only when the design supplies a comparison; the later tests of
    // CompareButton depend on this.
    if (compare_) {
        CompareButton = Button(buttonsBand, "CompareButton", QStringLiteral("Порівняти методи"));
        CompareButton->setToolTip(QStringLiteral("Усі методи теми на цих самих даних: результат, час і різниця"));
    }
    SpeedButton3 = Button(buttonsBand, "SpeedButton3", QStringLiteral("Очистити"));
    SpeedButton1 = Button(buttonsBand, "SpeedButton1", QStringLiteral("Виконати"), true);
    // No method of these pages takes ε, h or a bound; the group holds the page's own field. Its toggle sits
    // in the buttons' band left of "Очистити", the open group stands below the bands.
    Parameters = new ParameterGroup(this, [](ParameterKind, int) -> std::optional<MethodParameter> { return std::nullopt; },
                                    design.methods ? static_cast<int>(design.methods->size()) : 1);
    Parameters->Toggle->setToolTip(QStringLiteral("Похибка даних таблиці, на якій ґрунтується оцінка вірних цифр"));
    EditDataError = Parameters->AddField(
        "DataError", QString::fromStdString(kDataErrorLabel),
        QStringLiteral("Межа похибки значень y. Якщо не задано — половина одиниці останньої цифри найточнішого y; "
                       "цілі значення вважаються точними"));
    if (CompareButton) buttonsBand->AddButtons(Parameters->Toggle, {CompareButton, SpeedButton3, SpeedButton1});
    else buttonsBand->AddButtons(Parameters->Toggle, {SpeedButton3, SpeedButton1});
    page->addWidget(Parameters);
    // The list is taken once, so this comes after the optional method row and after AddField; a
    // label added later would not be lined up with the others.
    std::vector<QLabel*> labels{Label2, Label3};
    if (Label1) labels.push_back(Label1);
    for (QLabel* label : Parameters->Labels()) labels.push_back(label);
    AlignLabelColumn(labels);

    StringGrid1 = LabelledStringGrid(this, "StringGrid1", kPointGridRows);
    StringGrid2 = LabelledStringGrid(this, "StringGrid2", kQueryGridRows);
    page->addWidget(StringGrid1);
    page->addWidget(StringGrid2);

    QFrame* output = Frame(this);
    // The stretch of 1 gives the output box the height left over, as the grids above it have a
    // fixed height.
    page->addWidget(output, 1);
    Memo1 = Memo(output, "Memo1");
    FrameLayout(output)->addWidget(Memo1);
    // Overrides the NoWrap that Memo sets, for topics whose output is running text.
    if (design.wrapLines) Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    // While a run computes, the inputs rest and the button band shows its progress and "Зупинити".
    std::vector<QWidget*> runInputs = {Edit2, SpeedButton5, Edit3, SpeedButton4, SpeedButton3, SpeedButton1,
                                       StringGrid1, StringGrid2};
    // Metod and CompareButton are null on pages without them, so they are added only when present.
    // Memo1 is left out on purpose: the output can still be scrolled during a run.
    if (Metod) runInputs.push_back(Metod);
    if (CompareButton) runInputs.push_back(CompareButton);
    for (QWidget* input : Parameters->Inputs()) runInputs.push_back(input);
    SetRunControls(runInputs, buttonsBand);
    SetRunButton(SpeedButton1);
    // Reading order: the rows, the buttons' band (the toggle is its leftmost), the open group, the grids, the box.
    std::vector<QWidget*> chain{Edit2, SpeedButton5, Edit3, SpeedButton4};
    if (Metod) chain.push_back(Metod);
    // Kept in a variable because begin() and end() below must come from the same vector; two calls
    // of Inputs() would return two separate ones.
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    chain.push_back(group.front());
    if (CompareButton) chain.push_back(CompareButton);
    chain.insert(chain.end(), {SpeedButton3, SpeedButton1});
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.insert(chain.end(), {StringGrid1, StringGrid2, Memo1});
    SetTabChain(chain);

    // The handlers' numbers do not follow the buttons': SpeedButton5 sizes the points,
    // SpeedButton4 the queries, SpeedButton3 clears and SpeedButton1 runs. Each handler goes
    // through Guarded because an exception, such as one for a bad count, must not escape a slot
    // into Qt's event loop.
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Guarded([this] { Button4Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    if (CompareButton)
        connect(CompareButton, &QPushButton::clicked, this, [this] { Guarded([this] { CompareClick(); }); });
    // Comes last, since it uses the memo, the count fields and both grids.
    FormCreate();
}

void PointPage::FormCreate() {
    BindResultLog(Memo1);
    if (example_) {
        // The worked example fills the grids; the count fields say their sizes.
        const LabelledGrid points = WorkedPointGrid(*example_);
        const LabelledGrid queries = WorkedQueryGrid(*example_);
        // The fields must match the example before SetupGrid reads them below: an example of 6
        // columns writes 6 here and is set up with 6. With the old count left in the field, the
        // grid would be resized away from the example.
        Edit2->setText(QString::number(points.columnCount));
        Edit3->setText(QString::number(queries.columnCount));
        StringGrid1->SetSizeAndTexts(points.columnCount, StringGrid1->RowCount(), points.cells);
        StringGrid2->SetSizeAndTexts(queries.columnCount, StringGrid2->RowCount(), queries.cells);
    }
    // Reached with or without an example; without one, the fields still hold the default count.
    SetupGrid(StringGrid1, StrToInt(Edit2->text().toStdString()));
    SetupGrid(StringGrid2, StrToInt(Edit3->text().toStdString()));
}

// Everything is read here, before the run starts, and `run_` is copied so that the lambda does not
// need the page. The method is 0 on a page without a list and −1 when the typed text is no item;
// both go to the run as they are. The data error is passed as text and may be empty.
void PointPage::Button1Click() {
    StartRun([run = run_, points = GridTexts(StringGrid1), queries = GridTexts(StringGrid2),
              method = Metod ? SelectedIndex(Metod) : 0, dataError = EditDataError->text().toStdString()] {
        run(points, queries, method, dataError);
    });
}

// Typing a count changes nothing until this button is pressed. A run takes its column count from
// the grid, so a number typed in Edit2 but not applied has no effect on it.
void PointPage::Button2Click() { SetupGrid(StringGrid1, StrToInt(Edit2->text().toStdString())); }

void PointPage::Button3Click() { SetupGrid(StringGrid2, StrToInt(Edit3->text().toStdString())); }

void PointPage::Button4Click() { ClearOutput(); }

// Takes neither the chosen method nor the data error, only the two grids, copied in the same way
// as for a run.
void PointPage::CompareClick() {
    StartCompare([compare = compare_, points = GridTexts(StringGrid1), queries = GridTexts(StringGrid2)] {
        return compare(points, queries);
    });
}

// The point runs take exactly the grids the window can show.
static_assert(kMaxLabelledGridColumns == TStringGrid::kMaxCount);

void PointPage::SetupGrid(TStringGrid* grid, std::int32_t count) {
    // A count beyond what the grid shows is refused before anything changes.
    TStringGrid::CheckCount(count);
    // The new layout is worked out on a copy and written back in one call at the end, so an
    // exception on the way leaves the grid as it was.
    LabelledGrid texts = GridTexts(grid);
    SetupLabelledGrid(texts, count);
    grid->SetSizeAndTexts(texts.columnCount, grid->RowCount(), texts.cells);
}

// The number of rows is not carried along; callers that write the texts back take it from the
// grid, where it was fixed at creation.
LabelledGrid PointPage::GridTexts(const TStringGrid* grid) {
    LabelledGrid texts;
    texts.columnCount = grid->ColCount();
    texts.cells = grid->AllTexts();
    return texts;
}
