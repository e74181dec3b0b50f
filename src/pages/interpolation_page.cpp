#include "pages/interpolation_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "runs/InterpolRun.h"

InterpolationPage::InterpolationPage()
    : PointPage({"InterpolationPage", QStringLiteral("Інтерполяція"), &kInterpolMethods, true,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int method, const std::string& dataError) {
                     RunInterpol({points, queries, method, dataError});
                 },
                 &kInterpolExample,
                 [](const LabelledGrid& points, const LabelledGrid& queries) {
                     return CompareInterpol({points, queries, 0, {}});
                 }}) {}

void RegisterInterpolationPage() {
    RegisterPageClass<InterpolationPage>("InterpolationPage", "TfrmInterpol");  // was: TfrmInterpol
    RegisterPage(2, "InterpolationPage");
}
