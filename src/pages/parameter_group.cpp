/*
 * Builds a collapsible group of parameter fields and keeps it in step with the chosen method. The
 * constructor asks the table about every kind and method and makes one row for each kind in use;
 * AddField appends the page's own fields below them. SetMethod then decides which fields are
 * enabled and which text each row holds, and Texts reads back the rows that are in use. Until the
 * first SetMethod no row counts as used, so Texts is empty.
 */
#include "pages/parameter_group.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "pages/page_inputs.h"
#include "pages/page_look.h"

namespace {
// The objectName of a parameter's field and label: this and "Edit" or "Label".
QByteArray Named(ParameterKind kind, const char* suffix) {
    switch (kind) {
    case ParameterKind::Eps: return QByteArray("eps") + suffix;
    case ParameterKind::Step: return QByteArray("step") + suffix;
    case ParameterKind::Relaxation: return QByteArray("omega") + suffix;
    case ParameterKind::Pivoting: return QByteArray("pivoting") + suffix;
    case ParameterKind::MaxIterations: break;
    }
    return QByteArray("maxIterations") + suffix;
}

// The objectName a field had in the versions that saved it under "Edit" and the parameter's name; none for
// the parameters that came later.
const char* FormerName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Eps: return "EditEps";
    case ParameterKind::Step: return "EditStep";
    case ParameterKind::MaxIterations: return "EditMaxIter";
    case ParameterKind::Relaxation:
    case ParameterKind::Pivoting: break;
    }
    // The caller then registers no former name for the field.
    return nullptr;
}
}  // namespace

ParameterGroup::ParameterGroup(QWidget* page, ParameterTable table, int methodCount)
    : QWidget(page), table_(table) {
    setObjectName("ParametersGroup");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame* box = page_look::Frame(this, 0);
    outer->addWidget(box);
    auto* band = new page_look::Band(box, false);
    // The box draws its frame on both sides of the band, so the group's widest size is the band's
    // plus two frame widths.
    setMaximumWidth(band->maximumWidth() + 2 * box->frameWidth());
    band_ = band;
    // A child of the page, not of the group: hiding the group would otherwise hide the button that
    // opens it.
    Toggle = new QToolButton(page);
    Toggle->setObjectName("ParametersToggle");
    Toggle->setText(QStringLiteral("Параметри"));
    Toggle->setToolTip(QStringLiteral("Точність, крок, найбільша кількість ітерацій та інші параметри методу"));
    Toggle->setCheckable(true);
    Toggle->setAutoRaise(true);
    Toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toggle->setArrowType(Qt::RightArrow);

    for (const ParameterKind kind : kParameterKinds) {
        // The first method that uses the parameter names the field until one is chosen; the label is as
        // wide as the longest name any method gives it, so the fields never shift.
        std::optional<MethodParameter> first;
        int widest = 0;
        QLabel* label = nullptr;
        for (int method = 0; method < methodCount; ++method) {
            const std::optional<MethodParameter> parameter = table(kind, method);
            if (!parameter) continue;
            if (!first) {
                first = parameter;
                label = page_look::BoldLabel(band, Named(kind, "Label"), QString::fromStdString(first->label));
            }
            // Measured with the label's own bold font, which is why the label is made before the
            // first measurement.
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(QString::fromStdString(parameter->label)));
        }
        // A kind no method uses gets no row, and Field and Label return nullptr for it.
        if (!first) continue;
        Row& r = rows_[kind];
        r.label = label;
        r.ownLabel = first->label;
        r.label->setMinimumWidth(widest + 2 * r.label->margin() + 2);
        r.field = page_look::Edit(band, Named(kind, "Edit"), QString::fromStdString(DefaultText(*first)));
        if (const char* was = FormerName(kind)) KeepFormerName(r.field, was);
        band->AddRow(r.label, r.field);
    }
    // Closed at start, to match the unchecked toggle and its right arrow.
    hide();

    // Follows the checked state rather than the click, so checking the toggle from code opens the
    // group as well.
    connect(Toggle, &QToolButton::toggled, this, [this](bool open) {
        Toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        setVisible(open);
        emit opened(open);
    });
}

