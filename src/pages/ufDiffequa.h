// Topic 7: y' = f(x, y) marched across an interval by four fixed-step methods.
#pragma once

#include "pages/FormulaPage.h"

class TfrmDiffequa : public FormulaPage {
    Q_OBJECT
public:
    TfrmDiffequa();
};

void RegisterUfDiffequa();
