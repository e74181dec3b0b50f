#include "pages/ufEguation.h"

#include "runs/EquationRun.h"
#include "shell/ufTools.h"

TfrmEguation::TfrmEguation()
    : FormulaPage({"TfrmEguation", {477, 613}, QStringLiteral("Наближене розв'язування рівнянь"), 521, 217,
                   {32, 248, 401, 305}, {{56, 74}, {55, 105}, {55, 140}, {57, 171}}, &kEquationMethods,
                   RunEquation, false, EquationParameter}) {}

void RegisterUfEguation() {
    RegisterPageClass<TfrmEguation>("TfrmEguation");
    RegisterPage(0, "TfrmEguation");
}
