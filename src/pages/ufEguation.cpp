/*
 * Describes the root-finding page to FormulaPage, with RunRoots and CompareRoots as its callbacks,
 * and registers it as page 0.
 */
#include "pages/ufEguation.h"

#include "topics/roots.h"
#include "runs/Compare.h"
#include "shell/ufTools.h"

TfrmEguation::TfrmEguation()
    : FormulaPage({"TfrmEguation", QStringLiteral("Наближене розв'язування рівнянь"), &RootsMethodList().names,
                   RunRoots, false, RootsParameter, CompareRoots}) {}

void RegisterUfEguation() {
    RegisterPageClass<TfrmEguation>("TfrmEguation");
    RegisterPage(0, "TfrmEguation");
}
