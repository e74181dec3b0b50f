#include "pages/PageModules.h"

#include "pages/ufDiffequa.h"
#include "pages/ufDifferential.h"
#include "pages/ufEguation.h"
#include "pages/ufIntegral.h"
#include "pages/ufInterpol.h"
#include "pages/ufLineQsys.h"
#include "pages/ufLineprog.h"

// Each module writes only its own page numbers, so the order does not matter; it is fixed all the same.
void RegisterPageModules() {
    RegisterUfEguation();
    RegisterUfLineQsys();
    RegisterUfInterpol();
    RegisterUfIntegral();
    RegisterUfDifferential();
    RegisterUfLineprog();
    RegisterUfDiffequa();
}
