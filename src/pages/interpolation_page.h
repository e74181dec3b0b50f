// Topic 3: the value of an interpolation polynomial through a table of points at typed values of x.
#pragma once

#include "pages/point_page.h"

class InterpolationPage : public PointPage {
    Q_OBJECT
public:
    InterpolationPage();
};

void RegisterInterpolationPage();
