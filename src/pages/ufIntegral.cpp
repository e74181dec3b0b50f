/*
 * Describes the integration page to FormulaPage, with RunQuadrature and CompareQuadrature passed
 * straight in as callbacks, and registers it as page 3.
 */
#include "pages/ufIntegral.h"

#include "topics/quadrature.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

TfrmIntegral::TfrmIntegral()
    : FormulaPage({"TfrmIntegral", QStringLiteral("Обчислення визначених інтегралів"), &QuadratureMethodList().names,
                   RunQuadrature, false, QuadratureParameter, CompareQuadrature}) {}

void RegisterUfIntegral() {
    RegisterPageClass<TfrmIntegral>("TfrmIntegral");
    RegisterPage(3, "TfrmIntegral");
}
