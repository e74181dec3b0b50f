#include "pages/ufInterpol.h"

#include "runs/InterpolRun.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

TfrmInterpol::TfrmInterpol()
    : PointPage({"TfrmInterpol", QStringLiteral("Інтерполяція"), &kInterpolMethods, true,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int method, const std::string& dataError) {
                     RunInterpol({points, queries, method, dataError});
                 },
                 &kInterpolExample,
                 [](const LabelledGrid& points, const LabelledGrid& queries) {
                     return CompareInterpol({points, queries, 0, {}});
                 }}) {}

void RegisterUfInterpol() {
    RegisterPageClass<TfrmInterpol>("TfrmInterpol");
    RegisterPage(2, "TfrmInterpol");
}
