#include "pages/ufDiffequa.h"

#include "runs/DiffequaRun.h"
#include "shell/ufTools.h"

// The "y(A)=" row sits below B, so the output box starts one row lower than on the other formula pages.
TfrmDiffequa::TfrmDiffequa()
    : FormulaPage({"TfrmDiffequa", {473, 594}, QStringLiteral("Розв'язування диференціальних рівнянь"), 505, 217,
                   {32, 256, 401, 281}, {{57, 74}, {57, 104}, {55, 140}, {57, 171}}, &kDiffequaMethods,
                   RunDiffequa, true, DiffequaParameter}) {}

void RegisterUfDiffequa() {
    RegisterPageClass<TfrmDiffequa>("TfrmDiffequa");
    RegisterPage(6, "TfrmDiffequa");
}
