/*
 * Shows a run's step tables and its checked conditions in two widgets. The tables pass from
 * StepsView to a model that holds just a pointer, then through a sorting proxy to two views: the
 * table itself and a copy of its first column laid over the left edge. Because the model points
 * into tables_, replacing the tables must be followed by ShowTable. The overlay has to be placed
 * again when widths, viewport or table change. The checks become HTML grouped by stage.
 */
#include "widgets/run_details.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <system_error>
#include <iterator>

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTextBrowser>

#include "runs/Compare.h"
#include "widgets/error_handler.h"
#include "widgets/output_box.h"

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

const char* const kNoRunYet = "Натисніть «Виконати»: тут з'являться кроки методу.";
// What the table sorts by: a number's value, else the text.
constexpr int kSortRole = Qt::UserRole;

const char* const kNoChecksYet = "Натисніть «Виконати»: тут з'являться умови методу, перевірені до й після обчислення.";
}  // namespace

// Keeps the pointer without copying, so the table must outlive its display; null gives an empty
// model. The reset pair makes the proxy and the views ask for sizes and cells afresh.
void StepTableModel::SetTable(const StepTable* table) {
    beginResetModel();
    table_ = table;
    endResetModel();
}

int StepTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
}

int StepTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->headings.size());
}

QVariant StepTableModel::data(const QModelIndex& index, int role) const {
    if (!table_ || !index.isValid()) return {};
    const StepRow& row = table_->rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    // A row may hold fewer cells than there are headings; the rest show empty.
    if (column >= row.cells.size()) return {};
    const StepCell& cell = row.cells[column];
    if (role == Qt::DisplayRole) return Q(StepCellText(cell));
    if (role == kSortRole) {
        // Numbers by their value; a count of work ("ітерацій: 12") by its count, so 100 comes after 12.
        if (cell.IsNumber()) return static_cast<double>(cell.Number());
        const std::string& text = cell.Text();
        // A result written as a number, with either decimal separator.
        std::string point = text;
        // Works on a copy, so a text returned as text keeps its commas. The whole string must be a
        // number: "0,25" sorts as 0.25, while "0,25 x" goes on to the next test.
        std::replace(point.begin(), point.end(), ',', '.');
        double value = 0;
        if (const auto [end, fault] = std::from_chars(point.data(), point.data() + point.size(), value);
            !point.empty() && fault == std::errc() && end == point.data() + point.size())
            return value;
        // The last ": " counts and digits must follow it to the end: "ітерацій: 12" gives 12,
        // "ітерацій: 12 x" stays text. The size test keeps stod from getting an empty string.
        const std::size_t colon = text.rfind(": ");
        if (colon != std::string::npos && colon + 2 < text.size() &&
            text.find_first_not_of("0123456789", colon + 2) == std::string::npos)
            return std::stod(text.substr(colon + 2));
        return Q(text);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(cell.IsNumber() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant StepTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!table_ || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section < static_cast<int>(table_->headings.size()) ? Q(table_->headings[static_cast<std::size_t>(section)]) : QVariant();
    // The proxy maps a section back to its source row, so the mark stays with its row after
    // sorting.
    const StepRow& row = table_->rows[static_cast<std::size_t>(section)];
    // Rows left out before this one: the gap is marked where it is.
    return row.leftOutBefore > 0 ? QStringLiteral("⋯") : QVariant();
}

void AddCompareTable(StepTables& steps, const CompareTable& table) {
    // The title must begin with kCompareTableTitle: ShowTable knows the comparison by that prefix,
    // whatever reference is appended.
    std::string title = kCompareTableTitle;
    if (!table.reference.empty()) title += " (різниця " + table.reference + ")";
    steps.BeginTable(title, std::vector<std::string>(std::begin(kCompareHeadings), std::end(kCompareHeadings)));
    // The cells must stand in the order of kCompareHeadings. A time of 0.0123456 s is rounded to
    // 12346 microseconds and stored as 12.346; a row whose ok is false gets a default cell
    // instead.
    for (const CompareRow& row : table.rows) {
        // Milliseconds to the microsecond, as the output box writes them.
        const StepCell cells[] = {row.method, row.result, row.work,
                                  row.ok ? StepCell(std::round(row.seconds * 1e6) / 1e3) : StepCell(),
                                  row.difference ? StepCell(*row.difference) : StepCell()};
        steps.Row(cells);
    }
}

// Clear comes last because it runs through Show and ShowTable, which use the list, both tables,
// the buttons and the note.
StepsView::StepsView(QWidget* parent) : QWidget(parent) {
    setObjectName("StepsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    TableChoice = new QComboBox(this);
    // No name: a page's named lists are its inputs, kept between starts, and this one is not.
    TableChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(TableChoice);
    Table = new QTableView(this);
    Table->setObjectName("StepTable");
    model_ = new StepTableModel(this);
    sorter_ = new QSortFilterProxyModel(this);
    sorter_->setSourceModel(model_);
    sorter_->setSortRole(kSortRole);
    sorter_->setDynamicSortFilter(false);
    Table->setModel(sorter_);
    Table->setAlternatingRowColors(true);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
    // Each column as wide as its widest cell or heading.
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(Table, 1);
    // The first column (the step's number, the method) drawn again over the table's left edge, rows in step
    // with the table: scrolled sideways, the rows still say what they are.
    FirstColumn = new QTableView(Table);
    FirstColumn->setObjectName("StepTableFirstColumn");
    FirstColumn->setModel(sorter_);
    FirstColumn->setFocusPolicy(Qt::NoFocus);
    FirstColumn->verticalHeader()->hide();
    FirstColumn->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Equal row heights, and the same scroll mode set below, keep the two tables level: the scroll
    // bars exchange raw values, which mean rows or pixels depending on the mode.
    FirstColumn->verticalHeader()->setDefaultSectionSize(Table->verticalHeader()->defaultSectionSize());
    FirstColumn->setAlternatingRowColors(true);
    // A shared selection model highlights a selected row in both views. It needs the same proxy in
    // both, and must follow setModel, which installs a selection model of its own.
    FirstColumn->setSelectionModel(Table->selectionModel());
    FirstColumn->setSelectionBehavior(QAbstractItemView::SelectRows);
    FirstColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FirstColumn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FirstColumn->setVerticalScrollMode(Table->verticalScrollMode());
    FirstColumn->setStyleSheet(QStringLiteral("QTableView { border: none; border-right: 1px solid palette(mid); }"));
    // The overlay is a sibling of the viewport inside Table; the viewport must lie below it or it
    // would cover the column.
    Table->viewport()->stackUnder(FirstColumn);
    // The two bars drive each other without looping, because setValue emits nothing when the value
    // is unchanged.
    connect(FirstColumn->verticalScrollBar(), &QAbstractSlider::valueChanged, Table->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(Table->verticalScrollBar(), &QAbstractSlider::valueChanged, FirstColumn->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(Table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceFirstColumn(); });
    connect(Table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, FirstColumn->horizontalHeader(),
            [this](int section, Qt::SortOrder order) { FirstColumn->horizontalHeader()->setSortIndicator(section, order); });
    // The click is passed to the table's header, whose indicator change does the sorting. A column
    // already sorted ascending turns descending; any other click gives ascending.
    connect(FirstColumn->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (Table->isSortingEnabled()) Table->horizontalHeader()->setSortIndicator(section, Table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder && Table->horizontalHeader()->sortIndicatorSection() == section ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(Table->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        FirstColumn->setVisible(value > 0 && model_->columnCount() > 1);  // at the left edge the table shows it itself
    });
    // The viewport can change size while this widget does not, for example when a scroll bar
    // appears.
    Table->viewport()->installEventFilter(this);
    FirstColumn->hide();
    Note = new QLabel(QString::fromUtf8(kNoRunYet), this);
    Note->setObjectName("StepNote");
    Note->setWordWrap(true);
    layout->addWidget(Note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CopyButton = new QPushButton(QStringLiteral("Копіювати"), this);
    CopyButton->setObjectName("CopySteps");
    CopyButton->setToolTip(QStringLiteral("Показану таблицю — у буфер обміну, стовпці через табуляцію"));
    SaveButton = new QPushButton(QStringLiteral("Зберегти CSV…"), this);
    SaveButton->setObjectName("SaveStepsCsv");
    SaveButton->setToolTip(QStringLiteral("Усі таблиці — у файл CSV для електронної таблиці"));
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveButton);
    layout->addLayout(buttons);

    connect(TableChoice, &QComboBox::currentIndexChanged, this, [this](int index) { ShowTable(index); });
    // The index is -1 while the list is empty, hence the range test. A list of one table limits
    // the text to the shown one.
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        const int index = TableChoice->currentIndex();
        if (index < 0 || index >= static_cast<int>(tables_.size())) return;
        QApplication::clipboard()->setText(Q(StepTablesText({tables_[static_cast<std::size_t>(index)]})).trimmed());
    });
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            const QString name = output_box::AskSaveFileName(window(), QStringLiteral("Зберегти кроки у файл CSV"),
                                                             QStringLiteral("кроки.csv"),
                                                             QStringLiteral("Таблиці CSV (*.csv);;Усі файли (*)"));
            if (!name.isEmpty()) output_box::WriteUtf8File(name, QByteArray::fromStdString(StepTablesCsv(tables_)));
        });
    });
    Clear();
}

