#include "formula/Pohidna.h"

#include "formula/FormulaProgram.h"
#include "formula/evalcomp.h"
#include "platform/FloatCheck.h"
#include "platform/RunControl.h"

FormulaNode* CurrentFormula = nullptr;

namespace {
// CurrentFormula compiled for speed; rebuilt after every compile, also a failed one.
FormulaProgram CurrentProgram;
}  // namespace

int SetFormula(const std::string& text) {
    int status = 0;
    try {
        if (!CurrentFormula) CurrentFormula = new FormulaNode();
        BuildNode(CurrentFormula, text);
    } catch (...) {
        status = 200;
    }
    try {
        CurrentProgram.Build(CurrentFormula);
    } catch (...) {
        CurrentProgram.Clear();  // out of memory: the tree walk serves
    }
    return status;
}

double FormulaValueXY(double x, double y) {
    run_control::CheckStop();  // every formula topic evaluates here: a stop request ends its run
    return CurrentProgram.Ready() ? CurrentProgram.Run(x, y) : EvaluateAtXY(CurrentFormula, x, y);
}

double FormulaValue(double x) { return FormulaValueXY(x, 0); }

double FirstDerivative(double x) {
    const double t = StoreDouble(x + kDerivativeStep);
    const double a = FormulaValue(t);
    const double b = FormulaValue(x);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}

double SecondDerivative(double x) {
    const double t = StoreDouble(x + kDerivativeStep);
    const double a = FirstDerivative(t);
    const double b = FirstDerivative(x);
    return StoreDouble((static_cast<Extended>(a) - b) / kDerivativeStep);
}
