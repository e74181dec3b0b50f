// A second path through the compiler for checking BuildNode: the steps done literally on texts, one
// SplitFormula per node and the number conversion per operand, recursing as the steps read. Slow (it
// copies and rescans every operand text) and as deep as the tree, so it checks short texts only.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "formula/evalcomp.h"
#include "platform/Errors.h"

struct TreeDeleter {
    void operator()(FormulaNode* node) const { ReleaseTree(node); }
};
using Tree = std::unique_ptr<FormulaNode, TreeDeleter>;

inline Tree ReferenceBuild(const std::string& text) {
    Tree node(new FormulaNode());
    const FormulaSplit split = SplitFormula(text);
    node->Operation = split.Operation;
    const auto fill = [](const std::string& operand, FormulaNode*& link, double& value) {
        if (operand.empty() || IsFormulaNumber(operand)) {
            value = FormulaNumberValue(operand);
        } else {
            link = ReferenceBuild(operand).release();
        }
    };
    fill(split.LeftText, node->Left, node->LeftValue);
    fill(split.RightText, node->Right, node->RightValue);
    return node;
}

// Same operations, same links, same constants bit for bit where no link replaces them.
inline bool SameTree(const FormulaNode* a, const FormulaNode* b) {
    if (!a || !b) return a == b;
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return a->Operation == b->Operation && (a->Left || bits(a->LeftValue) == bits(b->LeftValue)) &&
           (a->Right || bits(a->RightValue) == bits(b->RightValue)) && SameTree(a->Left, b->Left) &&
           SameTree(a->Right, b->Right);
}
