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
    Label5 = Heading(this, "Label5", QStringLiteral("Задачі лінійного програмування"));
    setWindowTitle(Label5->text());  // the caption of this page's message boxes
    page->addWidget(Label5);

    QFrame* inputs = BandFrame(this);
    page->addWidget(inputs);
    auto* countBand = new Band(inputs, true);
    Label1 = BoldLabel(countBand, "Label1", QStringLiteral("Кількість коефіцієнтів"));
    Edit1 = Edit(countBand, "Edit1", QStringLiteral("2"));
    Edit1->setMinimumWidth(60);
    // The rows' count and "Змінити" stand beside the variables' count: both counts rebuild the tables.
    auto* rowsBox = new QWidget(countBand);
    auto* rowsLayout = new QHBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    LabelRows = BoldLabel(rowsBox, "LabelRows", QStringLiteral("обмежень"));
    EditRows = Edit(rowsBox, "EditRows", QStringLiteral("3"));
    EditRows->setMinimumWidth(60);
    LabelRows->setBuddy(EditRows);
    changeSizeButton = Button(rowsBox, "changeSizeButton", QStringLiteral("Змінити"));
    rowsLayout->addWidget(LabelRows);
    rowsLayout->addWidget(EditRows, 1);
    rowsLayout->addWidget(changeSizeButton);
    countBand->AddRow(Label1, Edit1, rowsBox);
    countBand->Grid()->setColumnStretch(2, 1);
    auto* extremumBand = new Band(inputs, false);
    Label2 = BoldLabel(extremumBand, "Label2", QStringLiteral("Екстремум"));
    ComboBox1 = ComboBox(extremumBand, "ComboBox1", ItemList(kLineprogExtrema));
    ComboBox1->setEditable(false);
    extremumBand->AddRow(Label2, ComboBox1);
    auto* buttonsBand = new Band(inputs, true);
    clearButton = Button(buttonsBand, "clearButton", QStringLiteral("Очистити"));
    runButton = Button(buttonsBand, "runButton", QStringLiteral("Знайти"), true);
    buttonsBand->AddButtons(nullptr, {clearButton, runButton});
    AlignLabelColumn({Label1, Label2});

    const auto grid = [this](const char* name, int rows) {
        auto* table = new StringGrid(this);
        table->setObjectName(name);
        table->SetRowCount(rows);
        table->SetFixed(0, 1);
        table->setItemDelegate(new SignDelegate(table));
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return table;
    };
    StringGrid1 = grid("StringGrid1", 4);
    page->addWidget(StringGrid1);
    StringGrid2 = grid("StringGrid2", kObjectiveRows);
    StringGrid2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    StringGrid2->setFixedHeight(kObjectiveRows * StringGrid::kRowHeight +
                                StringGrid2->horizontalScrollBar()->sizeHint().height() + 2 * StringGrid2->frameWidth());
    page->addWidget(StringGrid2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    auto* simplexLayout = new QVBoxLayout(TabSheet1);
    simplexLayout->setContentsMargins(0, 0, 0, 0);
    outputBox = Memo(TabSheet1, "outputBox");
    outputBox->setMinimumHeight(48);
    // The tableaux are columns of characters: they line up only in a fixed-pitch font.
    outputBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    simplexLayout->addWidget(outputBox);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    auto* graphicLayout = new QVBoxLayout(TabSheet2);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    Graph = new PlotView(TabSheet2);
    Graph->setObjectName("PaintBox1");
    Graph->setMinimumSize(120, 48);  // a short window shrinks the picture, not the page
    graphicLayout->addWidget(Graph, 1);
    GraphNote = Label(TabSheet2, "GraphNote", QString());
    GraphNote->setWordWrap(true);
    // Its least height is a line whatever the width, so a narrow window does not grow the page.
    GraphNote->setMinimumHeight(GraphNote->fontMetrics().lineSpacing());
    GraphNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    graphicLayout->addWidget(GraphNote);
    PageControl1->addTab(TabSheet1, QStringLiteral("Симплекс-метод"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Графічний метод"));
    PageControl1->setCurrentWidget(TabSheet1);
    page->addWidget(PageControl1, 3);

    SetTabChain({Edit1, EditRows, changeSizeButton, ComboBox1, clearButton, runButton, StringGrid1, StringGrid2,
                 PageControl1, outputBox});
    SetRunControls({Edit1, EditRows, changeSizeButton, ComboBox1, clearButton, runButton, StringGrid1, StringGrid2},
                   buttonsBand, false);  // the tableaux in the output box are the steps
    SetRunButton(runButton);

    connect(changeSizeButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnChangeSizeClicked(); }); });
    connect(clearButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnClearClicked(); }); });
    connect(runButton, &QPushButton::clicked, this, [this] { Guarded([this] { OnRunClicked(); }); });
    FormCreate();
}

