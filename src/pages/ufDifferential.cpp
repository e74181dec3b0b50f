/*
 * Describes the differentiation page to PointPage and registers it as page 4.
 */
#include "pages/ufDifferential.h"

#include "topics/differentiation.h"
#include "shell/ufTools.h"

TfrmDifferential::TfrmDifferential()
    : PointPage({"TfrmDifferential", QStringLiteral("Наближене диференціювання"), nullptr, false,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int, const std::string& dataError) {
                     // The unnamed int, a method index, is dropped: this page passes a null method
                     // list.
                     RunDifferentiation({points, queries, dataError});
                 },
                 &kDifferentiationExample}) {}

void RegisterUfDifferential() {
    RegisterPageClass<TfrmDifferential>("TfrmDifferential");
    RegisterPage(4, "TfrmDifferential");
}
