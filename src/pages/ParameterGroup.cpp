/*
 * Shows the editable parameters of the chosen method in a group that a toggle button opens and
 * closes. The constructor makes a row for each parameter that some method uses, SetMethod then
 * fits the rows to one method, and Texts hands over what was typed. Until SetMethod is called no
 * row counts as shown, so Texts returns nothing. Texts typed for one method are remembered and
 * come back with it.
 */
#include "pages/ParameterGroup.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "pages/PageLook.h"

namespace {
constexpr int kRowHeight = 26;
constexpr int kFieldHeight = 19;
constexpr int kMargin = 5;     // inside the frame, above the first row and below the last
constexpr int kGapBelow = 6;   // between the open group and what follows it

// The objectName of a parameter's field and label: "Edit" or "Label" and this.
QByteArray Named(const char* prefix, ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Eps: return QByteArray(prefix) + "Eps";
    case ParameterKind::Step: return QByteArray(prefix) + "Step";
    case ParameterKind::MaxIterations: break;
    }
    return QByteArray(prefix) + "MaxIter";
}
}  // namespace

ParameterGroup::ParameterGroup(QWidget* page, ParameterTable table, int methodCount, QRect button, QRect area,
                               int fieldX, int fieldWidth)
    : QWidget(page), table_(table) {
    setObjectName("ParametersGroup");
    setAutoFillBackground(true);
    QFrame* box = page_look::Frame(this, {});
    // The toggle belongs to the page and not to the group, since it has to stay visible while the
    // group is hidden.
    Toggle = new QToolButton(page);
    Toggle->setObjectName("ParametersToggle");
    Toggle->setText(QStringLiteral("Параметри"));
    Toggle->setToolTip(QStringLiteral("Точність, крок і межа ітерацій методу"));
    Toggle->setCheckable(true);
    Toggle->setAutoRaise(true);
    Toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toggle->setArrowType(Qt::RightArrow);
    Toggle->setGeometry(button);

    int row = 0;
    for (const ParameterKind kind : kParameterKinds) {
        // The first method that uses the parameter names the field until one is chosen.
        std::optional<MethodParameter> first;
        for (int method = 0; method < methodCount && !first; ++method) first = table(kind, method);
        if (!first) continue;
        Row& r = rows_[kind];
        const int y = kMargin + kRowHeight * row++;
        r.label = page_look::BoldLabel(box, Named("Label", kind), QString::fromStdString(first->label), {8, y + 3, 0, 0});
        // fieldX is given in the page's coordinates and the box starts at area.x(), so the
        // difference keeps the field in line with the page's other fields.
        r.field = page_look::Edit(box, Named("Edit", kind), QString::fromStdString(DefaultText(*first)),
                                  {fieldX - area.x(), y, fieldWidth, kFieldHeight});
    }
    // The last row counts only its field's height: three rows give 10 + 52 + 19 = 81 px, and the
    // group is 87 px high with the gap.
    box->resize(area.width(), 2 * kMargin + kRowHeight * (row - 1) + kFieldHeight);
    setGeometry(area.x(), area.y(), area.width(), box->height() + kGapBelow);
    hide();

    connect(Toggle, &QToolButton::toggled, this, [this](bool open) {
        Toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        setVisible(open);
        emit opened(open);
    });
}

// Null when no method of the page uses the parameter, because the constructor then made no row.
QLineEdit* ParameterGroup::Field(ParameterKind kind) const {
    const auto found = rows_.find(kind);
    return found == rows_.end() ? nullptr : found->second.field;
}

QLabel* ParameterGroup::Label(ParameterKind kind) const {
    const auto found = rows_.find(kind);
    return found == rows_.end() ? nullptr : found->second.label;
}

// The toggle stays first: the pages take front() as the toggle and the rest as fields when they
// build the tab order.
std::vector<QWidget*> ParameterGroup::Inputs() const {
    std::vector<QWidget*> inputs{Toggle};
    for (const auto& [kind, row] : rows_) inputs.push_back(row.field);
    return inputs;
}

void ParameterGroup::SetMethod(int method) {
    method_ = method;
    for (auto& [kind, row] : rows_) {
        // Saved before `shown` is replaced, under the old label and default. Methods that agree on
        // both share one text; a method with another default starts from its own.
        if (row.shown) kept_[{row.shown->label, row.shown->defaultValue}] = row.field->text();
        // A typed-over method name arrives as −1: every row is then disabled and keeps its last
        // label and text.
        row.shown = method >= 0 ? table_(kind, method) : std::nullopt;
        row.field->setEnabled(row.shown.has_value());
        row.field->setToolTip(row.shown ? QString() : QStringLiteral("Обраний метод цього параметра не використовує"));
        if (!row.shown) continue;
        row.label->setText(QString::fromStdString(row.shown->label));
        row.label->adjustSize();
        const auto kept = kept_.find({row.shown->label, row.shown->defaultValue});
        row.field->setText(kept != kept_.end() ? kept->second : QString::fromStdString(DefaultText(*row.shown)));
    }
}

ParameterTexts ParameterGroup::Texts() const {
    ParameterTexts texts;
    for (const auto& [kind, row] : rows_)
        if (row.shown) texts[kind] = row.field->text().toStdString();
    return texts;
}

int ParameterGroup::OpenHeight() const { return height(); }
