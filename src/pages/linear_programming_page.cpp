#include "pages/linear_programming_page.h"

#include <QBoxLayout>

#include <algorithm>
#include <QFontDatabase>
#include <QStyledItemDelegate>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "pages/page_inputs.h"
#include "pages/page_look.h"
#include "pages/page_registry.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "widgets/error_handler.h"
#include "widgets/plot_view.h"
#include "widgets/string_grid.h"

using namespace page_look;

namespace {
constexpr int kObjectiveRows = 2;   // header + the coefficients
constexpr int kShownConstraintRows = 5;

// A count typed into a field: at least 1, at most `largest`.
int ReadCount(const QLineEdit* edit, int largest) {
    const int count = StrToInt(edit->text().toStdString());
    if (count < 1) Raise(ErrorKind::CountTooSmall, "1");
    StringGrid::CheckCount(count, largest);
    return count;
}

std::string Text(const StringGrid* grid, int column, int row) { return grid->Cell(column, row).toStdString(); }

// The sign column's cells are chosen from a list (typing "<=" or ">=" works too).
// The sign list answers the keys a student types for a sign: < and ≤ choose ≤, > and ≥ choose ≥, = chooses =
// (the key that opens the cell's editor reaches the list too).
class SignList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString key = event->text();
        int chosen = -1;
        if (key == QStringLiteral("<") || key == QStringLiteral("≤")) chosen = 0;
        else if (key == QStringLiteral(">") || key == QStringLiteral("≥")) chosen = 1;
        else if (key == QStringLiteral("=")) chosen = 2;
        if (chosen < 0) return QComboBox::keyPressEvent(event);
        setCurrentIndex(chosen);
        event->accept();
    }
};

class SignDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* grid = qobject_cast<const StringGrid*>(this->parent());
        if (!grid || grid->Cell(index.column(), 0) != QString::fromUtf8(kSignHeading))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new SignList(parent);
        list->addItems({QStringLiteral("≤"), QStringLiteral("≥"), QStringLiteral("=")});
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            LpSign sign = LpSign::LessEqual;
            ReadLpSign(index.data(Qt::EditRole).toString().toStdString(), sign);
            list->setCurrentText(QString::fromStdString(LpSignText(sign)));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, list->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};
}  // namespace

int SignColumn(int variables) { return variables; }

