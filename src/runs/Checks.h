// The conditions a textbook states for a method, checked before a run (from its input) and after it
// (from its answer): each met, not met or unknown, with its numbers and why it matters. A run adds them
// through the calling thread's collector, which is unbound by default: then no check is computed at all.
// A check only reads: it never changes a result, the random sequence or the run's count of passes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class CheckStatus { Met, NotMet, Unknown };
// Before: from the input alone; after: from the answer as well.
enum class CheckStage { Before, After };

struct Check {
    Check() = default;
    Check(std::string checkName, CheckStatus checkStatus, std::string checkWhy, std::string checkNumbers,
          CheckStage checkStage)
        : name(std::move(checkName)), status(checkStatus), why(std::move(checkWhy)), numbers(std::move(checkNumbers)),
          stage(checkStage) {}

    std::string name;     // short: "f(A)·f(B) < 0"
    CheckStatus status = CheckStatus::Unknown;
    std::string why;      // one sentence for a student
    std::string numbers;  // the numbers behind the status: "f(A)=-1, f(B)=3"
    CheckStage stage = CheckStage::Before;
    // For the check of the answer's digits when it holds: what the answer line may add, "5 вірних цифр".
    std::string answerNote;
};

using CheckList = std::vector<Check>;

// Binds the calling thread's collector to `list` (nullptr: none) for the scope's lifetime; checks are added
// to the list's end.
class ChecksScope {
public:
    explicit ChecksScope(CheckList* list);
    ~ChecksScope();
    ChecksScope(const ChecksScope&) = delete;
    ChecksScope& operator=(const ChecksScope&) = delete;

private:
    CheckList* previous_;
};

// Whether a run on this thread should compute its checks.
bool CollectingChecks();
// Adds to the bound list; nothing while unbound.
void AddCheck(Check check);

// "✓", "✗" or "?".
const char* CheckMark(CheckStatus status);
// One line of text: mark, name, numbers and why.
std::string CheckLine(const Check& check);
// The first answer note among the checks ("" when none holds).
std::string AnswerNote(const CheckList& checks);

// Helpers of the topics' checks.
namespace checks {

// Runs `compute` as a check does: the random sequence, the variable cells and the run's count of passes
// are put back afterwards, and a fault of the formula (anything but a stop request) is returned as its
// text instead of being raised. Returns "" when `compute` finished.
std::string Quietly(const std::function<void()>& compute);

// The number of sample points on an interval: enough to see a sign change of a smooth function, few
// enough that a check costs about as much as a short run.
inline constexpr int kSamples = 200;
// x_k = a + k·(b − a)/kSamples, k = 0 … kSamples.
double SamplePoint(double a, double b, int k);

// How many significant digits of `value` an absolute error bound `error` leaves correct (0 … 15, the
// digits the output box prints): a digit of weight 10^k is correct while error ≤ 10^k / 2.
int TrustedDigits(double value, double error);
// The after-check of the digits to trust, from the error bound and where it comes from.
Check DigitsCheck(double value, double error, const std::string& source);
// How many decimal places after the point an absolute error bound leaves correct (0 … 15): the place of
// weight 10^−k is correct while error ≤ 10^−k / 2.
int TrustedPlaces(double error);
// DigitsCheck for an answer that may lie at or near 0, where significant digits say nothing: when the
// error leaves no significant digit (or the answer is 0) but some decimal places, it counts those places.
Check DigitsOrPlacesCheck(double value, double error, const std::string& source);
// The same when no bound could be found: status unknown with the reason.
Check DigitsUnknown(const std::string& reason);

// A derived quantity (a value of f, a derivative, a norm, a residual, an estimate): 3 significant digits.
std::string Num(double value);
// An upper bound (after "≤"): 3 digits rounded up, so that the text is still a bound.
std::string Bound(double value);
// An input or an answer as computed (an end, a node, a step, x*): up to 15 digits, none of them noise.
std::string Value(double value);

}  // namespace checks
