// The common look of the topic pages, built with layouts: the green heading band, the frame whose
// bands alternate green and white, a label column the fields of all bands line up with, buttons (the
// primary one green), and the output box. Every helper makes a widget without a position: the page's
// layouts place it, so the page resizes with the window.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QWidget;

namespace page_look {

// Around the page and between its parts.
inline constexpr int kPageMargin = 6;
inline constexpr int kPageSpacing = 4;

// The program's accent colour, the green of the heading and the bands.
QColor AccentColour();

QLabel* Heading(QWidget* page, const char* name, const QString& text);
QLabel* Label(QWidget* page, const char* name, const QString& text);
QLabel* BoldLabel(QWidget* page, const char* name, const QString& text);
QLineEdit* Edit(QWidget* page, const char* name, const QString& text);
// A drop-down list whose text can also be typed over (then no item is selected).
QComboBox* ComboBox(QWidget* page, const char* name, const QStringList& items);
// A push button; the primary one ("Виконати") is the page's default button and wears the accent colour.
QPushButton* Button(QWidget* page, const char* name, const QString& text, bool primary = false);
QPlainTextEdit* Memo(QWidget* page, const char* name);

// A plain box (the frame around the bands, or the output box's frame) with a vertical layout inside.
QFrame* Frame(QWidget* parent, int margin = 6);
// The frame around a page's bands: as high as its bands, whatever room the window has.
QFrame* BandFrame(QWidget* parent);
QBoxLayout* FrameLayout(QFrame* frame);

// One band of a frame: green or white across the frame's width. The band's grid has the label in
// column 0 (as wide as the page's label column), the field in column 1 (it takes the extra width) and
// room for a button in column 2.
class Band : public QFrame {
public:
    Band(QFrame* frame, bool green);
    QGridLayout* Grid() const { return grid_; }
    // A label, its field, and an optional button after the field.
    void AddRow(QLabel* label, QWidget* field, QWidget* after = nullptr);
    // Buttons at the band's right end, with `left` (if any) at its left end.
    void AddButtons(QWidget* left, std::initializer_list<QWidget*> buttons);

private:
    QGridLayout* grid_;
};

// Gives the labels one width, so the fields of the bands they stand in start at the same x.
void AlignLabelColumn(std::initializer_list<QLabel*> labels);
void AlignLabelColumn(const std::vector<QLabel*>& labels);

// A method list's items from the run's list of names.
QStringList ItemList(const std::vector<std::string>& items);

// The selected position of a list whose text may have been typed over: -1 when the text is no item.
int SelectedIndex(const QComboBox* list);

}  // namespace page_look
