// Shared by the tests of the formula topics: the current formula set per case, errors read as text,
// the result log captured, the decimal separator set for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formula/Pohidna.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

// Compiles `text` as the current formula; the test fails if it does not compile.
inline void UseFormula(const std::string& text) { ASSERT_EQ(SetFormula(text), 0) << text; }

// Runs `action` and returns the text of the Error it raised, or nothing.
template <typename F>
std::optional<std::string> ErrorOf(F&& action) {
    try {
        action();
    } catch (const Error& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Sets the decimal separator for one test and restores it after.
struct SeparatorScope {
    std::string saved = DecimalSeparator();
    explicit SeparatorScope(const std::string& separator) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(saved); }
};

// The result log bound to a plain list for the lifetime of the object.
class CapturedLines : public LineList {
public:
    CapturedLines() { SetResultLog(*this); }
    ~CapturedLines() override { ReleaseResultLog(*this); }
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// How many draws of the shared generator `action` makes when it starts from seed 0 (-1 beyond `most`).
// The seed is put back afterwards.
template <typename F>
int DrawsMadeBy(F&& action, int most = 1 << 20) {
    const std::uint32_t saved = RandomSeed;
    RandomSeed = 0;
    action();
    const std::uint32_t after = RandomSeed;
    RandomSeed = 0;
    int draws = 0;
    while (RandomSeed != after && draws <= most) {
        RandomReal();
        ++draws;
    }
    RandomSeed = saved;
    return draws <= most ? draws : -1;
}
