#include "pages/point_page.h"

#include <QBoxLayout>

#include <algorithm>
#include <QComboBox>
#include <QScrollBar>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "pages/page_inputs.h"
#include "pages/page_look.h"
#include "pages/parameter_group.h"
#include "platform/NumberText.h"
#include "runs/Compare.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

using namespace page_look;

namespace {
StringGrid* LabelledStringGrid(QWidget* page, const char* name, int rows) {
    auto* grid = new StringGrid(page);
    grid->setObjectName(name);
    grid->SetRowCount(rows);
    grid->SetFixed(1, 0);
    // Its rows and a scroll bar: the grid is as high as it needs, the output box takes the rest.
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->setFixedHeight(rows * StringGrid::kRowHeight + grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth());
    return grid;
}
}  // namespace

PointPage::PointPage(const PointPageDesign& design)
    : Page(design.className), run_(design.run), example_(design.example), compare_(design.compare) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    headingLabel = Heading(this, "headingLabel", design.heading);
    setWindowTitle(design.heading);  // the caption of this page's message boxes
    page->addWidget(headingLabel);
    QFrame* inputs = BandFrame(this);
    inputs->setObjectName("inputsFrame");
    page->addWidget(inputs);
    auto* pointsBand = new Band(inputs, true);
    // The counts are of nodes and of points: the table's column of "x=", "y=" is not counted.
    pointCountLabel = Label(pointsBand, "pointCountLabel", QStringLiteral("Кількість вузлів"));
    pointCountEdit = Edit(pointsBand, "pointCountEdit", QString::fromStdString(kDefaultGridCount));
    KeepFormerName(pointCountEdit, "Edit2");  // was: Edit2
    setPointsButton = Button(pointsBand, "setPointsButton", QStringLiteral("Встановити"));
    pointsBand->AddRow(pointCountLabel, pointCountEdit, setPointsButton);
    auto* queriesBand = new Band(inputs, false);
    queryCountLabel = Label(queriesBand, "queryCountLabel", QStringLiteral("Кількість точок"));
    queryCountEdit = Edit(queriesBand, "queryCountEdit", QString::fromStdString(kDefaultGridCount));
    KeepFormerName(queryCountEdit, "Edit3");  // was: Edit3
    setQueriesButton = Button(queriesBand, "setQueriesButton", QStringLiteral("Встановити"));
    queriesBand->AddRow(queryCountLabel, queryCountEdit, setQueriesButton);
    bool green = true;
    if (design.methods) {
        auto* methodBand = new Band(inputs, true);
        methodLabel = Label(methodBand, "methodLabel", QStringLiteral("Інтерполяційний многочлен"));
        methodList = ComboBox(methodBand, "methodList", ItemList(*design.methods));
        KeepFormerName(methodList, "Metod");  // was: Metod
        methodBand->AddRow(methodLabel, methodList);
        green = false;
    }
    auto* buttonsBand = new Band(inputs, green);
    if (compare_) {
        compareButton = Button(buttonsBand, "compareButton", QStringLiteral("Порівняти методи"));
        compareButton->setToolTip(QStringLiteral("Усі методи теми на цих самих даних: результат, час і різниця"));
    }
    clearButton = Button(buttonsBand, "clearButton", QStringLiteral("Очистити"));
    runButton = Button(buttonsBand, "runButton", QStringLiteral("Виконати"), true);
    // No method of these pages takes ε, h or a bound; the group holds the page's own field. Its toggle sits
    // in the buttons' band left of "Очистити", the open group stands below the bands.
    Parameters = new ParameterGroup(this, [](ParameterKind, int) -> std::optional<MethodParameter> { return std::nullopt; },
                                    design.methods ? static_cast<int>(design.methods->size()) : 1);
    Parameters->Toggle->setToolTip(QStringLiteral("Похибка даних таблиці, на якій ґрунтується оцінка вірних цифр"));
    dataErrorEdit = Parameters->AddField(
        "dataError", "EditDataError", QString::fromStdString(kDataErrorLabel),
        QStringLiteral("Межа похибки значень y. Якщо не задано — половина одиниці останньої цифри найточнішого y; "
                       "цілі значення вважаються точними"));
    if (compareButton) buttonsBand->AddButtons(Parameters->Toggle, {compareButton, clearButton, runButton});
    else buttonsBand->AddButtons(Parameters->Toggle, {clearButton, runButton});
    page->addWidget(Parameters);
    std::vector<QLabel*> labels{pointCountLabel, queryCountLabel};
    if (methodLabel) labels.push_back(methodLabel);
    for (QLabel* label : Parameters->Labels()) labels.push_back(label);
    AlignLabelColumn(labels);

    pointGrid = LabelledStringGrid(this, "pointGrid", kPointGridRows);
    KeepFormerName(pointGrid, "StringGrid1");  // was: StringGrid1
    queryGrid = LabelledStringGrid(this, "queryGrid", kQueryGridRows);
    KeepFormerName(queryGrid, "StringGrid2");  // was: StringGrid2
    page->addWidget(pointGrid);
    page->addWidget(queryGrid);

    QFrame* output = Frame(this);
    page->addWidget(output, 1);
    outputBox = Memo(output, "outputBox");
    FrameLayout(output)->addWidget(outputBox);
    if (design.wrapLines) outputBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    outputBox->setPlainText(QStringLiteral("outputBox"));

    // While a run computes, the inputs rest and the button band shows its progress and "Зупинити".
    std::vector<QWidget*> runInputs = {pointCountEdit, setPointsButton, queryCountEdit, setQueriesButton, clearButton, runButton,
                                       pointGrid, queryGrid};
    if (methodList) runInputs.push_back(methodList);
    if (compareButton) runInputs.push_back(compareButton);
    for (QWidget* input : Parameters->Inputs()) runInputs.push_back(input);
    SetRunControls(runInputs, buttonsBand);
    SetRunButton(runButton);
    // Reading order: the rows, the buttons' band (the toggle is its leftmost), the open group, the grids, the box.
    std::vector<QWidget*> chain{pointCountEdit, setPointsButton, queryCountEdit, setQueriesButton};
    if (methodList) chain.push_back(methodList);
    const std::vector<QWidget*> group = Parameters->Inputs();  // the toggle, then the group's fields
    chain.push_back(group.front());
    if (compareButton) chain.push_back(compareButton);
    chain.insert(chain.end(), {clearButton, runButton});
    chain.insert(chain.end(), group.begin() + 1, group.end());
    chain.insert(chain.end(), {pointGrid, queryGrid, outputBox});
    SetTabChain(chain);

    // A pasted block wider than a table sets its count (of columns, the header's too); the rows are the
    // table's own.
    const auto growth = [this](StringGrid* grid, QLineEdit* count) {
        grid->SetGrowth([this, grid](int columns, int rows) {
            if (rows > grid->RowCount() || columns > StringGrid::kMaxCount) return false;
            SetupGrid(grid, columns);
            return true;
        });
        // The field says the grid's size whatever set it: "Встановити", a paste, restored inputs (also those
        // saved when the field counted the header column too).
        connect(grid, &StringGrid::sizeChanged, count, [grid, count] { count->setText(QString::number(grid->ColCount() - 1)); });
    };
    growth(pointGrid, pointCountEdit);
    growth(queryGrid, queryCountEdit);

    connect(setPointsButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnSetPointsClicked(); }); });
    connect(setQueriesButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnSetQueriesClicked(); }); });
    connect(clearButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnClearClicked(); }); });
    connect(runButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnRunClicked(); }); });
    if (compareButton)
        connect(compareButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnCompareClicked(); }); });
    FormCreate();
}

