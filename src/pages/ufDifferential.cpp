#include "pages/ufDifferential.h"

#include "runs/DifferentialRun.h"
#include "shell/ufTools.h"

TfrmDifferential::TfrmDifferential()
    : PointPage({"TfrmDifferential", QStringLiteral("Наближене диференціювання"), nullptr, false,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int, const std::string& dataError) {
                     RunDifferential({points, queries, dataError});
                 },
                 &kDifferentialExample}) {}

void RegisterUfDifferential() {
    RegisterPageClass<TfrmDifferential>("TfrmDifferential");
    RegisterPage(4, "TfrmDifferential");
}
