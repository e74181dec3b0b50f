#include "shell/host_panel.h"

#include <QVBoxLayout>

namespace {
// The page area's layout offers no height for a width: the scroll box around it then gives the page the
// whole visible height (and scrolls only below the page's least size) instead of its preferred height,
// which a wrapping label would otherwise make it ask for.
class PageAreaLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};
}  // namespace

HostPanel::HostPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    auto* layout = new PageAreaLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void HostPanel::AddPage(QWidget* page) {
    page->hide();
    page->setParent(this, Qt::Widget);
    // Hidden pages take no room in the layout: the shown one fills the area.
    layout()->addWidget(page);
    const QSize least = leastPageSize_.expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
    if (least == leastPageSize_) return;
    leastPageSize_ = least;
    emit leastPageSizeChanged(least);
}