// Replacing tables_ makes pointers into the former vector void, so this ends in ShowTable, which
// gives the model a new pointer, or null for index -1.
void StepsView::Show(std::vector<StepTable> tables) {
    tables_ = std::move(tables);
    {
        // Clearing and the first addItem change the current index; blocked, they do not start
        // ShowTable while the list is being filled.
        const QSignalBlocker quiet(TableChoice);
        TableChoice->clear();
        for (const StepTable& table : tables_) TableChoice->addItem(Q(table.title));
    }
    TableChoice->setVisible(tables_.size() > 1);
    CopyButton->setEnabled(!tables_.empty());
    SaveButton->setEnabled(!tables_.empty());
    ShowTable(tables_.empty() ? -1 : 0);
    if (tables_.empty()) Note->setText(QStringLiteral("Цей запуск кроків не записав."));
}

// Show sets its own note for an empty list, so the hint must be written after it.
void StepsView::Clear() {
    Show({});
    Note->setText(QString::fromUtf8(kNoRunYet));
}

void StepsView::ShowTable(int index) {
    if (index < 0 || index >= static_cast<int>(tables_.size())) {
        model_->SetTable(nullptr);
        PlaceFirstColumn();
        return;
    }
    const StepTable& table = tables_[static_cast<std::size_t>(index)];
    // The comparison sorts by a clicked heading; the steps keep the order the method took them in.
    const bool sortable = table.title.rfind(kCompareTableTitle, 0) == 0;
    // The old sort is undone before the table changes: column -1 returns the proxy to source
    // order. The indicator is cleared because setSortingEnabled(true) sorts at once by the column
    // it names; with -1 the comparison opens in its recorded order.
    Table->setSortingEnabled(false);
    sorter_->sort(-1);
    Table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->SetTable(&table);
    Table->setSortingEnabled(sortable);
    Table->horizontalHeader()->setSortIndicatorShown(sortable);
    FirstColumn->horizontalHeader()->setSortIndicatorShown(sortable);
    // Must follow SetTable, since it hides columns by the new table's count; column 0 is left for
    // the overlay.
    for (int c = 1; c < model_->columnCount(); ++c) FirstColumn->setColumnHidden(c, true);
    PlaceFirstColumn();
    QString note = Q(table.title);
    if (table.Shortened())
        note += QStringLiteral(". Показано %1 з %2 рядків: пропущені позначено «⋯»")
                    .arg(table.rows.size())
                    .arg(table.AllRows());
    Note->setText(note);
}

