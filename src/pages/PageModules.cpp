#include "pages/PageModules.h"

void RegisterPageModules() {
}
