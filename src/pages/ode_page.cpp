#include "pages/ode_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/ode.h"

// The "y(A)=" row sits below B.
OdePage::OdePage()
    : FormulaPage({"OdePage", QStringLiteral("Розв'язування диференціальних рівнянь"), &OdeMethodList().names,
                   RunOde, true, OdeParameter, CompareOde}) {}

void RegisterOdePage() {
    RegisterPageClass<OdePage>("OdePage", "TfrmDiffequa");  // was: TfrmDiffequa
    RegisterPage(6, "OdePage");
}
