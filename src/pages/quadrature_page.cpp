#include "pages/quadrature_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "runs/IntegralRun.h"

QuadraturePage::QuadraturePage()
    : FormulaPage({"QuadraturePage", QStringLiteral("Обчислення визначених інтегралів"), &kIntegralMethods,
                   RunIntegral, false, IntegralParameter, CompareIntegral}) {}

void RegisterQuadraturePage() {
    RegisterPageClass<QuadraturePage>("QuadraturePage", "TfrmIntegral");  // was: TfrmIntegral
    RegisterPage(3, "QuadraturePage");
}
