// Shared by the core tests: errors read as text, the decimal separator set for one test, the result log
// captured in a plain list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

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

// The text of a fault of `kind` raised by the current formula at `point` ("x=0" or "x=0, y=1").
inline std::string FormulaFault(ErrorKind kind, const std::string& point) {
    return ErrorAtFormulaPoint(Error(kind), point).what();
}

// Sets the decimal separator for one test and restores it after.
struct SeparatorScope {
    std::string saved = DecimalSeparator();
    explicit SeparatorScope(const std::string& separator) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(saved); }
};

// Sets the reading forms' style for one test and restores it after.
struct NumberStyleScope {
    NumberStyle saved = CurrentNumberStyle();
    explicit NumberStyleScope(NumberStyle style) { SetNumberStyle(style); }
    ~NumberStyleScope() { SetNumberStyle(saved); }
};

// The result log bound to a plain list for the lifetime of the object.
struct CapturedLines : LineList {
    std::vector<std::string> lines;
    CapturedLines() { SetResultLog(*this); }
    ~CapturedLines() override { ReleaseResultLog(*this); }
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
};
