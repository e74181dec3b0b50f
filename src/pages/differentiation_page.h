// Topic 5: the derivative of Newton's forward polynomial through a table of points at typed values of x.
#pragma once

#include "pages/point_page.h"

class DifferentiationPage : public PointPage {
    Q_OBJECT
public:
    DifferentiationPage();
};

void RegisterDifferentiationPage();
