#include "pages/page_look.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace page_look {
namespace {
const QColor kMoneyGreen(192, 220, 192);
constexpr int kTitlePointSize = 14;
// The room every field, list and button needs at least: the default texts fit, nothing is squeezed.
constexpr int kFieldMinimumWidth = 150;
// The bands stop growing here: on a wide window a count field a thousand pixels long helps nobody, while
// the grids and the output box go on taking the room.
constexpr int kBandsMaximumWidth = 900;

void Fill(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

QLabel* TextLabel(QWidget* page, const char* name, const QString& text, bool bold) {
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}
}  // namespace

QColor AccentColour() { return kMoneyGreen; }

QLabel* Heading(QWidget* page, const char* name, const QString& text) {
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(4);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(kTitlePointSize);
    label->setFont(font);
    Fill(label, kMoneyGreen);
    return label;
}

QLabel* Label(QWidget* page, const char* name, const QString& text) { return TextLabel(page, name, text, false); }

QLabel* BoldLabel(QWidget* page, const char* name, const QString& text) { return TextLabel(page, name, text, true); }

QLineEdit* Edit(QWidget* page, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, page);
    edit->setObjectName(name);
    edit->setMinimumWidth(kFieldMinimumWidth);
    return edit;
}

QComboBox* ComboBox(QWidget* page, const char* name, const QStringList& items) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    // A choice of the list's items only: no text typed over it that names no method.
    list->setEditable(false);
    list->addItems(items);
    list->setCurrentIndex(0);
    list->setMinimumWidth(kFieldMinimumWidth);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QPushButton* Button(QWidget* page, const char* name, const QString& text, bool primary) {
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setMinimumWidth(std::max(100, button->sizeHint().width()));
    if (primary) {
        button->setDefault(true);
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, kMoneyGreen);
        button->setPalette(palette);
    }
    return button;
}

QPlainTextEdit* Memo(QWidget* page, const char* name) {
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setMinimumHeight(70);
    // Tables the program writes there (the comparison, the tableaux) line up only in a fixed-pitch font.
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // What the box shows is what the program wrote (its printed report relies on that); it can still be
    // selected and copied, by the mouse and from the keyboard.
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return memo;
}

QFrame* Frame(QWidget* parent, int margin) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    frame->setPalette(palette);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return frame;
}

QFrame* BandFrame(QWidget* parent) {
    QFrame* frame = Frame(parent);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame->setMaximumWidth(kBandsMaximumWidth + 2 * frame->lineWidth() + 12);
    return frame;
}

QBoxLayout* FrameLayout(QFrame* frame) { return static_cast<QBoxLayout*>(frame->layout()); }

Band::Band(QFrame* frame, bool green) : QFrame(frame) {
    Fill(this, green ? kMoneyGreen : QColor(Qt::white));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(10, 3, 10, 3);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(2);
    grid_->setColumnStretch(1, 1);
    setMaximumWidth(kBandsMaximumWidth);
    FrameLayout(frame)->addWidget(this);
}

void Band::AddRow(QLabel* label, QWidget* field, QWidget* after) {
    const int row = grid_->rowCount() == 1 && !grid_->itemAtPosition(0, 0) ? 0 : grid_->rowCount();
    label->setBuddy(field);  // the field's name for the printed report and for screen readers
    grid_->addWidget(label, row, 0);
    grid_->addWidget(field, row, 1);
    if (after) grid_->addWidget(after, row, 2);
}

void Band::AddButtons(QWidget* left, std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (left) row->addWidget(left);
    row->addStretch(1);
    for (QWidget* button : buttons) row->addWidget(button);
    grid_->addLayout(row, 0, 0, 1, 3);
}

void AlignLabelColumn(const std::vector<QLabel*>& labels) {
    int width = 0;
    for (QLabel* label : labels)
        if (label) width = std::max({width, label->sizeHint().width(), label->minimumWidth()});
    for (QLabel* label : labels)
        if (label) label->setMinimumWidth(width);
}

void AlignLabelColumn(std::initializer_list<QLabel*> labels) { AlignLabelColumn(std::vector<QLabel*>(labels)); }

QStringList ItemList(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) list << QString::fromStdString(item);
    return list;
}

int SelectedIndex(const QComboBox* list) {
    // Typing over the text leaves no item selected unless the text is exactly an item.
    const int index = list->findText(list->currentText(), Qt::MatchExactly);
    return index;
}

}  // namespace page_look