// Lays the overlay over the column heading and the viewport, right of the row headings. With row
// headings 30 wide, a frame of 1, column headings 24 high and a viewport 200 high, it stands at
// (31, 1) and is 224 high.
void StepsView::PlaceFirstColumn() {
    const int columns = model_->columnCount();
    if (columns > 0) FirstColumn->setColumnWidth(0, Table->columnWidth(0));
    FirstColumn->setGeometry(Table->verticalHeader()->width() + Table->frameWidth(), Table->frameWidth(),
                             Table->columnWidth(0), Table->viewport()->height() + Table->horizontalHeader()->height());
    FirstColumn->setVisible(columns > 1 && Table->horizontalScrollBar()->value() > 0);
}

void StepsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceFirstColumn();
}

bool StepsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Table->viewport() && event->type() == QEvent::Resize) PlaceFirstColumn();
    return QWidget::eventFilter(watched, event);
}

ChecksView::ChecksView(QWidget* parent) : QWidget(parent) {
    setObjectName("ChecksView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Text = new QTextBrowser(this);
    Text->setObjectName("ChecksText");
    Text->setOpenLinks(false);
    layout->addWidget(Text);
    Clear();
}

void ChecksView::Show(CheckList checks) {
    checks_ = std::move(checks);
    if (checks_.empty()) {
        Text->setHtml(QStringLiteral("<p>Для цього запуску умов не перевірено.</p>"));
        return;
    }
    QString html;
    // Going through the list once per stage puts the conditions checked before the run first,
    // whatever their order in checks_; within a stage the list's order stays.
    for (const CheckStage stage : {CheckStage::Before, CheckStage::After}) {
        QString items;
        for (const Check& check : checks_) {
            if (check.stage != stage) continue;
            const char* colour = check.status == CheckStatus::Met      ? "#1b5e20"
                                 : check.status == CheckStatus::NotMet ? "#b00020"
                                                                       : "#8a6d00";
            // The texts are escaped because a sign such as "<" would be read as a tag. The
            // three-value arg replaces in one pass, so a "%1" inside a name stays as it is.
            items += QStringLiteral("<p style='margin:4px 0'><span style='color:%1;font-weight:bold'>%2</span> <b>%3</b>")
                         .arg(QString::fromLatin1(colour), Q(CheckMark(check.status)), Q(check.name).toHtmlEscaped());
            if (!check.numbers.empty()) items += QStringLiteral(": ") + Q(check.numbers).toHtmlEscaped();
            if (!check.why.empty())
                items += QStringLiteral("<br><span style='color:#555555'>%1</span>").arg(Q(check.why).toHtmlEscaped());
            items += QStringLiteral("</p>");
        }
        if (items.isEmpty()) continue;
        html += QStringLiteral("<h4 style='margin:6px 0 2px 0'>%1</h4>")
                    .arg(stage == CheckStage::Before ? QStringLiteral("До обчислення") : QStringLiteral("Після обчислення"));
        html += items;
    }
    Text->setHtml(html);
}

// Differs from Show with an empty list: there a run checked nothing, here the reader is told to
// start one.
void ChecksView::Clear() {
    checks_.clear();
    Text->setHtml(QStringLiteral("<p style='color:#606060'>%1</p>").arg(QString::fromUtf8(kNoChecksYet)));
}
