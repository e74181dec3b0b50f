/*
 * Configures the shared formula page for integration, handing it the method names, the parameter
 * table and the callbacks that run or compare the rules.
 */
#include "pages/quadrature_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/quadrature.h"

QuadraturePage::QuadraturePage()
    : FormulaPage({"QuadraturePage", QStringLiteral("Обчислення визначених інтегралів"), &QuadratureMethodList().names,
                   [](const FormulaPageInput& input, const CompiledFormula& f) { RunQuadrature(input, f); },
                   false, QuadratureParameter,
                   [](const FormulaPageInput& input, const CompiledFormula& f, const std::optional<std::string>& exact) {
                       return CompareQuadrature(input, f, exact);
                   }}) {}

// Page number 3 leads to the factory only through the class name, so both calls must use the same
// string.
void RegisterQuadraturePage() {
    RegisterPageClass<QuadraturePage>("QuadraturePage", "TfrmIntegral");  // was: TfrmIntegral
    RegisterPage(3, "QuadraturePage");
}
