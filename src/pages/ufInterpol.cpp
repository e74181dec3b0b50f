/*
 * Describes the interpolation page to PointPage, with callbacks that pack the two grids into one
 * input, and registers it as page 2.
 */
#include "pages/ufInterpol.h"

#include "topics/interpolation.h"
#include "shell/ufTools.h"

TfrmInterpol::TfrmInterpol()
    : PointPage({"TfrmInterpol", QStringLiteral("Інтерполяція"), &InterpolationMethodList().names, true,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int method, const std::string& dataError) {
                     RunInterpolation({points, queries, method, dataError});
                 },
                 &kInterpolationExample,
                 [](const LabelledGrid& points, const LabelledGrid& queries) {
                     // This callback receives neither a method nor a data error, so 0 and an empty
                     // string fill those places.
                     return CompareInterpolation({points, queries, 0, {}});
                 }}) {}

void RegisterUfInterpol() {
    RegisterPageClass<TfrmInterpol>("TfrmInterpol");
    RegisterPage(2, "TfrmInterpol");
}
