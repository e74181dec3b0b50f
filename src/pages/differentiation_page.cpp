/*
 * Supplies the shared point page with a heading, a run callback and an example, and registers it
 * by name.
 */
#include "pages/differentiation_page.h"

#include "pages/page_registry.h"
#include "topics/differentiation.h"

DifferentiationPage::DifferentiationPage()
    : PointPage({"DifferentiationPage", QStringLiteral("Наближене диференціювання"), nullptr, false,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int, const std::string& dataError) {
                     // The method list is nullptr, so the callback's int selects nothing and is
                     // dropped.
                     RunDifferentiation({points, queries, dataError});
                 },
                 &kDifferentiationExample}) {}

void RegisterDifferentiationPage() {
    RegisterPageClass<DifferentiationPage>("DifferentiationPage", "TfrmDifferential");  // was: TfrmDifferential
    // Counted from 0: topic 5 is 4.
    RegisterPage(4, "DifferentiationPage");
}
