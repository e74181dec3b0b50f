#include "pages/ufDiffequa.h"

#include "runs/DiffequaRun.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

// The "y(A)=" row sits below B.
TfrmDiffequa::TfrmDiffequa()
    : FormulaPage({"TfrmDiffequa", QStringLiteral("Розв'язування диференціальних рівнянь"), &kDiffequaMethods,
                   RunDiffequa, true, DiffequaParameter, CompareDiffequa}) {}

void RegisterUfDiffequa() {
    RegisterPageClass<TfrmDiffequa>("TfrmDiffequa");
    RegisterPage(6, "TfrmDiffequa");
}
