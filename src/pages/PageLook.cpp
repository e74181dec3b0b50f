/*
 * Builds the widgets the topic pages are put together from, and reads back the choice made in a
 * method list. Each builder creates one widget as a child of the page, places it in pixels and
 * returns it; the Qt parent owns it, so callers keep the pointer without deleting it. The builders
 * keep no state between calls, and the labels and coloured areas go through two private helpers.
 */
#include "pages/PageLook.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace page_look {
namespace {
const QColor kMoneyGreen(192, 220, 192);
const QColor kLinkColour(0x00, 0x00, 0xCC);

// Replaces whatever style sheet the widget had. The text colour is set with the background, so a
// dark system theme cannot put light text on the pale fill.
void Fill(QWidget* widget, const QColor& colour) {
    widget->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(colour.name()));
}

QLabel* TextLabel(QWidget* page, const char* name, const QString& text, QRect bounds, bool bold) {
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setGeometry(bounds);
    QFont font = label->font();
    font.setBold(bold);
    font.setPixelSize(13);
    label->setFont(font);
    // The font has to be set before this, because adjustSize measures the text in it. A width of 0
    // and the −1 of an empty QSize() both ask for it.
    if (bounds.width() <= 0) label->adjustSize(), label->move(bounds.topLeft());
    return label;
}
}  // namespace

QLabel* Heading(QWidget* page, const char* name, const QString& text, QRect bounds) {
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    // 19 px, or smaller where this machine's font is wider than the page was designed for.
    constexpr int kTitlePixels = 19, kSmallestTitlePixels = 12, kTitleMargin = 8;
    // Stops at the first size that fits with the margin: in a heading 433 px wide the text may
    // take 425. If even 12 px is too wide, the font stays at 12.
    for (int pixels = kTitlePixels; pixels >= kSmallestTitlePixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) + kTitleMargin <= bounds.width()) break;
    }
    label->setFont(font);
    Fill(label, kMoneyGreen);
    return label;
}

QLabel* Label(QWidget* page, const char* name, const QString& text, QRect bounds) {
    return TextLabel(page, name, text, bounds, false);
}

QLabel* BoldLabel(QWidget* page, const char* name, const QString& text, QRect bounds) {
    return TextLabel(page, name, text, bounds, true);
}

QLineEdit* Edit(QWidget* page, const char* name, const QString& text, QRect bounds) {
    auto* edit = new QLineEdit(text, page);
    edit->setObjectName(name);
    edit->setGeometry(bounds);
    return edit;
}

QComboBox* ComboBox(QWidget* page, const char* name, const QStringList& items, QRect bounds) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    list->setEditable(true);
    // Pressing Enter on typed text must not add an item, or the positions would no longer match
    // the run's methods.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    list->setCurrentIndex(0);
    list->setGeometry(bounds);
    return list;
}

QPushButton* FlatButton(QWidget* page, const char* name, const QString& text, QRect bounds) {
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setGeometry(bounds);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QPalette palette = button->palette();
    // Link-coloured while usable; a disabled button keeps the style's grey.
    palette.setColor(QPalette::Active, QPalette::ButtonText, kLinkColour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, kLinkColour);
    button->setPalette(palette);
    return button;
}

QPlainTextEdit* Memo(QWidget* page, const char* name, QRect bounds) {
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(name);
    memo->setGeometry(bounds);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

QFrame* Stripe(QWidget* page, QRect bounds, bool green) {
    auto* stripe = new QFrame(page);
    stripe->setGeometry(bounds);
    Fill(stripe, green ? kMoneyGreen : QColor(Qt::white));
    return stripe;
}

QFrame* Frame(QWidget* page, QRect bounds) {
    auto* frame = new QFrame(page);
    frame->setGeometry(bounds);
    // A plain box is drawn in the WindowText colour, so the palette below sets the line's grey.
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    frame->setPalette(palette);
    return frame;
}

QStringList ItemList(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) list << QString::fromStdString(item);
    return list;
}

// Searches by the text because currentIndex() can still give the earlier item after the text was
// typed over. If two items read the same, the first one's position is returned.
int SelectedIndex(const QComboBox* list) {
    // Typing over the text leaves no item selected unless the text is exactly an item.
    const int index = list->findText(list->currentText(), Qt::MatchExactly);
    return index;
}

}  // namespace page_look