void PointPage::FormCreate() {
    BindResultLog(outputBox);
    if (example_) {
        // The worked example fills the grids; the count fields follow their sizes.
        const LabelledGrid points = WorkedPointGrid(*example_);
        const LabelledGrid queries = WorkedQueryGrid(*example_);
        pointGrid->SetSizeAndTexts(points.columnCount, pointGrid->RowCount(), points.cells);
        queryGrid->SetSizeAndTexts(queries.columnCount, queryGrid->RowCount(), queries.cells);
    }
    const int columns = example_ ? 0 : StrToInt(kDefaultGridCount);
    SetupGrid(pointGrid, example_ ? pointGrid->ColCount() : columns);
    SetupGrid(queryGrid, example_ ? queryGrid->ColCount() : columns);
}

void PointPage::SetupCounted(StringGrid* grid, const QLineEdit* count) {
    // The column of "x=", "y=" stands beside the nodes or points counted.
    const std::int32_t counted = StrToInt(count->text().toStdString());
    StringGrid::CheckCount(counted, StringGrid::kMaxCount - 1);
    SetupGrid(grid, std::max(counted, 0) + 1);
}

void PointPage::OnRunClicked() {
    StartRun([run = run_, points = GridTexts(pointGrid), queries = GridTexts(queryGrid),
              method = methodList ? SelectedIndex(methodList) : 0, dataError = dataErrorEdit->text().toStdString()] {
        run(points, queries, method, dataError);
    });
}

void PointPage::OnSetPointsClicked() { SetupCounted(pointGrid, pointCountEdit); }

void PointPage::OnSetQueriesClicked() { SetupCounted(queryGrid, queryCountEdit); }

void PointPage::OnClearClicked() { ClearOutput(); }

void PointPage::OnCompareClicked() {
    StartCompare([compare = compare_, points = GridTexts(pointGrid), queries = GridTexts(queryGrid)] {
        return compare(points, queries);
    });
}

// The point runs take exactly the grids the window can show.
static_assert(kMaxLabelledGridColumns == StringGrid::kMaxCount);

void PointPage::SetupGrid(StringGrid* grid, std::int32_t count) {
    // A count beyond what the grid shows is refused before anything changes.
    StringGrid::CheckCount(count);
    LabelledGrid texts = GridTexts(grid);
    SetupLabelledGrid(texts, count);
    grid->SetSizeAndTexts(texts.columnCount, grid->RowCount(), texts.cells);
}

LabelledGrid PointPage::GridTexts(const StringGrid* grid) {
    LabelledGrid texts;
    texts.columnCount = grid->ColCount();
    texts.cells = grid->AllTexts();
    return texts;
}
