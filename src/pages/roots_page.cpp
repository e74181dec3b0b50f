#include "pages/roots_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/roots.h"

RootsPage::RootsPage()
    : FormulaPage({"RootsPage", QStringLiteral("Наближене розв'язування рівнянь"), &RootsMethodList().names,
                   RunRoots, false, RootsParameter, CompareRoots}) {}

void RegisterRootsPage() {
    RegisterPageClass<RootsPage>("RootsPage", "TfrmEguation");  // was: TfrmEguation
    RegisterPage(0, "RootsPage");
}
