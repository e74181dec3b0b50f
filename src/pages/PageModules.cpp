#include "pages/PageModules.h"

#include "pages/ufLineprog.h"
#include "pages/ufNavigate.h"

void RegisterPageModules() {
    RegisterUfLineprog();
    RegisterUfNavigate();
}
