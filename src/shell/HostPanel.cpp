/*
 * Sizes a panel to the bounding box of its child widgets and paints a border and caption behind
 * them. A child widget that arrives gets the panel as its event filter, so its later moves,
 * resizes, shows and hides lead back to FitToChildren, whose resize in turn emits resized.
 */
#include "shell/HostPanel.h"

#include <QChildEvent>
#include <QPainter>

namespace {
constexpr int kBorder = 1;  // the single-line border around the hosted page
}

HostPanel::HostPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);
}

bool HostPanel::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        // isWidgetType also answers for a child still under construction, when a cast to its final
        // class would fail.
        if (child->isWidgetType()) {
            if (event->type() == QEvent::ChildAdded) child->installEventFilter(this);
            FitToChildren();
        }
    }
    return QFrame::event(event);
}

bool HostPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        FitToChildren();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void HostPanel::FitToChildren() {
    QRect bounds;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden reads the child's own state, so a shown child counts even while the panel is
        // off screen.
        if (child && !child->isHidden()) bounds |= child->geometry();
    }
    if (bounds.isEmpty()) return;  // with nothing inside, the panel keeps its size
    // QRect::right is left + width - 1: a child at x = 1 and 100 wide gives 100, so the panel
    // becomes 102 wide.
    resize(bounds.right() + 1 + kBorder, bounds.bottom() + 1 + kBorder);
}

void HostPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    emit resized();
}

void HostPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(contentsRect(), Qt::AlignCenter, QStringLiteral("Panel1"));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
