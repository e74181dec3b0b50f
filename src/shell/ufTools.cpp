#include "shell/ufTools.h"

#include <QDialog>
#include <QFrame>

#include "platform/Errors.h"

std::array<std::string, kPageSlots> PageRegistry;
std::int32_t CurrentPageNumber = 0;
QPointer<TForm> CurrentPage;
QPointer<QDialog> AboutBox;

namespace {
QPointer<QFrame> pageHost;
}

ClassRegistry<TForm>& PageClasses() {
    static ClassRegistry<TForm> registry;
    return registry;
}

void RegisterPage(std::int32_t number, const std::string& className) {
    if (number >= kPageSlots) return;
    if (number < 0) Raise(ErrorKind::RangeCheck);
    PageRegistry[number] = className;
}

void SetPageHost(QFrame* panel) { pageHost = panel; }

void ShowPage(std::int32_t number) {
    CurrentPageNumber = number;
    // The page shown so far goes first, whatever the number turns out to be.
    delete CurrentPage.data();
    CurrentPage = nullptr;
    if (number < 0 || number >= kPageSlots) Raise(ErrorKind::RangeCheck);
    const std::string& className = PageRegistry[number];
    if (className.empty()) return;

    std::unique_ptr<TForm> page = PageClasses().Create(className);  // runs the page's creation handler
    const QSize designed = page->size();
    // Reparented without window flags: no border, no title bar; the form keeps its designed size at
    // the panel's top-left corner, and the panel sizes itself around it.
    page->setParent(pageHost, Qt::Widget);
    page->setGeometry(QRect(pageHost->contentsRect().topLeft(), designed));
    CurrentPage = page.release();
    CurrentPage->show();
}

void ShowAboutBox() {
    if (AboutBox) AboutBox->exec();
}
