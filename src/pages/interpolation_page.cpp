/*
 * Configures the shared point page with a method list, an example and two callbacks, one to run
 * and one to compare, and registers it by name.
 */
#include "pages/interpolation_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/interpolation.h"

InterpolationPage::InterpolationPage()
    : PointPage({"InterpolationPage", QStringLiteral("Інтерполяція"), &InterpolationMethodList().names, true,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int method, const std::string& dataError) {
                     RunInterpolation({points, queries, method, dataError});
                 },
                 &kInterpolationExample,
                 [](const LabelledGrid& points, const LabelledGrid& queries) {
                     // This callback receives no method and no data error, so 0 and an empty value
                     // fill their places.
                     return CompareInterpolation({points, queries, 0, {}});
                 }}) {}

void RegisterInterpolationPage() {
    RegisterPageClass<InterpolationPage>("InterpolationPage", "TfrmInterpol");  // was: TfrmInterpol
    // Counted from 0: topic 3 is 2.
    RegisterPage(2, "InterpolationPage");
}
