#include "pages/roots_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/roots.h"

RootsPage::RootsPage()
    : FormulaPage({"RootsPage", QStringLiteral("Наближене розв'язування рівнянь"), &RootsMethodList().names,
                   [](const FormulaPageInput& input, const CompiledFormula& f) { RunRoots(input, f); },
                   false, RootsParameter,
                   [](const FormulaPageInput& input, const CompiledFormula& f, const std::optional<std::string>& exact) {
                       return CompareRoots(input, f, exact);
                   }}) {}

void RegisterRootsPage() {
    RegisterPageClass<RootsPage>("RootsPage", "TfrmEguation");  // was: TfrmEguation
    RegisterPage(0, "RootsPage");
}
