// The common look of the topic pages: the green heading, flat link-coloured buttons, labels and
// fields at designed positions, the money-green and white stripes and the decorative frames.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QWidget;

namespace page_look {

QLabel* Heading(QWidget* page, const char* name, const QString& text, QRect bounds);
// A plain label; a zero width sizes it to its text.
QLabel* Label(QWidget* page, const char* name, const QString& text, QRect bounds);
QLabel* BoldLabel(QWidget* page, const char* name, const QString& text, QRect bounds);
QLineEdit* Edit(QWidget* page, const char* name, const QString& text, QRect bounds);
// A drop-down list whose text can also be typed over (then no item is selected).
QComboBox* ComboBox(QWidget* page, const char* name, const QStringList& items, QRect bounds);
QPushButton* FlatButton(QWidget* page, const char* name, const QString& text, QRect bounds);
QPlainTextEdit* Memo(QWidget* page, const char* name, QRect bounds);
// Decorations behind the controls: create them first so they stay behind.
QFrame* Stripe(QWidget* page, QRect bounds, bool green);
QFrame* Frame(QWidget* page, QRect bounds);

// A method list's items from the run's list of names.
QStringList ItemList(const std::vector<std::string>& items);

// The selected position of a list whose text may have been typed over: -1 when the text is no item.
int SelectedIndex(const QComboBox* list);

}  // namespace page_look