LinearProgrammingPage::LinearProgrammingPage() : Page("LinearProgrammingPage") {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->setSpacing(kPageSpacing);
    headingLabel = Heading(this, "headingLabel", QStringLiteral("Задачі лінійного програмування"));
    setWindowTitle(headingLabel->text());  // the caption of this page's message boxes
    page->addWidget(headingLabel);

    QFrame* inputs = BandFrame(this);
    page->addWidget(inputs);
    auto* countBand = new Band(inputs, true);
    variableCountLabel = BoldLabel(countBand, "variableCountLabel", QStringLiteral("Кількість змінних"));
    variableCountEdit = Edit(countBand, "variableCountEdit", QStringLiteral("2"));
    KeepFormerName(variableCountEdit, "Edit1");  // was: Edit1
    variableCountEdit->setMinimumWidth(60);
    // The rows' count and "Змінити" stand beside the variables' count: both counts rebuild the tables.
    auto* rowsBox = new QWidget(countBand);
    auto* rowsLayout = new QHBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    constraintCountLabel = BoldLabel(rowsBox, "constraintCountLabel", QStringLiteral("Кількість обмежень"));
    constraintCountEdit = Edit(rowsBox, "constraintCountEdit", QStringLiteral("3"));
    KeepFormerName(constraintCountEdit, "EditRows");  // was: EditRows
    constraintCountEdit->setMinimumWidth(60);
    constraintCountLabel->setBuddy(constraintCountEdit);
    changeSizeButton = Button(rowsBox, "changeSizeButton", QStringLiteral("Змінити"));
    rowsLayout->addWidget(constraintCountLabel);
    rowsLayout->addWidget(constraintCountEdit, 1);
    rowsLayout->addWidget(changeSizeButton);
    countBand->AddRow(variableCountLabel, variableCountEdit, rowsBox);
    countBand->Grid()->setColumnStretch(2, 1);
    auto* extremumBand = new Band(inputs, false);
    extremumLabel = BoldLabel(extremumBand, "extremumLabel", QStringLiteral("Екстремум"));
    extremumList = ComboBox(extremumBand, "extremumList", ItemList(kLineprogExtrema));
    KeepFormerName(extremumList, "ComboBox1");  // was: ComboBox1
    extremumList->setEditable(false);
    extremumBand->AddRow(extremumLabel, extremumList);
    auto* buttonsBand = new Band(inputs, true);
    clearButton = Button(buttonsBand, "clearButton", QStringLiteral("Очистити"));
    runButton = Button(buttonsBand, "runButton", QStringLiteral("Виконати"), true);
    buttonsBand->AddButtons(nullptr, {clearButton, runButton});
    AlignLabelColumn({variableCountLabel, extremumLabel});

    const auto grid = [this](const char* name, int rows) {
        auto* table = new StringGrid(this);
        table->setObjectName(name);
        table->SetRowCount(rows);
        table->SetFixed(0, 1);
        table->setItemDelegate(new SignDelegate(table));
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return table;
    };
    constraintGrid = grid("constraintGrid", 4);
    KeepFormerName(constraintGrid, "StringGrid1");  // was: StringGrid1
    page->addWidget(constraintGrid);
    objectiveGrid = grid("objectiveGrid", kObjectiveRows);
    KeepFormerName(objectiveGrid, "StringGrid2");  // was: StringGrid2
    objectiveGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    objectiveGrid->setFixedHeight(kObjectiveRows * StringGrid::kRowHeight +
                                objectiveGrid->horizontalScrollBar()->sizeHint().height() + 2 * objectiveGrid->frameWidth());
    page->addWidget(objectiveGrid);

    resultTabs = new QTabWidget(this);
    resultTabs->setObjectName("resultTabs");
    simplexTab = new QWidget;
    simplexTab->setObjectName("simplexTab");
    auto* simplexLayout = new QVBoxLayout(simplexTab);
    simplexLayout->setContentsMargins(0, 0, 0, 0);
    outputBox = Memo(simplexTab, "outputBox");
    outputBox->setMinimumHeight(48);
    // The tableaux are columns of characters: they line up only in a fixed-pitch font.
    outputBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    simplexLayout->addWidget(outputBox);
    graphTab = new QWidget;
    graphTab->setObjectName("graphTab");
    auto* graphicLayout = new QVBoxLayout(graphTab);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    Graph = new PlotView(graphTab);
    Graph->setObjectName("graphView");
    Graph->setMinimumSize(120, 48);  // a short window shrinks the picture, not the page
    graphicLayout->addWidget(Graph, 1);
    GraphNote = Label(graphTab, "GraphNote", QString());
    GraphNote->setWordWrap(true);
    // Its least height is a line whatever the width, so a narrow window does not grow the page.
    GraphNote->setMinimumHeight(GraphNote->fontMetrics().lineSpacing());
    GraphNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    graphicLayout->addWidget(GraphNote);
    graphicLayout->addStretch(0);  // a note alone stands at the top
    resultTabs->addTab(simplexTab, QStringLiteral("Симплекс-метод"));
    resultTabs->addTab(graphTab, QStringLiteral("Графічний метод"));
    resultTabs->setCurrentWidget(simplexTab);
    page->addWidget(resultTabs, 3);

    SetTabChain({variableCountEdit, constraintCountEdit, changeSizeButton, extremumList, clearButton, runButton, constraintGrid, objectiveGrid,
                 resultTabs, outputBox});
    SetRunControls({variableCountEdit, constraintCountEdit, changeSizeButton, extremumList, clearButton, runButton, constraintGrid, objectiveGrid},
                   buttonsBand, false);  // the tableaux in the output box are the steps
    SetRunButton(runButton);

    // A pasted block larger than a table sets the counts that take it: in the constraints' table the sign
    // and b stand right of the variables, below the header row; the objective's one row is all it has.
    const auto grow = [this](int variables, int constraints) {
        variables = std::max(variables, objectiveGrid->ColCount());
        constraints = std::max(constraints, constraintGrid->RowCount() - 1);
        if (variables > kMaxLineprogVariables || constraints > kMaxLineprogRows) return false;
        ShowTables(variables, constraints, Tables(false));
        variableCountEdit->setText(QString::number(variables));
        constraintCountEdit->setText(QString::number(constraints));
        return true;
    };
    constraintGrid->SetGrowth([grow](int columns, int rows) { return grow(columns - 2, rows - 1); });
    objectiveGrid->SetGrowth([this, grow](int columns, int rows) {
        return rows <= objectiveGrid->RowCount() && grow(columns, 0);
    });
    connect(changeSizeButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnChangeSizeClicked(); }); });
    connect(clearButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnClearClicked(); }); });
    connect(runButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnRunClicked(); }); });
    FormCreate();
}

