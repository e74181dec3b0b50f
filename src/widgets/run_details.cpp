#include "widgets/run_details.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>

#include "runs/Compare.h"
#include "widgets/error_handler.h"
#include "widgets/output_box.h"

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

const char* const kNoRunYet = "Натисніть «Виконати»: тут з'являться кроки методу.";
const char* const kNoChecksYet = "Натисніть «Виконати»: тут з'являться умови методу, перевірені до й після обчислення.";
}  // namespace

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
    if (column >= row.cells.size()) return {};
    const StepCell& cell = row.cells[column];
    if (role == Qt::DisplayRole) return Q(StepCellText(cell));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(cell.IsNumber() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant StepTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!table_ || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section < static_cast<int>(table_->headings.size()) ? Q(table_->headings[static_cast<std::size_t>(section)]) : QVariant();
    const StepRow& row = table_->rows[static_cast<std::size_t>(section)];
    // Rows left out before this one: the gap is marked where it is.
    return row.leftOutBefore > 0 ? QStringLiteral("⋯") : QVariant();
}

void AddCompareTable(StepTables& steps, const CompareTable& table) {
    std::string title = "Порівняння методів";
    if (!table.reference.empty()) title += " (різниця " + table.reference + ")";
    steps.BeginTable(title, {"Метод", "Результат", "Робота", "Час, с", "Різниця"});
    for (const CompareRow& row : table.rows) {
        const StepCell cells[] = {row.method, row.result, row.work, row.seconds,
                                  row.difference ? StepCell(*row.difference) : StepCell()};
        steps.Row(cells);
    }
}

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
    Table->setModel(model_);
    Table->setAlternatingRowColors(true);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(Table, 1);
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

void StepsView::Show(std::vector<StepTable> tables) {
    tables_ = std::move(tables);
    {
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

void StepsView::Clear() {
    Show({});
    Note->setText(QString::fromUtf8(kNoRunYet));
}

void StepsView::ShowTable(int index) {
    if (index < 0 || index >= static_cast<int>(tables_.size())) {
        model_->SetTable(nullptr);
        return;
    }
    const StepTable& table = tables_[static_cast<std::size_t>(index)];
    model_->SetTable(&table);
    QString note = Q(table.title);
    if (table.Shortened())
        note += QStringLiteral(". Показано %1 з %2 рядків: пропущені позначено «⋯»")
                    .arg(table.rows.size())
                    .arg(table.AllRows());
    Note->setText(note);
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
    for (const CheckStage stage : {CheckStage::Before, CheckStage::After}) {
        QString items;
        for (const Check& check : checks_) {
            if (check.stage != stage) continue;
            const char* colour = check.status == CheckStatus::Met      ? "#1b5e20"
                                 : check.status == CheckStatus::NotMet ? "#b00020"
                                                                       : "#8a6d00";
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

void ChecksView::Clear() {
    checks_.clear();
    Text->setHtml(QStringLiteral("<p style='color:#606060'>%1</p>").arg(QString::fromUtf8(kNoChecksYet)));
}
