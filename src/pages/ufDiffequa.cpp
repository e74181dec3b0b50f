#include "pages/ufDiffequa.h"

#include "runs/DiffequaRun.h"
#include "shell/ufTools.h"

TfrmDiffequa::TfrmDiffequa()
    : FormulaPage({"TfrmDiffequa", {473, 594}, QStringLiteral("Розв'язування диференціальних рівнянь"), 505, 217,
                   {32, 224, 401, 313}, {{57, 74}, {57, 104}, {55, 140}, {57, 171}}, &kDiffequaMethods,
                   RunDiffequa}) {}

void RegisterUfDiffequa() {
    RegisterPageClass<TfrmDiffequa>("TfrmDiffequa");
    RegisterPage(6, "TfrmDiffequa");
}