void LinearProgrammingPage::FormCreate() {
    BindResultLog(outputBox);
    // A fresh page holds the help page's example, ready for "Знайти".
    const LineprogInput example = LineprogExample();
    Edit1->setText(QString::number(example.objective.size()));
    EditRows->setText(QString::number(example.rows.size()));
    ShowTables(static_cast<int>(example.objective.size()), static_cast<int>(example.rows.size()), example);
    ShowGraph();
}

void LinearProgrammingPage::OnChangeSizeClicked() { UpdateTables(); }

LineprogInput LinearProgrammingPage::Input() const { return Tables(true); }

LineprogInput LinearProgrammingPage::Tables(bool refuseUnknownSigns) const {
    LineprogInput input;
    input.maximize = ComboBox1->currentIndex() != 1;
    const int variables = StringGrid2->ColCount();
    for (int c = 0; c < variables; ++c) input.objective.push_back(Text(StringGrid2, c, 1));
    const int sign = SignColumn(variables);
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        LineprogRowTexts row;
        for (int c = 0; c < sign; ++c) row.coefficients.push_back(Text(StringGrid1, c, r));
        const std::string signText = Text(StringGrid1, sign, r);
        // An unreadable sign is refused, or (rebuilding the tables) left as ≤.
        if (!signText.empty() && !ReadLpSign(signText, row.sign) && refuseUnknownSigns)
            Raise(ErrorKind::LpSignUnknown, std::to_string(r) + " («" + signText + "»)");
        row.rightSide = Text(StringGrid1, sign + 1, r);
        input.rows.push_back(std::move(row));
    }
    return input;
}

void LinearProgrammingPage::UpdateTables() {
    // Both counts are read before either table changes, so a bad count leaves both as they were.
    const int variables = ReadCount(Edit1, kMaxLineprogVariables);
    const int rows = ReadCount(EditRows, kMaxLineprogRows);
    ShowTables(variables, rows, Tables(false));
}

void LinearProgrammingPage::ShowTables(int variables, int rows, const LineprogInput& texts) {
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
        const LineprogRowTexts* typed = r - 1 < static_cast<int>(texts.rows.size()) ? &texts.rows[static_cast<std::size_t>(r - 1)] : nullptr;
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
    StringGrid1->SetSizeAndTexts(variables + 2, rows + 1, constraints);
    // Every row shows up to five constraints, more scroll, so the output keeps its room; a short window
    // shows two of them at least.
    const int frame = StringGrid1->horizontalScrollBar()->sizeHint().height() + 2 * StringGrid1->frameWidth();
    StringGrid1->setMaximumHeight(std::min(rows + 1, kShownConstraintRows + 1) * StringGrid::kRowHeight + frame);
    StringGrid1->setMinimumHeight(std::min(rows + 1, 3) * StringGrid::kRowHeight + frame);
    StringGrid2->SetSizeAndTexts(variables, kObjectiveRows, objective);
}

void LinearProgrammingPage::OnRunClicked() {
    const LineprogInput input = Input();
    // While every cell is blank there is nothing to solve, and nothing on the page changes.
    if (!ReadLineprog(input)) return;
    solved_ = input;
    StartRun([input] { RunLineprog(input); });
}

void LinearProgrammingPage::RunEnded() {
    PageControl1->setCurrentWidget(TabSheet1);
    ShowGraph();
}

void LinearProgrammingPage::ShowGraph() {
    if (!solved_) {
        Graph->Clear();
        GraphNote->show();
        GraphNote->setText(QStringLiteral("Натисніть «Знайти»: для задачі з двома змінними тут з'явиться "
                                          "многокутник допустимих розв'язків з вершинами і лінією рівня."));
        return;
    }
    const std::optional<LineprogPicture> picture = LineprogGraph(*solved_);
    if (!picture) {
        Graph->Clear();
        GraphNote->show();
        GraphNote->setText(QString::fromStdString(kLineprogNeedsTwoVariables));
        return;
    }
    ShowLineprogPicture(*Graph, *picture);
    GraphNote->clear();  // the picture's own notes and labels say it all
    GraphNote->hide();
}

void LinearProgrammingPage::OnClearClicked() {
    // The data cells empty (the signs back to ≤), the output and the picture go; the counts stay.
    ShowTables(StringGrid2->ColCount(), StringGrid1->RowCount() - 1, {});
    solved_.reset();
    ClearOutput();
    ShowGraph();
}

void RegisterLinearProgrammingPage() {
    RegisterPageClass<LinearProgrammingPage>("LinearProgrammingPage", "TfrmLineprog");  // was: TfrmLineprog
    RegisterPage(5, "LinearProgrammingPage");
}
