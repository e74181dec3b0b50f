// Topic 1: f(x) = 0 on an interval by five root-finding methods.
#pragma once

#include "pages/FormulaPage.h"

class TfrmEguation : public FormulaPage {
    Q_OBJECT
public:
    TfrmEguation();
};

void RegisterUfEguation();
