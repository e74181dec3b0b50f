#include "pages/ufIntegral.h"

#include "runs/IntegralRun.h"
#include "shell/ufTools.h"

TfrmIntegral::TfrmIntegral()
    : FormulaPage({"TfrmIntegral", {475, 588}, QStringLiteral("Обчислення визначених інтегралів"), 497, 209,
                   {32, 224, 401, 305}, {{55, 74}, {55, 105}, {56, 140}, {56, 169}}, &kIntegralMethods,
                   RunIntegral, false, IntegralParameter}) {}

void RegisterUfIntegral() {
    RegisterPageClass<TfrmIntegral>("TfrmIntegral");
    RegisterPage(3, "TfrmIntegral");
}
