// The parameters a student may change: a method's tolerance ε, its step h and its bound of passes, typed
// into a page's "Параметри" group or given as --eps, --step and --max-iter. Their texts, which method of a
// page uses which of them, their reading with the refusals, and the output line naming the values used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Relaxation: SOR's factor ω; Pivoting: whether LU decomposition picks the largest pivot of each column.
enum class ParameterKind { Eps, Step, MaxIterations, Relaxation, Pivoting };
inline constexpr ParameterKind kParameterKinds[] = {ParameterKind::Eps, ParameterKind::Step,
                                                    ParameterKind::MaxIterations, ParameterKind::Relaxation,
                                                    ParameterKind::Pivoting};

// The texts as typed; nothing where the default applies (an option not given).
struct ParameterTexts {
    std::optional<std::string> eps = std::nullopt;
    std::optional<std::string> step = std::nullopt;
    std::optional<std::string> maxIterations = std::nullopt;
    std::optional<std::string> relaxation = std::nullopt;
    std::optional<std::string> pivoting = std::nullopt;

    std::optional<std::string>& operator[](ParameterKind kind);
    const std::optional<std::string>& operator[](ParameterKind kind) const;
};

// One parameter as a method uses it.
struct MethodParameter {
    std::string label;     // the field's label and the name in its messages: "Точність ε"
    std::string noteName;  // in the output line: a real as "ε=0.001", a count as "найбільша кількість ітерацій 1000"
    double defaultValue;
    std::int64_t largest = 0;  // a count: the largest allowed (from `smallest`); 0 for a real, which must be > 0
    std::int64_t smallest = 1; // a count: the least allowed
    double below = 0;          // a real: when above 0, the value must also be below it
};

// The parameters as the pages name them: "Точність ε", "Крок h", "Найбільша кількість ітерацій" (a count up to `largest`).
MethodParameter Tolerance(double defaultValue);
MethodParameter Step(double defaultValue);
MethodParameter IterationBound(std::int64_t defaultValue, std::int64_t largest);
// SOR's "Параметр релаксації ω", in (0; below).
MethodParameter RelaxationFactor(double defaultValue, double below);
// LU decomposition's "Вибір головного елемента (1 — так, 0 — ні)": a count from 0 to 1.
MethodParameter PivotingChoice(bool defaultValue);

// A page's parameters: what method `method` of its list uses for `kind`, or nothing where it uses none.
using ParameterTable = std::optional<MethodParameter> (*)(ParameterKind kind, int method);

// The most steps or cells a step may give, and the most passes a bound may allow: about 10^8 evaluations
// of the formula, from a few seconds to a minute.
inline constexpr std::int64_t kMaxRunSteps = 100'000'000;

// A parameter's default as its field shows it: a real in the general number format, a count in digits.
std::string DefaultText(const MethodParameter& parameter);

// The values a run uses, by kind (the default where the method uses none), and the line that names them.
struct ParameterValues {
    double eps = 0, step = 0, maxIterations = 0, relaxation = 0, pivoting = 0;
    std::string note;  // "  з параметрами: ε=0.001, найбільша кількість ітерацій 1000"; empty when every value is its default

    double& operator[](ParameterKind kind);
    double operator[](ParameterKind kind) const;
};

// Reads the parameters that `method` uses from their texts; the texts of the others are not read. A text
// that is no number raises NotANumber or NumberOutOfRange naming the field; a real not above 0 raises
// ParameterNotPositive (one not below its bound ParameterNotBelow); a count that is not a whole number from its
// smallest to its largest raises ParameterNotWhole.
ParameterValues ReadParameters(const ParameterTexts& texts, ParameterTable table, int method);

// A step that gives |b − a| / step steps (or cells) beyond kMaxRunSteps raises TooManySteps, whether the
// student typed it or it is the method's default (`parameter` names the field in the message).
void CheckStepCount(double a, double b, double step, const MethodParameter& parameter);
