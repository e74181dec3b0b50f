// Topic 1: f(x) = 0 on an interval by five root-finding methods.
#pragma once

#include "pages/formula_page.h"

class RootsPage : public FormulaPage {
    Q_OBJECT
public:
    RootsPage();
};

void RegisterRootsPage();