void LinearProgrammingPage::FormCreate() {
    BindResultLog(outputBox);
    // A fresh page holds the help page's example, ready for "Виконати".
    const LinearProgrammingInput example = LinearProgrammingExample();
    variableCountEdit->setText(QString::number(example.objective.size()));
    constraintCountEdit->setText(QString::number(example.rows.size()));
    ShowTables(static_cast<int>(example.objective.size()), static_cast<int>(example.rows.size()), example);
    ShowGraph();
}

void LinearProgrammingPage::OnChangeSizeClicked() { UpdateTables(); }

LinearProgrammingInput LinearProgrammingPage::Input() const { return Tables(true); }

LinearProgrammingInput LinearProgrammingPage::Tables(bool refuseUnknownSigns) const {
    LinearProgrammingInput input;
    input.maximize = extremumList->currentIndex() != 1;
    const int variables = objectiveGrid->ColCount();
    for (int c = 0; c < variables; ++c) input.objective.push_back(Text(objectiveGrid, c, 1));
    const int sign = SignColumn(variables);
    for (int r = 1; r < constraintGrid->RowCount(); ++r) {
        LinearProgrammingRowTexts row;
        for (int c = 0; c < sign; ++c) row.coefficients.push_back(Text(constraintGrid, c, r));
        const std::string signText = Text(constraintGrid, sign, r);
        // An unreadable sign is refused, or (rebuilding the tables) left as ≤.
        if (!signText.empty() && !ReadLpSign(signText, row.sign) && refuseUnknownSigns)
            Raise(ErrorKind::LpSignUnknown, std::to_string(r) + " («" + signText + "»)");
        row.rightSide = Text(constraintGrid, sign + 1, r);
        input.rows.push_back(std::move(row));
    }
    return input;
}

void LinearProgrammingPage::UpdateTables() {
    // Both counts are read before either table changes, so a bad count leaves both as they were.
    const int variables = ReadCount(variableCountEdit, kMaxLineprogVariables);
    const int rows = ReadCount(constraintCountEdit, kMaxLineprogRows);
    ShowTables(variables, rows, Tables(false));
}

