// Topic 5: the derivative of Newton's forward polynomial through a table of points at typed values of x.
#pragma once

#include "pages/PointPage.h"

class TfrmDifferential : public PointPage {
    Q_OBJECT
public:
    TfrmDifferential();
};

void RegisterUfDifferential();