std::vector<QLabel*> ParameterGroup::Labels() const {
    std::vector<QLabel*> labels;
    // Rows come in the map's order of kinds, then the added fields in the order they were added.
    for (const auto& [kind, row] : rows_) labels.push_back(row.label);
    for (const Extra& extra : extra_) labels.push_back(extra.label);
    return labels;
}

QLineEdit* ParameterGroup::AddField(const char* name, const char* formerName, const QString& label,
                                    const QString& toolTip, const QString& placeholder,
                                    std::function<bool(int method)> usedBy) {
    QLabel* text = page_look::BoldLabel(band_, QByteArray(name) + "Label", label);
    QLineEdit* field = page_look::Edit(band_, QByteArray(name) + "Edit", QString());
    if (formerName) KeepFormerName(field, formerName);
    field->setToolTip(toolTip);
    field->setPlaceholderText(placeholder);
    band_->AddRow(text, field);
    // Before the first SetMethod method_ is -1, so `usedBy` must accept -1. The call has to
    // precede the move into extra_ below, which leaves `usedBy` unusable.
    if (usedBy) field->setEnabled(usedBy(method_));
    extra_.push_back({text, field, std::move(usedBy)});
    return field;
}

bool ParameterGroup::FieldUsed(const QLineEdit* field) const {
    for (const Extra& extra : extra_)
        if (extra.field == field) return !extra.usedBy || extra.usedBy(method_);
    // A parameter's field, or one from elsewhere, counts as not read.
    return false;
}

QLineEdit* ParameterGroup::Field(ParameterKind kind) const {
    const auto found = rows_.find(kind);
    return found == rows_.end() ? nullptr : found->second.field;
}

QLabel* ParameterGroup::Label(ParameterKind kind) const {
    const auto found = rows_.find(kind);
    return found == rows_.end() ? nullptr : found->second.label;
}

std::vector<QWidget*> ParameterGroup::Inputs() const {
    // The toggle must stay first: PointPage takes the front element as the toggle and the rest as
    // the group's fields.
    std::vector<QWidget*> inputs{Toggle};
    for (const auto& [kind, row] : rows_) inputs.push_back(row.field);
    for (const Extra& extra : extra_) inputs.push_back(extra.field);
    return inputs;
}

void ParameterGroup::SetMethod(int method) {
    method_ = method;
    for (auto& [kind, row] : rows_) {
        // Saved before `shown` changes, under the old parameter's label and default. Say two
        // methods default to 20 and 1000: 50 typed for the first is kept under 20, the second
        // shows 1000, and going back finds 50 again. On the first call `shown` is empty, so
        // nothing is saved and the default replaces whatever the field held.
        if (row.shown) kept_[{row.shown->label, row.shown->defaultValue}] = row.field->text();
        // With -1 the table is not asked, and every row becomes unused.
        row.shown = method >= 0 ? table_(kind, method) : std::nullopt;
        row.field->setEnabled(row.shown.has_value());
        row.field->setToolTip(row.shown ? QString() : QStringLiteral("Обраний метод цього параметра не використовує"));
        // A field the method does not read keeps its own name (the first method's), greyed with it.
        row.label->setEnabled(row.shown.has_value());
        row.label->setText(QString::fromStdString(row.shown ? row.shown->label : row.ownLabel));
        // An unused field still displays its last text, but Texts leaves it out.
        if (!row.shown) continue;
        const auto kept = kept_.find({row.shown->label, row.shown->defaultValue});
        row.field->setText(kept != kept_.end() ? kept->second : QString::fromStdString(DefaultText(*row.shown)));
    }
    // Added fields keep one text for all methods; only their enabled state changes.
    for (const Extra& extra : extra_)
        if (extra.usedBy) extra.field->setEnabled(extra.usedBy(method));
}

ParameterTexts ParameterGroup::Texts() const {
    ParameterTexts texts;
    for (const auto& [kind, row] : rows_)
        if (row.shown) texts[kind] = row.field->text().toStdString();
    return texts;
}

