#include "pages/differentiation_page.h"

#include "pages/page_registry.h"
#include "runs/DifferentialRun.h"

DifferentiationPage::DifferentiationPage()
    : PointPage({"DifferentiationPage", QStringLiteral("Наближене диференціювання"), nullptr, false,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int, const std::string& dataError) {
                     RunDifferential({points, queries, dataError});
                 },
                 &kDifferentialExample}) {}

void RegisterDifferentiationPage() {
    RegisterPageClass<DifferentiationPage>("DifferentiationPage", "TfrmDifferential");  // was: TfrmDifferential
    RegisterPage(4, "DifferentiationPage");
}
