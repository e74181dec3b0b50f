// Topic 7: y' = f(x, y), y(A) given, marched from A to B by four fixed-step methods.
#pragma once

#include "pages/formula_page.h"

class OdePage : public FormulaPage {
    Q_OBJECT
public:
    OdePage();
};

void RegisterOdePage();
