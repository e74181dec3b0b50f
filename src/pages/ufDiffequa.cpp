/*
 * Describes the differential-equations page to FormulaPage, with RunOde and CompareOde passed
 * straight in as callbacks, and registers it as page 6.
 */
#include "pages/ufDiffequa.h"

#include "topics/ode.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

// The "y(A)=" row sits below B.
TfrmDiffequa::TfrmDiffequa()
    : FormulaPage({"TfrmDiffequa", QStringLiteral("Розв'язування диференціальних рівнянь"), &OdeMethodList().names,
                   RunOde, true, OdeParameter, CompareOde}) {}

void RegisterUfDiffequa() {
    RegisterPageClass<TfrmDiffequa>("TfrmDiffequa");
    RegisterPage(6, "TfrmDiffequa");
}
