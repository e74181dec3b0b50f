#include "pages/page_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "widgets/error_handler.h"

PageKeys::PageKeys(QWidget* page, std::function<void()> clear) : QObject(page), page_(page) {
    // Ctrl+Enter also where Enter means something else: a new line in the box, committing a grid cell.
    auto* runKey = new QShortcut(page);
    runKey->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    runKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(runKey, &QShortcut::activated, this, [this] { Guarded([this] { RunFromKeyboard(); }); });
    auto* clearKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), page);
    clearKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(clearKey, &QShortcut::activated, this, [clear = std::move(clear)] { clear(); });
    page->installEventFilter(this);
}

void PageKeys::SetTabChain(const std::vector<QWidget*>& chain) {
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (!widget) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        else firstField_ = widget;
        previous = widget;
    }
}

void PageKeys::FocusFirstField() {
    const auto takes = [](QWidget* w) { return w && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); };
    QWidget* target = firstField_;
    if (!takes(target) || !target->isVisibleTo(page_)) {
        target = nullptr;
        for (QWidget* w = page_->nextInFocusChain(); w && w != page_; w = w->nextInFocusChain())
            if (page_->isAncestorOf(w) && takes(w) && w->isVisibleTo(page_) && !w->focusProxy()) {
                target = w;
                break;
            }
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void PageKeys::RunFromKeyboard() {
    if (!runButton_ || !runButton_->isEnabled() || !runButton_->isVisible()) return;
    // Moving the focus ends a grid cell's editing, so the run reads what was typed there.
    QPointer<QWidget> before = QApplication::focusWidget();
    QPointer<QAbstractItemView> grid;
    for (QWidget* w = before; w && w != page_; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) grid = view;
    runButton_->setFocus(Qt::OtherFocusReason);
    runButton_->click();
    // Back where the student was, unless the run took the focus (a long run: "Зупинити").
    if (QApplication::focusWidget() != runButton_) return;
    if (grid && grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
    else if (before && before->isEnabled() && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
}

bool PageKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != page_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier) return false;
    // Enter that a one-line field or a list passed on to the page (a grid's cell editor keeps its own Enter).
    QWidget* focus = QApplication::focusWidget();
    bool inGrid = false;
    for (QWidget* w = focus; w && w != page_; w = w->parentWidget())
        inGrid = inGrid || qobject_cast<QAbstractItemView*>(w) != nullptr;
    if (inGrid || !(qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus) ||
                    qobject_cast<QAbstractSpinBox*>(focus)))
        return false;
    Guarded([this] { RunFromKeyboard(); });
    return true;
}
