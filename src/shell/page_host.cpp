#include "shell/page_host.h"

#include <QDialog>
#include <QFrame>
#include <QVBoxLayout>

#include <map>
#include <vector>

#include "pages/page_inputs.h"
#include "platform/Errors.h"
#include "shell/side_panel.h"
#include "widgets/error_handler.h"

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

PageHost::PageHost(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    auto* layout = new PageAreaLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void PageHost::AddPage(QWidget* page) {
    page->hide();
    page->setParent(this, Qt::Widget);
    // Hidden pages take no room in the layout: the shown one fills the area.
    layout()->addWidget(page);
    const QSize least = leastPageSize_.expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
    if (least == leastPageSize_) return;
    leastPageSize_ = least;
    emit leastPageSizeChanged(least);
}

std::int32_t CurrentPageNumber = 0;
QPointer<Page> CurrentPage;
QPointer<QDialog> TheAboutBox;

namespace {
QPointer<PageHost> pageHost;
QPointer<SidePanel> sidePanel;
// Every page made so far, by its number.
std::map<std::int32_t, QPointer<Page>> madePages;

// The page of `number`, made and hosted (hidden) the first time.
Page* PageFor(std::int32_t number, const std::string& className) {
    QPointer<Page>& made = madePages[number];
    if (made) return made;
    std::unique_ptr<Page> page = PageClasses().Create(className);  // runs the page's creation handler
    // Without window flags: no border, no title bar; the page fills the host's area.
    pageHost->AddPage(page.get());
    LimitInputLengths(page.get());
    RestorePageInputs(page.get());
    SaveInputsAfterEdits(page.get());
    made = page.release();
    return made;
}
}  // namespace

namespace {
// The Tab stops of `area`, in the order of the window's focus chain.
std::vector<QWidget*> TabStops(QWidget* area) {
    std::vector<QWidget*> stops;
    for (QWidget* w = area->nextInFocusChain(); w != area; w = w->nextInFocusChain())
        if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(w);
    return stops;
}

// Tab goes from the page's last control into the side panel. A page made after the window (and a side panel
// content added to it) joins the focus chain at its end, behind the side panel's own tabs.
void PutSidePanelAfter(Page* page) {
    const std::vector<QWidget*> pageStops = TabStops(page);
    if (pageStops.empty() || !sidePanel->isVisible()) return;
    QWidget* last = pageStops.back();
    for (QWidget* stop : TabStops(sidePanel)) {
        QWidget::setTabOrder(last, stop);
        last = stop;
    }
}
}  // namespace

void SetPageHost(PageHost* panel, SidePanel* side) {
    pageHost = panel;
    sidePanel = side;
    // Its tab bar is the Tab stop: the tab widget itself, left where it was made, would lead back to its
    // bar from the window's first controls.
    if (side) side->setFocusPolicy(Qt::NoFocus);
    // A message box's caption is the topic of the page shown.
    SetErrorCaptionSource([] { return CurrentPage ? CurrentPage->windowTitle() : QString(); });
}

void ShowPage(std::int32_t number) {
    CurrentPageNumber = number;
    const QPointer<Page> shown = std::exchange(CurrentPage, nullptr);
    // The page shown so far goes out of sight, whatever the number turns out to be (it is kept as it is).
    const auto hideShown = [&shown] {
        if (shown) shown->hide();
    };
    if (number < 0 || number >= kPageSlots) {
        hideShown();
        Raise(ErrorKind::RangeCheck);
    }
    const std::string className = PageRegistry[number];
    if (className.empty()) {
        hideShown();
        if (sidePanel) sidePanel->ShowPageContent(nullptr);
        return;
    }
    Page* page = nullptr;
    try {
        page = PageFor(number, className);
    } catch (...) {
        hideShown();
        throw;
    }
    if (shown != page) hideShown();
    CurrentPage = page;
    page->TakeResultLog();
    page->show();
    if (sidePanel) {
        sidePanel->ShowPageContent(page);
        PutSidePanelAfter(page);
    }
    // After a start or a change of topic (by a tab, a menu item or Ctrl+1 … 7) typing goes to the page.
    page->FocusFirstField();
}

void ResetCurrentPageInputs() {
    Page* page = CurrentPage;
    if (!page || CapturePageInputs(page).isEmpty()) return;  // a page without inputs has nothing to reset
    PageInputs defaults;
    {
        const std::unique_ptr<Page> fresh = PageClasses().Create(page->objectName().toStdString());
        defaults = CapturePageInputs(fresh.get());
    }
    ApplyPageInputs(page, defaults);
    page->TakeResultLog();  // the fresh page bound the log to its own box while it was made
}

void ClosePages() {
    for (const auto& [number, page] : madePages)
        if (page) page->StopRun();  // all at once, so they stop side by side
    for (const auto& [number, page] : madePages)
        if (page) page->StopAndWait();
    for (const auto& [number, page] : madePages)
        if (page) SavePageInputs(page);
}

void ShowAboutBox() {
    if (TheAboutBox) TheAboutBox->exec();
}
