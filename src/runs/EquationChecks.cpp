// The equations page's checks: the conditions under which chords, tangents, the combined method,
// bisection and simple iteration converge to the root on [A; B], and how close the answer is.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "formula/Pohidna.h"
#include "methods/uRivnana.h"
#include "platform/Extended.h"
#include "runs/Checks.h"
#include "runs/TopicChecks.h"

using checks::Num;

namespace {

// The values are positions in the page's method list, because the run passes its list index here
// as `method`; reordering one side alone would apply the wrong conditions.
enum : int { kChord, kTangent, kCombined, kBisection, kIteration };

// Rounds of narrowing the interval on which m₁ is taken.
constexpr int kResidualPasses = 3;

bool UsesDerivatives(int method) { return method == kChord || method == kTangent || method == kCombined; }

// g at the sample points of [a; b]; `fault` names the first point where g could not be computed.
struct Samples {
    // The two vectors run in parallel: values[k] was taken at xs[k].
    std::vector<double> xs, values;
    std::string fault;
};

Samples Sample(double a, double b, const std::function<double(double)>& g) {
    Samples samples;
    samples.fault = checks::Quietly([&] {
        for (int k = 0; k <= checks::kSamples; ++k) {
            const double x = checks::SamplePoint(a, b, k);
            // g is evaluated before either vector grows, so an error leaves both equally long,
            // holding the points before the failure.
            samples.values.push_back(g(x));
            samples.xs.push_back(x);
        }
    });
    return samples;
}

// The sign check of f′ or f″: the points between samples where the sign changes (at most three named).
Check SignCheck(double a, double b, const std::string& name, const std::function<double(double)>& g,
                const std::string& why) {
    Check check{name, CheckStatus::Met, why, "", CheckStage::Before};
    const Samples s = Sample(a, b, g);
    // This return must precede minmax_element: a failure at the first point leaves no values, and
    // the iterators dereferenced below would then be end iterators.
    if (!s.fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = "не обчислюється на [A; B]: " + s.fault;
        return check;
    }
    std::string changes;
    int count = 0;
    double lastSign = 0;
    for (std::size_t k = 0; k < s.values.size(); ++k) {
        const double sign = (s.values[k] > 0) - (s.values[k] < 0);
        // A zero is neither a change nor a new reference sign: 2, 0, 3 counts none, while 2, 0, −1
        // counts one, found when −1 is compared with the remembered plus.
        if (sign == 0) continue;
        if (lastSign != 0 && sign != lastSign) {
            // The place named is the midpoint of the last two samples, so 2, 0, −1 at x = 0, 1, 2
            // is reported near 1.5. Index k − 1 exists because lastSign is nonzero only after an
            // earlier sample.
            if (++count <= 3) changes += (changes.empty() ? "" : ", ") + Num((s.xs[k - 1] + s.xs[k]) / 2);
        }
        lastSign = sign;
    }
    const auto [lo, hi] = std::minmax_element(s.values.begin(), s.values.end());
    const std::string range = "від " + Num(*lo) + " до " + Num(*hi) + " у " +
                              std::to_string(checks::kSamples + 1) + " точках";
    if (count == 0) {
        check.numbers = range;
        return check;
    }
    check.status = CheckStatus::NotMet;
    check.numbers = range + "; змінює знак біля x≈" + changes + (count > 3 ? " та ще " + std::to_string(count - 3) : "");
    return check;
}

// The least |f′| on [lo; hi] where f′ keeps its sign there; 0 where it changes sign or cannot be computed.
double LeastSlope(double lo, double hi) {
    const Samples slopes = Sample(lo, hi, FirstDerivative);
    if (!slopes.fault.empty()) return 0;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < slopes.values.size(); ++k) {
        // A zero slope ends in 0 either way: among positive slopes it fails this comparison, among
        // negative ones it passes but becomes the minimum. Callers therefore need only test for a
        // result above 0.
        if ((slopes.values[k] > 0) != (slopes.values[0] > 0)) return 0;
        least = std::min(least, std::fabs(slopes.values[k]));
    }
    return least;
}

Check BracketCheck(double a, double b, int method) {
    // This selects only the explanation; the status is worked out the same way for every method.
    const bool required = method == kChord || method == kCombined || method == kBisection;
    Check check{"f(A)·f(B) < 0", CheckStatus::Met,
                required ? "Метод шукає корінь між кінцями A і B: різні знаки f на кінцях гарантують, що корінь там є."
                         : "Різні знаки f на кінцях означають, що на [A; B] є корінь; цей метод починає з однієї точки "
                           "і може знайти корінь і поза відрізком.",
                "", CheckStage::Before};
    double fa = 0, fb = 0;
    const std::string fault = checks::Quietly([&] {
        fa = FormulaValue(a);
        fb = FormulaValue(b);
    });
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault;
        return check;
    }
    check.numbers = "f(A)=" + Num(fa) + ", f(B)=" + Num(fb);
    // A root exactly at an end keeps the status Met although the product is then 0. The signs are
    // compared rather than multiplied, since a product of two tiny values could underflow to 0.
    if (fa == 0 || fb == 0) check.numbers += " (корінь на кінці відрізка)";
    else if ((fa > 0) == (fb > 0)) check.status = CheckStatus::NotMet;
    return check;
}

