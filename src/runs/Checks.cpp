/*
 * Collects a run's checks in a per-thread list and works out how many digits of an answer its
 * error bound leaves correct. A check reaches a list only while a ChecksScope binds one; scopes
 * nest, since each puts back the list it replaced. The digit checks turn a value and an absolute
 * error into a Check, which CheckLine and AnswerNote later turn into text.
 */
#include "runs/Checks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "formula/evalcomp.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "platform/RunControl.h"

namespace {
// Per thread, so runs on different threads add to separate lists. The pointer is borrowed: the
// list must outlive the scope that binds it.
thread_local constinit CheckList* boundChecks = nullptr;
}  // namespace

ChecksScope::ChecksScope(CheckList* list) : previous_(boundChecks) { boundChecks = list; }
ChecksScope::~ChecksScope() { boundChecks = previous_; }

bool CollectingChecks() { return boundChecks != nullptr; }

void AddCheck(Check check) {
    if (boundChecks) boundChecks->push_back(std::move(check));
}

const char* CheckMark(CheckStatus status) {
    switch (status) {
    case CheckStatus::Met: return "✓";
    case CheckStatus::NotMet: return "✗";
    case CheckStatus::Unknown: break;
    }
    return "?";
}

std::string CheckLine(const Check& check) {
    std::string line = std::string(CheckMark(check.status)) + " " + check.name;
    if (!check.numbers.empty()) line += ": " + check.numbers;
    if (!check.why.empty()) line += " — " + check.why;
    return line;
}

std::string AnswerNote(const CheckList& checks) {
    for (const Check& check : checks)
        if (!check.answerNote.empty()) return check.answerNote;
    return "";
}

namespace {

std::string DigitsNote(int digits) { return CountText(digits, "вірна цифра", "вірні цифри", "вірних цифр"); }

}  // namespace

namespace checks {

std::string Quietly(const std::function<void()>& compute) {
    const std::uint32_t seed = RandomSeed;
    const double x = VarX, y = VarY, z = VarZ;
    const std::uint64_t passes = run_control::Iterations();
    std::string fault;
    try {
        compute();
    } catch (const Error& error) {
        // A stop request has to end the whole run, so it is raised again rather than returned as a
        // fault's text.
        if (error.kind() == ErrorKind::Cancelled) {
            RandomSeed = seed;
            throw;
        }
        fault = error.what();
    }
    RandomSeed = seed;
    VarX = x, VarY = y, VarZ = z;
    // Takes back only the passes counted during compute, so those the run made before stay in its
    // count.
    const std::uint64_t added = run_control::Iterations() - passes;
    if (added) run_control::CurrentRun().RemoveIterations(added);
    return fault;
}

double SamplePoint(double a, double b, int k) {
    if (k >= kSamples) return b;  // the end itself, not within a rounding of it
    // Widened before subtracting: where long double has more range than double, b − a cannot
    // overflow even for ends near ±1e308.
    return static_cast<double>(a + (static_cast<long double>(b) - a) * k / kSamples);
}

int TrustedDigits(double value, double error) {
    // No answer is better than its own rounding to a 64-bit real.
    error = std::max(std::fabs(error), std::fabs(value) * DBL_EPSILON / 2);
    // Zero has no leading digit to count from. A NaN error also ends here, because std::max
    // returns its first argument when the comparison is false.
    if (value == 0 || !std::isfinite(error) || !std::isfinite(value)) return 0;
    // Reached only for a value so tiny that its own rounding term underflows to 0; log10 of 0 is
    // avoided.
    if (error == 0) return 15;
    // For value 3.14159 and error 0.0004, leading is 0 and lowest is ceil(log10(0.0008)) = −3,
    // which gives 4 digits. An error larger than the value makes the count negative, and the clamp
    // turns it into 0.
    const double leading = std::floor(std::log10(std::fabs(value)));
    const double lowest = std::ceil(std::log10(2 * error));
    return static_cast<int>(std::clamp(leading - lowest + 1, 0.0, 15.0));
}

Check DigitsCheck(double value, double error, const std::string& source) {
    const int digits = TrustedDigits(value, error);
    Check check;
    // TrustedDigits gives 0 for a zero answer, which would read as NotMet below; this branch
    // reports the bound alone and leaves answerNote empty.
    if (value == 0) {
        check.name = "Вірні цифри відповіді";
        check.stage = CheckStage::After;
        check.status = CheckStatus::Met;
        check.numbers = "відповідь 0 відома з похибкою ≤ " + Bound(error) + " (" + source + ")";
        check.why = "Вікно виводу завжди друкує 15 цифр, але довіряти можна лише стільком, скільки дозволяє похибка.";
        return check;
    }
    check.name = "Вірні цифри відповіді";
    check.stage = CheckStage::After;
    check.status = digits > 0 ? CheckStatus::Met : CheckStatus::NotMet;
    if (digits > 0) check.answerNote = DigitsNote(digits);
    check.numbers = "похибка ≤ " + Bound(error) + " (" + source + "), тож вірних значущих цифр приблизно " +
                    std::to_string(digits) + " з 15 надрукованих";
    check.why = "Вікно виводу завжди друкує 15 цифр, але довіряти можна лише стільком, скільки дозволяє похибка.";
    return check;
}

int TrustedPlaces(double error) {
    error = std::fabs(error);
    if (!std::isfinite(error)) return 0;
    if (error == 0) return 15;
    // An error of 0.0004 gives floor(3.09) = 3 places; an error of 3 gives −1, clamped to 0.
    return static_cast<int>(std::clamp(std::floor(-std::log10(2 * error)), 0.0, 15.0));
}

Check DigitsOrPlacesCheck(double value, double error, const std::string& source) {
    const int places = TrustedPlaces(error);
    // Value 0.0002 with error 0.0004 has no correct digit but 3 correct places, so the places are
    // reported. Value 2 with error 3 has neither and goes to DigitsCheck, which marks it NotMet.
    if ((value != 0 && TrustedDigits(value, error) > 0) || places == 0) return DigitsCheck(value, error, source);
    Check check;
    check.name = "Вірні цифри відповіді";
    check.stage = CheckStage::After;
    check.status = CheckStatus::Met;
    check.answerNote = CountText(places, "вірний знак", "вірні знаки", "вірних знаків") + " після коми";
    check.numbers = "похибка ≤ " + Bound(error) + " (" + source + "): відповідь близька до 0, тож значущих цифр " +
                    "не гарантовано, але вірних знаків після коми приблизно " + std::to_string(places);
    check.why = "Біля нуля точність відповіді вимірюють абсолютною похибкою: скільки знаків після коми вірні.";
    return check;
}

// Sets no answerNote, so AnswerNote passes over this check.
Check DigitsUnknown(const std::string& reason) {
    Check check;
    check.name = "Вірні цифри відповіді";
    check.stage = CheckStage::After;
    check.status = CheckStatus::Unknown;
    check.numbers = reason;
    check.why = "Вікно виводу завжди друкує 15 цифр, але довіряти можна лише стільком, скільки дозволяє похибка.";
    return check;
}

std::string Num(double value) { return DerivedText(value); }
std::string Bound(double value) { return BoundText(value); }
std::string Value(double value) { return ValueText(value); }

}  // namespace checks
