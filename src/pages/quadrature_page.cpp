#include "pages/quadrature_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/quadrature.h"

QuadraturePage::QuadraturePage()
    : FormulaPage({"QuadraturePage", QStringLiteral("Обчислення визначених інтегралів"), &QuadratureMethodList().names,
                   RunQuadrature, false, QuadratureParameter, CompareQuadrature}) {}

void RegisterQuadraturePage() {
    RegisterPageClass<QuadraturePage>("QuadraturePage", "TfrmIntegral");  // was: TfrmIntegral
    RegisterPage(3, "QuadraturePage");
}