// Newton's start x0 must satisfy f(x0)·f″(x0) > 0, or the first tangent may leave [A; B].
Check FourierCheck(double a, double b) {
    Check check{"Умова Фур'є для початку дотичних", CheckStatus::Met,
                "Дотичні, проведені з кінця, де f(x₀)·f″(x₀) > 0, наближаються до кореня з одного боку й не "
                "виходять за відрізок.",
                "", CheckStage::Before};
    double x0 = 0, f0 = 0, d2 = 0;
    const std::string fault = checks::Quietly([&] {
        x0 = TangentStartEnd(a, b);  // the end the method starts its tangents from
        f0 = FormulaValue(x0);
        d2 = SecondDerivative(x0);
    });
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault;
        return check;
    }
    check.numbers = "x₀=" + Num(x0) + ", f(x₀)=" + Num(f0) + ", f″(x₀)≈" + Num(d2);
    // The negated comparison also rejects a zero or NaN product: f(x₀) = 4 with f″(x₀) = 0 is
    // NotMet.
    if (f0 == 0) check.numbers += " (x₀ — уже корінь)";
    else if (!(static_cast<Extended>(f0) * d2 > 0)) check.status = CheckStatus::NotMet;
    return check;
}

// Simple iteration's φ(x) = x − f(x)/f′(A): |φ′| ≤ q < 1 and φ mapping [A; B] into itself.
void IterationChecks(double a, double b) {
    double slope = 0;
    const std::string fault = checks::Quietly([&] { slope = FirstDerivative(a); });
    Check contraction{"|φ′(x)| < 1 на [A; B]", CheckStatus::Met,
                      "Ітерація x = φ(x) збігається, якщо φ стискає: |φ′(x)| ≤ q < 1; чим менше q, тим швидше.", "",
                      CheckStage::Before};
    Check inside{"φ([A; B]) ⊂ [A; B]", CheckStatus::Met,
                 "Наближення не повинні виходити з відрізка, де виконано умову стиску.", "", CheckStage::Before};
    // Both functions sampled below divide by this slope, so neither can be judged without it; both
    // checks are still added, as Unknown.
    if (!fault.empty() || slope == 0) {
        contraction.status = inside.status = CheckStatus::Unknown;
        contraction.numbers = inside.numbers = fault.empty() ? "f′(A)=0: φ(x) = x − f(x)/f′(A) не визначена" : fault;
        AddCheck(contraction);
        AddCheck(inside);
        return;
    }
    const Samples dphi = Sample(a, b, [&](double x) { return 1 - FirstDerivative(x) / slope; });
    if (!dphi.fault.empty()) {
        contraction.status = CheckStatus::Unknown;
        contraction.numbers = dphi.fault;
    } else {
        // The index of the largest |φ′| is kept, not just its size, so that the text can also name
        // the x where it occurs.
        std::size_t at = 0;
        for (std::size_t k = 0; k < dphi.values.size(); ++k)
            if (std::fabs(dphi.values[k]) > std::fabs(dphi.values[at])) at = k;
        const double q = std::fabs(dphi.values[at]);
        contraction.numbers = "φ(x) = x − f(x)/f′(A), f′(A)≈" + Num(slope) + "; найбільше |φ′|≈" + Num(q) +
                              " при x=" + Num(dphi.xs[at]);
        if (!(q < 1)) contraction.status = CheckStatus::NotMet;
    }
    const Samples phi = Sample(a, b, [&](double x) { return x - FormulaValue(x) / slope; });
    if (!phi.fault.empty()) {
        inside.status = CheckStatus::Unknown;
        inside.numbers = phi.fault;
    } else {
        const auto [lo, hi] = std::minmax_element(phi.values.begin(), phi.values.end());
        inside.numbers = "φ на [A; B] від " + Num(*lo) + " до " + Num(*hi);
        // A may be greater than B, so the ends are ordered first; touching an end still counts as
        // inside.
        if (*lo < std::min(a, b) || *hi > std::max(a, b)) inside.status = CheckStatus::NotMet;
    }
    AddCheck(contraction);
    AddCheck(inside);
}

}  // namespace

