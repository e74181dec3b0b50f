// Topic 7: y' = f(x, y), y(A) given, marched from A to B by four fixed-step methods.
#pragma once

#include "pages/FormulaPage.h"

class TfrmDiffequa : public FormulaPage {
    Q_OBJECT
public:
    TfrmDiffequa();
};

void RegisterUfDiffequa();
