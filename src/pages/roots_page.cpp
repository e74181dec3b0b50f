/*
 * Builds the root-finding page by handing FormulaPage a description of it: the method list, a run
 * callback, a comparison callback and two parameter fields of its own. RootsOwnFields ties each of
 * those fields to a member of FormulaPageInput and to a predicate that tells which methods read
 * it. RegisterRootsPage then puts the class under page number 0.
 */
#include "pages/roots_page.h"

#include "pages/page_registry.h"
#include "runs/Compare.h"
#include "topics/roots.h"

namespace {

// "Кратність m" for Newton's method for a multiple root, "φ(x)=" for simple iteration.
std::vector<OwnParameterField> RootsOwnFields() {
    // Both lambdas capture by value, so a predicate stays valid after this function returns. The
    // inner one takes the method's index and asks RootsMethodReads about the one field it was made
    // for.
    const auto reads = [](RootsField field) { return [field](int method) { return RootsMethodReads(field, method); }; };
    return {{"multiplicity", QString::fromUtf8(kMultiplicityLabel),
             QStringLiteral("Кратність кореня для методу дотичних для кратного кореня: ціле число від 1 до %1. "
                            "Порожнє поле — програма оцінює кратність за ходом ітерацій")
                 .arg(kMaxMultiplicity),
             QStringLiteral("оцінюється"), &FormulaPageInput::multiplicity, reads(RootsField::Multiplicity)},
            {"phi", QString::fromUtf8(kPhiLabel),
             QStringLiteral("Для методу простої ітерації: ваша φ(x) мовою формул, напр. cos(x); ітерації x = φ(x) "
                            "починаються з A. Порожнє поле — φ(x) = x − f(x)/f′(A) від середини відрізка"),
             QStringLiteral("x − f(x)/f′(A)"), &FormulaPageInput::phi, reads(RootsField::Phi)}};
}

}  // namespace

RootsPage::RootsPage()
    : FormulaPage({"RootsPage", QStringLiteral("Наближене розв'язування рівнянь"), &RootsMethodList().names,
                   [](const FormulaPageInput& input, const CompiledFormula& f) { RunRoots(input, f); },
                   false, RootsParameter,
                   [](const FormulaPageInput& input, const CompiledFormula& f, const std::optional<std::string>& exact) {
                       return CompareRoots(input, f, exact);
                   },
                   RootsOwnFields()}) {}

void RegisterRootsPage() {
    RegisterPageClass<RootsPage>("RootsPage", "TfrmEguation");  // was: TfrmEguation
    RegisterPage(0, "RootsPage");
}
