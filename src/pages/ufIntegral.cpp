#include "pages/ufIntegral.h"

#include "runs/IntegralRun.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

TfrmIntegral::TfrmIntegral()
    : FormulaPage({"TfrmIntegral", QStringLiteral("Обчислення визначених інтегралів"), &kIntegralMethods,
                   RunIntegral, false, IntegralParameter, CompareIntegral}) {}

void RegisterUfIntegral() {
    RegisterPageClass<TfrmIntegral>("TfrmIntegral");
    RegisterPage(3, "TfrmIntegral");
}
