#include "pages/ufIntegral.h"

#include "runs/IntegralRun.h"
#include "shell/ufTools.h"

TfrmIntegral::TfrmIntegral()
    : FormulaPage({"TfrmIntegral", QStringLiteral("Обчислення визначених інтегралів"), &kIntegralMethods,
                   RunIntegral, false, IntegralParameter}) {}

void RegisterUfIntegral() {
    RegisterPageClass<TfrmIntegral>("TfrmIntegral");
    RegisterPage(3, "TfrmIntegral");
}
