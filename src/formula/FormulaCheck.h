// The formula check a student sees while typing: the slips that the language would silently read as
// something else (an unknown name read as 0, a minus after an operator, a decimal comma, unbalanced
// brackets, ...), each with its place in the text, a Ukrainian message and, where there is one, the text
// to type instead; and the program's reading of the formula in ordinary notation with its brackets shown.
// Neither changes what the formula computes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class FindingLevel {
    Error,    // the formula would compute something else than it seems to say: the pages do not run it
    Warning,  // a valid reading that differs from ordinary mathematics
};

struct FormulaFinding {
    std::size_t position = 0;  // the first character concerned, 0-based, counted in characters (not bytes)
    std::size_t length = 0;    // characters concerned
    FindingLevel level = FindingLevel::Error;
    std::string message;
    std::string replacement;  // what to type instead of those characters; empty when nothing is suggested
};

// What the page supplies besides x: y on the differential-equations page.
struct FormulaContext {
    bool hasY = false;
};

// One analysis of a formula text: the findings and the reading, from one pass over the text whose cost
// grows as n log n with its length, and whose depth takes no stack. A finding's message is written when it
// is asked for: messages may quote long parts of the text, and the field shows only the first.
class FormulaAnalysis {
public:
    explicit FormulaAnalysis(std::string_view text, FormulaContext context = {});
    ~FormulaAnalysis();
    FormulaAnalysis(FormulaAnalysis&&) noexcept;
    FormulaAnalysis& operator=(FormulaAnalysis&&) noexcept;

    // The findings, errors first, each group in the order of the text; an empty text or a misplaced
    // bracket before everything else.
    std::size_t FindingCount() const;
    FormulaFinding Finding(std::size_t index) const;
    std::vector<FormulaFinding> Findings() const;
    bool HasError() const;
    // Raises FormulaSlip with the first error's description, if there is an error.
    void RaiseFirstError() const;

    // The formula as the language reads it, in ordinary notation: every operand grouped by brackets where
    // the grouping is not the ordinary one, functions with their argument in brackets, unknown names and
    // missing operands as 0. Compiling the reading gives the same values as the formula.
    std::string Reading() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The findings of FormulaAnalysis, every message written.
std::vector<FormulaFinding> CheckFormula(std::string_view text, FormulaContext context = {});

// FormulaAnalysis(text).Reading().
std::string FormulaReading(std::string_view text);

// Whether any finding is an error.
bool HasFormulaError(const std::vector<FormulaFinding>& findings);

// "Формула, символ 3: …" (the position counted from 1), as the message box and the command line say it.
std::string DescribeFinding(const FormulaFinding& finding);
// Raises FormulaSlip with the first error's description, if there is an error.
void RaiseFirstFormulaError(const std::vector<FormulaFinding>& findings);
