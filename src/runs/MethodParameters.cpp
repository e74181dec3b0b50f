/*
 * Turns the texts typed for a method's parameters into the numbers a run uses, and refuses those
 * outside their limits. ReadParameters walks the kinds in a fixed order, asks the page's table for
 * a MethodParameter, reads the text or takes the default, and builds the output note on the way.
 * The MethodParameter carries the limits, and its `largest` decides throughout whether it is
 * treated as a count or as a real. CheckStepCount stands apart, because it also needs the ends of
 * the interval.
 */
#include "runs/MethodParameters.h"

#include <algorithm>
#include <cmath>

#include "methods/StepCount.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "runs/PageInput.h"

namespace {

bool IsCount(const MethodParameter& parameter) { return parameter.largest > 0; }

std::string Quoted(const MethodParameter& parameter, const std::string& text) {
    return parameter.label + ": «" + text + "»";
}

double ReadValue(const std::string& text, const MethodParameter& parameter) {
    const double value = ReadNumberField(text, parameter.label);
    if (!IsCount(parameter)) {
        // Written as a negation so that a NaN, for which the comparison is false, is refused as
        // well.
        if (!(value > 0)) Raise(ErrorKind::ParameterNotPositive, Quoted(parameter, text));
        if (parameter.below > 0 && !(value < parameter.below))
            Raise(ErrorKind::ParameterNotBelow, Quoted(parameter, text) + "\n" + FloatToStr(parameter.below));
        return value;
    }
    // Tested while still a double, so a huge value is refused before the note casts it to an
    // integer. With smallest 0 and largest 1, the values 0 and 1 pass, 0.5 fails the truncation
    // test and 2 exceeds the upper limit.
    if (value != std::trunc(value) || value < static_cast<double>(parameter.smallest) ||
        value > static_cast<double>(parameter.largest))
        Raise(ErrorKind::ParameterNotWhole, Quoted(parameter, text) + "\n" + std::to_string(parameter.smallest) + "\n" +
                                                std::to_string(parameter.largest));
    return value;
}

std::string NotePart(const MethodParameter& parameter, double value) {
    if (IsCount(parameter)) return parameter.noteName + " " + std::to_string(static_cast<std::int64_t>(value));
    return parameter.noteName + "=" + ValueText(value);
}

}  // namespace

std::optional<std::string>& ParameterTexts::operator[](ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Eps: return eps;
    case ParameterKind::Step: return step;
    case ParameterKind::Relaxation: return relaxation;
    case ParameterKind::Pivoting: return pivoting;
    // Leaves the switch for the return below; a kind added to the enum without its own case would
    // end up there too.
    case ParameterKind::MaxIterations: break;
    }
    return maxIterations;
}

const std::optional<std::string>& ParameterTexts::operator[](ParameterKind kind) const {
    // The cast only shares the selection: the other overload picks a member and writes nothing.
    return const_cast<ParameterTexts&>(*this)[kind];
}

double& ParameterValues::operator[](ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Eps: return eps;
    case ParameterKind::Step: return step;
    case ParameterKind::Relaxation: return relaxation;
    case ParameterKind::Pivoting: return pivoting;
    case ParameterKind::MaxIterations: break;
    }
    return maxIterations;
}

double ParameterValues::operator[](ParameterKind kind) const { return const_cast<ParameterValues&>(*this)[kind]; }

MethodParameter Tolerance(double defaultValue) { return {"Точність ε", "ε", defaultValue}; }
MethodParameter Step(double defaultValue) { return {"Крок h", "h", defaultValue}; }
// `largest` must be above 0, since 0 would make the parameter a real.
MethodParameter IterationBound(std::int64_t defaultValue, std::int64_t largest) {
    return {"Найбільша кількість ітерацій", "найбільша кількість ітерацій", static_cast<double>(defaultValue), largest};
}

MethodParameter RelaxationFactor(double defaultValue, double below) {
    MethodParameter parameter{"Параметр релаксації ω", "ω", defaultValue};
    parameter.below = below;
    return parameter;
}
MethodParameter PivotingChoice(bool defaultValue) {
    MethodParameter parameter{"Вибір головного елемента (1 — так, 0 — ні)", "вибір головного елемента",
                              defaultValue ? 1.0 : 0.0, 1};
    // The field's default of 1 would refuse a typed 0.
    parameter.smallest = 0;
    return parameter;
}

std::string DefaultText(const MethodParameter& parameter) {
    if (IsCount(parameter)) return std::to_string(static_cast<std::int64_t>(parameter.defaultValue));
    return FloatToStr(parameter.defaultValue);
}

ParameterValues ReadParameters(const ParameterTexts& texts, ParameterTable table, int method) {
    ParameterValues values;
    std::string parts;
    bool changed = false;
    for (const ParameterKind kind : kParameterKinds) {
        const std::optional<MethodParameter> parameter = table(kind, method);
        // A kind the method does not use leaves its 0 in `values` and is absent from the note.
        if (!parameter) continue;
        const std::optional<std::string>& text = texts[kind];
        const double value = text ? ReadValue(*text, *parameter) : parameter->defaultValue;
        // Compared by value, so typing the default again is no change. One changed value is enough
        // to put every used parameter into the note, the unchanged ones included.
        changed = changed || value != parameter->defaultValue;
        parts += (parts.empty() ? "" : ", ") + NotePart(*parameter, value);
        values[kind] = value;
    }
    if (changed) values.note = "  з параметрами: " + parts;
    return values;
}

void CheckStepCount(double a, double b, double step, const MethodParameter& parameter) {
    // Counted as the methods count them.
    const Extended steps = RoundedStepCount(a, b, step);
    // The limit itself is allowed: from 0 to 10, a step of 1e-6 gives 10^7 steps and passes, while
    // 1e-8 gives 10^9 and is refused.
    if (steps <= kMaxRunSteps) return;
    // Only a count below 2^63 fits the integer that CountText takes; a larger one is written as a
    // real with a fixed word form.
    const std::string count = steps < 0x1p63L ? CountText(static_cast<std::int64_t>(steps), "крок", "кроки", "кроків")
                                              : ValueText(steps) + " кроків";
    Raise(ErrorKind::TooManySteps,
          parameter.label + "=" + ValueText(step) + "\n" + count + "\n" + std::to_string(kMaxRunSteps));
}
