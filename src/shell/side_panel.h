// The side panel right of the page area: the tabs "Графік", "Кроки" and "Перевірки". A page gives a widget
// for a tab through Page::SetSideWidget without knowing the window; the panel shows the shown page's
// widgets, and stays hidden while that page gives none.
#pragma once

#include <QTabWidget>

#include <array>

class QStackedWidget;
class Page;

class SidePanel : public QTabWidget {
    Q_OBJECT
public:
    explicit SidePanel(QWidget* parent);
    // Shows `page`'s widgets in the tabs (null: none), and the panel if it has any.
    void ShowPageContent(Page* page);

private:
    std::array<QStackedWidget*, 3> stacks_{};
    std::array<QWidget*, 3> empty_{};
};
