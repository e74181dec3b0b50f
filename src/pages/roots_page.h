// Topic 1: f(x) = 0 on an interval by the root-finding methods of the topic's table, with the multiple root's
// multiplicity and simple iteration's own φ in "Параметри".
#pragma once

#include "pages/formula_page.h"

class RootsPage : public FormulaPage {
    Q_OBJECT
public:
    RootsPage();
};

void RegisterRootsPage();
