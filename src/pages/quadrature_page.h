// Topic 4: definite integrals of a formula by seven quadrature rules.
#pragma once

#include "pages/formula_page.h"

class QuadraturePage : public FormulaPage {
    Q_OBJECT
public:
    QuadraturePage();
};

void RegisterQuadraturePage();
