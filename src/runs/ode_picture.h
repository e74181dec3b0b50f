// The differential equations' picture, drawn after the run from its answer and the march's nodes. Hands its
// picture to the collector and does nothing while none is bound.
#pragma once

#include <string>
#include <vector>

#include "methods/ode.h"
#include "runs/Picture.h"

// The method's broken line (x_k, y_k) with its ends; `exact`: the exact solution sampled on [A; B], drawn
// with the error at B (null: none given). `method` is the list item ("Ейлера").
void DrawOdePicture(double a, double b, double y0, const std::string& method, const OdeResult& result,
                    const std::vector<PlotPoint>* exact = nullptr);
