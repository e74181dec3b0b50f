// Topic 4: definite integrals of a formula by seven quadrature rules.
#pragma once

#include "pages/FormulaPage.h"

class TfrmIntegral : public FormulaPage {
    Q_OBJECT
public:
    TfrmIntegral();
};

void RegisterUfIntegral();
