/*
 * Reads a formula page's fields into numbers and prepares its formula for a run, raising an error
 * that names the field when a text cannot be used. An end of the interval is tried as a decimal
 * integer, then as a real, and last as a constant formula, which is checked, built into a tree,
 * searched for variables and evaluated once. ReadEnds does this for A and then B, so a fault in A
 * is reported first.
 */
#include "runs/PageInput.h"

#include <memory>
#include <vector>

#include "formula/FormulaCheck.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"
#include "runs/CellTexts.h"

void CheckMethodChosen(int position, std::size_t count) {
    // With a count of 0 every position is refused.
    if (position < 0 || static_cast<std::size_t>(position) >= count) Raise(ErrorKind::MethodNotChosen);
}

namespace {

// No variable and no random draw anywhere in the tree.
bool IsConstantTree(const FormulaNode* root) {
    // An explicit stack replaces recursion, so a deeply nested formula does not use up the call
    // stack. Absent children are pushed too and skipped when popped.
    std::vector<const FormulaNode*> pending{root};
    while (!pending.empty()) {
        const FormulaNode* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        const FormulaOperation op = node->Operation;
        if (op == &OpReadX || op == &OpReadY || op == &OpReadZ || op == &OpRandomReal || op == &OpRandomInteger)
            return false;
        pending.push_back(node->Left);
        pending.push_back(node->Right);
    }
    return true;
}

double ConstantFormulaValue(const std::string& text, const std::string& field) {
    const std::vector<FormulaFinding> findings = CheckFormula(text);
    // Only findings of level Error stop the reading; the first one becomes the message.
    for (const FormulaFinding& finding : findings)
        if (finding.level == FindingLevel::Error) Raise(ErrorKind::FieldError, field + ": " + finding.message);
    const OwnedFormulaTree tree(BuildNode(nullptr, text));
    if (!IsConstantTree(tree.get())) Raise(ErrorKind::FieldNotConstant, field + ": «" + text + "»");
    try {
        // The tree holds no variable at this point, so the 0 passed in does not affect the result.
        return EvaluateAt(tree.get(), 0);
    } catch (const Error& error) {
        Raise(ErrorKind::FieldError, field + " = «" + text + "»: " + error.what());
    }
}

}  // namespace

double ReadEndField(const std::string& text, const std::string& field, bool& whole) {
    std::int32_t wholeValue = 0;
    // Read as the formula language reads it: 0x10 is no number there, so it is none here either.
    whole = TryStrToDecimalInt(text, wholeValue);
    // A whole number too large for 32 bits is read as a real below, so `whole` stays false and
    // ReadEnds writes a note for it.
    if (whole) return wholeValue;
    double value = 0;
    switch (ReadTypedReal(text, value)) {
    case TypedReal::Number: return value;
    case TypedReal::OutOfRange: Raise(ErrorKind::NumberOutOfRange, field + ": «" + text + "»");
    case TypedReal::NotANumber: break;
    }
    // An empty or all-spaces text is reported as no number here, before it could reach the formula
    // check.
    if (text.find_first_not_of(' ') == std::string::npos) Raise(ErrorKind::NotANumber, field + ": «" + text + "»");
    return ConstantFormulaValue(text, field);
}

IntervalEnds ReadEnds(const FormulaPageInput& input) {
    IntervalEnds ends;
    bool wholeA = false, wholeB = false;
    ends.a = ReadEndField(input.a, "Поле A", wholeA);
    ends.b = ReadEndField(input.b, "Поле B", wholeB);
    // One end that is not whole puts both into the note: for 0 and pi/2, A appears as its plain
    // value and B as its text followed by its value.
    if (!wholeA || !wholeB) {
        const auto shown = [](const std::string& text, double value, bool whole) {
            return whole ? ValueText(value) : text + " (=" + ValueText(value) + ")";
        };
        ends.note = "  для A=" + shown(input.a, ends.a, wholeA) + ", B=" + shown(input.b, ends.b, wholeB);
    }
    return ends;
}

double ReadNumberField(const std::string& text, const std::string& field) { return ReadRequiredNumber(text, field); }

CompiledFormula CompileRunFormula(const std::string& text) {
    CompiledFormula f(text);
    // Must come before the return, so that a formula that failed to compile never reaches a
    // method.
    f.CheckCompiled();
    f.BindRun(&run_control::CurrentRun());
    return f;
}
