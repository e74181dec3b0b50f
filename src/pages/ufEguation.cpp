#include "pages/ufEguation.h"

#include "runs/EquationRun.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

TfrmEguation::TfrmEguation()
    : FormulaPage({"TfrmEguation", QStringLiteral("Наближене розв'язування рівнянь"), &kEquationMethods,
                   RunEquation, false, EquationParameter, CompareEquation}) {}

void RegisterUfEguation() {
    RegisterPageClass<TfrmEguation>("TfrmEguation");
    RegisterPage(0, "TfrmEguation");
}
