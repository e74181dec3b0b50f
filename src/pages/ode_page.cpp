/*
 * Sets up the shared formula page for differential equations by passing it the method names and
 * the run and compare callbacks, then registers the page under its class name.
 */
#include "pages/ode_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/ode.h"

// The "y(A)=" row sits below B.
OdePage::OdePage()
    : FormulaPage({"OdePage", QStringLiteral("Розв'язування диференціальних рівнянь"), &OdeMethodList().names,
                   [](const FormulaPageInput& input, const CompiledFormula& f) { RunOde(input, f); },
                   true, OdeParameter,
                   [](const FormulaPageInput& input, const CompiledFormula& f, const std::optional<std::string>& exact) {
                       return CompareOde(input, f, exact);
                   }}) {}

void RegisterOdePage() {
    RegisterPageClass<OdePage>("OdePage", "TfrmDiffequa");  // was: TfrmDiffequa
    // Positions count from zero, so topic 7 registers as 6, just as topic 2 registers as 1.
    RegisterPage(6, "OdePage");
}
