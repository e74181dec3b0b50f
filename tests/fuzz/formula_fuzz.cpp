// Compiles any text and evaluates it at a few points. A crash, a sanitizer report, a compile that
// differs from the literal steps, or a compiled program that differs from the tree walk is a finding.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../core/formula_reference.h"
#include "formula/FormulaProgram.h"
#include "formula/current_formula.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"

namespace {

// The literal compile rescans every operand, so it checks only the shorter texts.
constexpr std::size_t kReferenceLength = 256;

[[noreturn]] void Finding(const char* what, const std::string& text) {
    std::fprintf(stderr, "finding: %s for '%s'\n", what, text.c_str());
    std::abort();
}

struct Outcome {
    bool failed = false;
    std::uint64_t bits = 0;
    std::string error;
    std::uint32_t seed = 0;
    bool operator==(const Outcome&) const = default;
};

template <typename F>
Outcome Capture(F&& action) {
    Outcome outcome;
    try {
        outcome.bits = std::bit_cast<std::uint64_t>(action());
    } catch (const Error& error) {
        outcome.failed = true;
        outcome.error = error.what();
    }
    outcome.seed = RandomSeed;
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Tree tree;
    const Outcome compiled = Capture([&] {
        tree.reset(BuildNode(nullptr, text));
        return 0.0;
    });
    if (size <= kReferenceLength) {
        Tree literal;
        const Outcome reference = Capture([&] {
            literal = ReferenceBuild(text);
            return 0.0;
        });
        if (reference.error != compiled.error) Finding("compile error differs from the literal steps", text);
        if (!compiled.failed && !SameTree(tree.get(), literal.get()))
            Finding("tree differs from the literal steps", text);
    }

    if (tree) {
        FormulaProgram program;
        program.Build(tree.get());
        const double points[][2] = {{0, 0}, {1, 3}, {-2.5, 0.5}, {1e10, -1}, {0.5, 1e-300}};
        for (const auto& point : points) {
            RandomSeed = 7;
            const Outcome walked = Capture([&] { return EvaluateAtXY(tree.get(), point[0], point[1]); });
            RandomSeed = 7;
            const Outcome run = Capture([&] { return program.Run(point[0], point[1]); });
            if (!(walked == run)) Finding("compiled program differs from the tree walk", text);
        }
    }

    // The current formula, also after a failed compile.
    SetFormula(text);
    Capture([] { return FormulaValue(1.5); });
    Capture([] { return SecondDerivative(-0.5); });
    return 0;
}