// Bisection gets the bracket check alone. Simple iteration adds the sign of f′ and its own two
// conditions, and the derivative-based methods add the signs of both derivatives.
void EquationChecksBefore(double a, double b, int method) {
    if (!CollectingChecks()) return;
    AddCheck(BracketCheck(a, b, method));
    if (UsesDerivatives(method) || method == kIteration)
        AddCheck(SignCheck(a, b, "f′ зберігає знак на [A; B]", FirstDerivative,
                           "Якщо f′ не змінює знак, корінь на відрізку єдиний, а хорди й дотичні рухаються до нього "
                           "монотонно."));
    if (UsesDerivatives(method))
        AddCheck(SignCheck(a, b, "f″ зберігає знак на [A; B]", SecondDerivative,
                           "Від знака f″ залежить, який кінець нерухомий для хорд і з якого кінця починати дотичні."));
    if (method == kTangent || method == kCombined) AddCheck(FourierCheck(a, b));
    if (method == kIteration) IterationChecks(a, b);
}

void EquationChecksAfter(double a, double b, int method, double eps, double root) {
    if (!CollectingChecks()) return;
    Check inside{"Корінь лежить на [A; B]", CheckStatus::Met,
                 "Умови, перевірені на [A; B], гарантують лише корінь на цьому відрізку.",
                 "x*=" + Num(root) + ", [A; B]=[" + Num(std::min(a, b)) + "; " + Num(std::max(a, b)) + "]",
                 CheckStage::After};
    if (root < std::min(a, b) || root > std::max(a, b)) inside.status = CheckStatus::NotMet;
    AddCheck(inside);

    // |x* − x| ≤ |f(x*)| / m₁ with m₁ the least |f′| between x and x*: first on [A; B], then again on the
    // smaller interval around x that the first bound leaves for x*, where f′ is usually far from 0.
    double residual = 0;
    const std::string fault = checks::Quietly([&] { residual = std::fabs(FormulaValue(root)); });
    // The residual bound needs the slope over everything between x and x*, so it is not attempted
    // when x* lies outside the sampled interval.
    bool bounded = fault.empty() && inside.status != CheckStatus::NotMet;
    double lo = std::min(a, b), hi = std::max(a, b), m1 = 0, bound = std::numeric_limits<double>::infinity();
    // For f = x² − 2 on [1; 2] with x* = 1.5 the residual is 0.25. The least slope 2 gives the
    // bound 0.125; on [1.375; 1.625] the slope 2.75 gives about 0.0909; the third pass gives about
    // 0.0887, against a true error near 0.0858.
    for (int pass = 0; bounded && pass < kResidualPasses; ++pass) {
        const double least = LeastSlope(lo, hi);
        if (!(least > 0)) {
            // Failure on the first pass means there is no bound at all; on a later pass the bound
            // and m₁ already found stay in use.
            bounded = pass > 0;
            break;
        }
        m1 = least;
        bound = std::min(bound, residual / m1);
        // A zero residual gives a zero bound, and narrowing further would shrink the interval to
        // the single point x*.
        if (bound == 0) break;
        lo = std::max(lo, root - bound);
        hi = std::min(hi, root + bound);
    }
    const bool brackets = method == kBisection || method == kCombined;
    double error = bounded ? bound : std::numeric_limits<double>::infinity();
    // For these two methods half the tolerance also limits the error, so the smaller figure is
    // taken; it works even when the bound is infinite because m₁ is unknown.
    if (brackets) error = std::min(error, eps / 2);
    Check residualCheck{"Нев'язка |f(x*)|", CheckStatus::Unknown,
                        "Похибку кореня оцінює |x* − x| ≤ |f(x*)| / m₁, де m₁ — найменше |f′| між x і x*.", "",
                        CheckStage::After};
    if (!fault.empty()) residualCheck.numbers = fault;
    else {
        residualCheck.numbers = "|f(x*)|=" + Num(residual);
        if (bounded) residualCheck.numbers += ", m₁≈" + Num(m1) + ", оцінка похибки " + Num(bound);
        else residualCheck.numbers += "; m₁ невідоме: f′ змінює знак, дорівнює 0 або корінь поза [A; B]";
        if (brackets) residualCheck.numbers += "; корінь між двома наближеннями: похибка ≤ ε/2=" + Num(eps / 2);
        // With neither a bound nor a bracket the status stays Unknown. A bound of 0.0887 with ε =
        // 0.001 would be NotMet for the tangent method.
        if (bounded || brackets) residualCheck.status = error <= eps ? CheckStatus::Met : CheckStatus::NotMet;
        residualCheck.numbers += " (ε=" + Num(eps) + ")";
    }
    AddCheck(residualCheck);

    // `error == bound` tells which estimate won, so the wording matches the figure used. Without
    // either estimate ε itself stands in, and the text says that nothing guarantees it.
    if (bounded || brackets)
        AddCheck(checks::DigitsCheck(root, error, error == bound ? "за нев'язкою" : "ε/2: корінь між двома наближеннями"));
    else AddCheck(checks::DigitsCheck(root, eps, "за ε та останньою зміною, без гарантії"));
}
