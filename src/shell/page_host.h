// The page host: the area the pages stand in, the page shown (made from the page registry), and the about
// box. A page is made the first time its number is shown and stays alive, out of sight, while others are
// shown, so it keeps everything typed on it, its output and a run still computing.
#pragma once

#include <QFrame>
#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

#include "pages/page.h"
#include "pages/page_registry.h"

class QDialog;
class SidePanel;

// The page area: the pages made so far stand in its layout, one shown at a time, filling the area.
class PageHost : public QFrame {
    Q_OBJECT
public:
    explicit PageHost(QWidget* parent);
    // Puts a page into the area (hidden until shown).
    void AddPage(QWidget* page);
    // The least size every page put here fits in.
    QSize LeastPageSize() const { return leastPageSize_; }

signals:
    void leastPageSizeChanged(QSize size);

private:
    QSize leastPageSize_;
};

// The number last asked of ShowPage.
extern std::int32_t CurrentPageNumber;
// The page shown, or null.
extern QPointer<Page> CurrentPage;
// The about box, created once at start-up.
extern QPointer<QDialog> TheAboutBox;

// The area pages are hosted in (the main window's PageArea) and the side panel that shows their tabs.
void SetPageHost(PageHost* panel, SidePanel* side = nullptr);

// Shows the page of `number` in place of the page shown so far, which is hidden as it is. The page is
// made (and given the inputs kept from before) the first time its number is shown; from then on its inputs
// are saved a few seconds after each edit and when a run starts.
void ShowPage(std::int32_t number);

// "Відновити початкові дані": the shown page's inputs become those of a fresh page; its output stays.
void ResetCurrentPageInputs();

// The program is closing: asks every page's run to stop, waits for each, then saves every page's inputs.
void ClosePages();

// Shows the about box modally and returns when it is closed.
void ShowAboutBox();