void LinearProgrammingPage::ShowTables(int variables, int rows, const LinearProgrammingInput& texts) {
    const auto at = [](const std::vector<std::string>& cells, int i) {
        return i < static_cast<int>(cells.size()) ? QString::fromStdString(cells[static_cast<std::size_t>(i)]) : QString();
    };
    std::vector<std::vector<std::string>> constraints(static_cast<std::size_t>(rows + 1),
                                                      std::vector<std::string>(static_cast<std::size_t>(variables + 2)));
    for (int c = 0; c < variables; ++c) constraints[0][static_cast<std::size_t>(c)] = "a" + std::to_string(c + 1);
    constraints[0][static_cast<std::size_t>(SignColumn(variables))] = kSignHeading;
    constraints[0][static_cast<std::size_t>(variables + 1)] = "b";
    for (int r = 1; r <= rows; ++r) {
        auto& line = constraints[static_cast<std::size_t>(r)];
        const LinearProgrammingRowTexts* typed = r - 1 < static_cast<int>(texts.rows.size()) ? &texts.rows[static_cast<std::size_t>(r - 1)] : nullptr;
        for (int c = 0; c < variables; ++c) line[static_cast<std::size_t>(c)] = typed ? at(typed->coefficients, c).toStdString() : "";
        line[static_cast<std::size_t>(variables)] = LpSignText(typed ? typed->sign : LpSign::LessEqual);
        line[static_cast<std::size_t>(variables + 1)] = typed ? typed->rightSide : "";
    }
    std::vector<std::vector<std::string>> objective(kObjectiveRows, std::vector<std::string>(static_cast<std::size_t>(variables)));
    for (int c = 0; c < variables; ++c) {
        objective[0][static_cast<std::size_t>(c)] = "C" + std::to_string(c + 1);
        objective[1][static_cast<std::size_t>(c)] = at(texts.objective, c).toStdString();
    }
    // Cells beyond the new size are dropped, not kept hidden: the sign column moves with the count.
    constraintGrid->SetSizeAndTexts(variables + 2, rows + 1, constraints);
    // Every row shows up to five constraints, more scroll, so the output keeps its room; a short window
    // shows two of them at least.
    const int frame = constraintGrid->horizontalScrollBar()->sizeHint().height() + 2 * constraintGrid->frameWidth();
    constraintGrid->setMaximumHeight(std::min(rows + 1, kShownConstraintRows + 1) * StringGrid::kRowHeight + frame);
    constraintGrid->setMinimumHeight(std::min(rows + 1, 3) * StringGrid::kRowHeight + frame);
    objectiveGrid->SetSizeAndTexts(variables, kObjectiveRows, objective);
}

void LinearProgrammingPage::OnRunClicked() {
    const LinearProgrammingInput input = Input();
    // While every cell is blank there is nothing to solve, and nothing on the page changes.
    if (!ReadLinearProgramming(input)) return;
    solved_ = input;
    StartRun([input] { RunLinearProgramming(input); });
}

void LinearProgrammingPage::RunEnded() {
    resultTabs->setCurrentWidget(simplexTab);
    ShowGraph();
}

void LinearProgrammingPage::ShowGraph() {
    // Without a picture the tab says why in words, with no empty axes above them.
    if (!solved_) {
        Graph->Clear();
        Graph->hide();
        GraphNote->show();
        GraphNote->setText(QStringLiteral("Натисніть «Виконати»: для задачі з двома змінними тут з'явиться "
                                          "многокутник допустимих розв'язків з вершинами і лінією рівня."));
        return;
    }
    const std::optional<LinearProgrammingPicture> picture = LinearProgrammingGraph(*solved_);
    if (!picture) {
        Graph->Clear();
        Graph->hide();
        GraphNote->show();
        GraphNote->setText(QString::fromStdString(kLineprogNeedsTwoVariables));
        return;
    }
    Graph->show();
    ShowLineprogPicture(*Graph, *picture);
    GraphNote->clear();  // the picture's own notes and labels say it all
    GraphNote->hide();
}

void LinearProgrammingPage::OnClearClicked() {
    // The data cells empty (the signs back to ≤), the output and the picture go; the counts stay.
    ShowTables(objectiveGrid->ColCount(), constraintGrid->RowCount() - 1, {});
    solved_.reset();
    ClearOutput();
    ShowGraph();
}

void RegisterLinearProgrammingPage() {
    RegisterPageClass<LinearProgrammingPage>("LinearProgrammingPage", "TfrmLineprog");  // was: TfrmLineprog
    RegisterPage(5, "LinearProgrammingPage");
}
