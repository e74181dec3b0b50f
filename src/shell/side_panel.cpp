/*
 * Keeps one stack of widgets per tab and switches all the stacks together when another page is
 * shown. A page's widgets join the stacks the first time it is shown and stay there, so a return
 * to that page finds them in place.
 */
#include "shell/side_panel.h"

#include <QLabel>
#include <QStackedWidget>

#include "pages/page.h"
#include "widgets/run_details.h"

SidePanel::SidePanel(QWidget* parent) : QTabWidget(parent) {
    setObjectName("SidePanel");
    const QString titles[] = {QStringLiteral("Графік"), QStringLiteral("Кроки"), QStringLiteral("Перевірки")};
    for (std::size_t i = 0; i < stacks_.size(); ++i) {
        stacks_[i] = new QStackedWidget(this);
        auto* empty = new QLabel(QStringLiteral("Тут з'явиться після виконання"), stacks_[i]);
        empty->setAlignment(Qt::AlignCenter);
        empty->setEnabled(false);
        empty_[i] = empty;
        stacks_[i]->addWidget(empty);
        addTab(stacks_[i], titles[i]);
    }
    hide();
}

void SidePanel::ShowPageContent(Page* page) {
    bool any = false;
    for (std::size_t i = 0; i < stacks_.size(); ++i) {
        QWidget* content = page ? page->SideWidget(static_cast<SideTab>(i)) : nullptr;
        // Added and connected once: a second connection on a later visit would run the handler
        // twice for one signal.
        if (content && stacks_[i]->indexOf(content) < 0) {
            stacks_[i]->addWidget(content);
            if (auto* steps = qobject_cast<StepsView*>(content))
                connect(steps, &StepsView::attention, this, [this, stack = stacks_[i]] { setCurrentWidget(stack); });
        }
        // Without the fallback to the placeholder the former page's widget would stay current.
        stacks_[i]->setCurrentWidget(content ? content : empty_[i]);
        setTabVisible(static_cast<int>(i), content != nullptr);  // a tab the page has nothing for is left out
        any = any || content;
    }
    setVisible(any);
}
