#include "pages/ufDifferential.h"

#include "runs/DifferentialRun.h"
#include "shell/ufTools.h"

TfrmDifferential::TfrmDifferential()
    : PointPage({"TfrmDifferential", QStringLiteral("Наближене деференціювання"), nullptr, false,
                 [](const LabelledGrid& points, const LabelledGrid& queries, int) {
                     RunDifferential({points, queries});
                 }}) {}

void RegisterUfDifferential() {
    RegisterPageClass<TfrmDifferential>("TfrmDifferential");
    RegisterPage(4, "TfrmDifferential");
}
