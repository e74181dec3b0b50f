// Topic 3: the value of an interpolation polynomial through a table of points at typed values of x.
#pragma once

#include "pages/PointPage.h"

class TfrmInterpol : public PointPage {
    Q_OBJECT
public:
    TfrmInterpol();
};

void RegisterUfInterpol();
