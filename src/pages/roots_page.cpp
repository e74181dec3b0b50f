#include "pages/roots_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "runs/EquationRun.h"

RootsPage::RootsPage()
    : FormulaPage({"RootsPage", QStringLiteral("Наближене розв'язування рівнянь"), &kEquationMethods,
                   RunEquation, false, EquationParameter, CompareEquation}) {}

void RegisterRootsPage() {
    RegisterPageClass<RootsPage>("RootsPage", "TfrmEguation");  // was: TfrmEguation
    RegisterPage(0, "RootsPage");
}
