#include "pages/page_modules.h"

#include "pages/differentiation_page.h"
#include "pages/interpolation_page.h"
#include "pages/linear_programming_page.h"
#include "pages/linear_systems_page.h"
#include "pages/ode_page.h"
#include "pages/quadrature_page.h"
#include "pages/roots_page.h"

// Each module writes only its own page numbers, so the order does not matter; it is fixed all the same.
void RegisterPageModules() {
    RegisterRootsPage();
    RegisterLinearSystemsPage();
    RegisterInterpolationPage();
    RegisterQuadraturePage();
    RegisterDifferentiationPage();
    RegisterLinearProgrammingPage();
    RegisterOdePage();
}
