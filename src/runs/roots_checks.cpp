// The roots' checks: the conditions under which the root-finding methods converge to the root on [A; B],
// and how close the answer is.
// Every value of f they take lies on [A; B]; their derivatives are differences with a step scaled to x,
// and a sign is read from one only where it stands above the difference's rounding noise.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "methods/roots.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"
#include "runs/Checks.h"
#include "runs/roots_checks.h"

using checks::Num;
using checks::Value;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A difference gives a sign only where it exceeds its rounding noise this many times.
constexpr double kNoiseMargin = 2;
// Sample points on the neighbourhood of the answer where f′ is checked for the error bound.
constexpr int kNearSamples = 20;
// Neighbouring numbers on each side of the answer from which f's own rounding noise is read.
constexpr int kNoiseNeighbours = 8;

std::string PointText(int count) { return CountText(count, "точці", "точках", "точках"); }

// A derivative by differences, with what its difference quotient cannot tell: the rounding noise
// (≈ ε·|f| / hⁿ) and the truncation seen as the change from the step h to 2h.
struct Estimate {
    double value = std::numeric_limits<double>::quiet_NaN();
    double noise = kInfinity;
    bool Significant() const { return std::fabs(value) > kNoiseMargin * noise; }
};

// f′ (order 1) or f″ (order 2) at x by one difference of step h: central (direction 0), or one-sided
// towards +h or −h (direction ±1), each of the second order of accuracy.
Estimate Difference(const CompiledFormula& f, int order, double x, double h, int direction) {
    const auto value = [&f](double t) { return static_cast<Extended>(f(t)); };
    const Extended eps = DBL_EPSILON, hh = Extended(h) * h;
    Estimate estimate;
    if (direction == 0) {
        const Extended left = value(x - h), middle = order == 2 ? value(x) : 0, right = value(x + h);
        if (order == 1) {
            estimate.value = static_cast<double>((right - left) / (2 * h));
            estimate.noise = static_cast<double>(eps * (std::fabs(left) + std::fabs(right)) / (2 * h));
        } else {
            estimate.value = static_cast<double>((right - 2 * middle + left) / hh);
            estimate.noise = static_cast<double>(eps * (std::fabs(left) + 2 * std::fabs(middle) + std::fabs(right)) / hh);
        }
        return estimate;
    }
    const double d = direction * h;
    const Extended f0 = value(x), f1 = value(x + d), f2 = value(x + 2 * d);
    if (order == 1) {
        estimate.value = static_cast<double>((-3 * f0 + 4 * f1 - f2) / (2 * d));
        estimate.noise = static_cast<double>(eps * (3 * std::fabs(f0) + 4 * std::fabs(f1) + std::fabs(f2)) / (2 * h));
    } else {
        const Extended f3 = value(x + 3 * d);
        estimate.value = static_cast<double>((2 * f0 - 5 * f1 + 4 * f2 - f3) / hh);
        estimate.noise = static_cast<double>(
            eps * (2 * std::fabs(f0) + 5 * std::fabs(f1) + 4 * std::fabs(f2) + std::fabs(f3)) / hh);
    }
    return estimate;
}

// f′ (order 1) or f″ (order 2) at x on [lo; hi] from values on [lo; hi] only: central differences inside,
// one-sided ones near an end. The step is a power of two near ε^(1/3)·s for f′ and ε^(1/4)·s for f″,
// s = max(|x|, min(1, B − A)), which balances the rounding and the truncation of each formula; on a short
// interval it shrinks until the points fit. The same difference with the step doubled measures the
// truncation, which joins the noise.
Estimate Derivative(const CompiledFormula& f, int order, double x, double lo, double hi) {
    if (!(hi > lo)) return {};
    const double scale = std::max(std::fabs(x), std::min(1.0, hi - lo));
    const double ideal = (order == 1 ? std::cbrt(DBL_EPSILON) : std::sqrt(std::sqrt(DBL_EPSILON))) * scale;
    double h = std::exp2(std::round(std::log2(ideal)));
    const int oneSidedWidth = order == 1 ? 2 : 3;
    // Room for the one-sided formulas of step 2h at either end.
    while (h > 0 && (oneSidedWidth + 1) * 2 * h > hi - lo) h /= 2;
    if (!(h > 0)) return {};
    int direction = 0;
    if (x - 2 * h < lo || x + 2 * h > hi) direction = x + oneSidedWidth * 2 * h <= hi ? 1 : -1;
    Estimate fine = Difference(f, order, x, h, direction);
    const Estimate coarse = Difference(f, order, x, 2 * h, direction);
    fine.noise += std::fabs(fine.value - coarse.value);
    return fine;
}

// The estimates at the sample points of [a; b]; `fault` names the first point where one could not be made.
struct Samples {
    std::vector<double> xs;
    std::vector<Estimate> values;
    std::string fault;
};

Samples Sample(double a, double b, const std::function<Estimate(double)>& g) {
    Samples samples;
    samples.fault = checks::Quietly([&] {
        for (int k = 0; k <= checks::kSamples; ++k) {
            const double x = checks::SamplePoint(a, b, k);
            samples.values.push_back(g(x));
            samples.xs.push_back(x);
        }
    });
    return samples;
}

// The sign check of f′ or f″: a change of sign between two samples whose values stand above their noise
// (at most three named); samples within the noise leave the sign unknown there.
Check SignCheck(const CompiledFormula& f, double a, double b, int order, const std::string& name, const std::string& why) {
    Check check{name, CheckStatus::Met, why, "", CheckStage::Before};
    const double lo = std::min(a, b), hi = std::max(a, b);
    const Samples s = Sample(lo, hi, [&](double x) { return Derivative(f, order, x, lo, hi); });
    if (!s.fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = "не обчислюється на [A; B]: " + s.fault;
        return check;
    }
    std::string changes;
    int count = 0, unclear = 0;
    double lastSign = 0, lastX = 0, unclearFrom = 0, unclearTo = 0, least = kInfinity, most = -kInfinity;
    for (std::size_t k = 0; k < s.values.size(); ++k) {
        const Estimate& e = s.values[k];
        least = std::min(least, e.value);
        most = std::max(most, e.value);
        if (!e.Significant()) {
            if (unclear++ == 0) unclearFrom = s.xs[k];
            unclearTo = s.xs[k];
            continue;
        }
        const double sign = e.value > 0 ? 1 : -1;
        if (lastSign != 0 && sign != lastSign) {
            if (++count <= 3) changes += (changes.empty() ? "" : ", ") + Value((lastX + s.xs[k]) / 2);
        }
        lastSign = sign;
        lastX = s.xs[k];
    }
    check.numbers = "від " + Num(least) + " до " + Num(most) + " у " + PointText(static_cast<int>(s.values.size()));
    if (count > 0) {
        check.status = CheckStatus::NotMet;
        check.numbers += "; змінює знак біля x≈" + changes + (count > 3 ? " та ще " + std::to_string(count - 3) : "");
        return check;
    }
    if (unclear > 0) {
        check.status = CheckStatus::Unknown;
        check.numbers += "; у " + PointText(unclear) +
                         (unclear == 1 ? " (x=" + Value(unclearFrom) + ")" : " (x від " + Value(unclearFrom) + " до " + Value(unclearTo) + ")") +
                         " значення не більше похибки обчислення, тож знак там невідомий";
    }
    return check;
}

Check BracketCheck(const CompiledFormula& f, double a, double b, bool required) {
    Check check{"f(A)·f(B) < 0", CheckStatus::Met,
                required ? "Метод шукає корінь між кінцями A і B: різні знаки f на кінцях гарантують, що корінь там є."
                         : "Різні знаки f на кінцях означають, що на [A; B] є корінь; цей метод починає з однієї точки "
                           "і може знайти корінь і поза відрізком.",
                "", CheckStage::Before};
    double fa = 0, fb = 0;
    const std::string fault = checks::Quietly([&] {
        fa = f(a);
        fb = f(b);
    });
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault;
        return check;
    }
    check.numbers = "f(A)=" + Num(fa) + ", f(B)=" + Num(fb);
    if (fa == 0 || fb == 0) check.numbers += " (корінь на кінці відрізка)";
    else if ((fa > 0) == (fb > 0)) check.status = CheckStatus::NotMet;
    return check;
}

// f(c)·f″(c) > 0 at an end c, judged by f″ above its noise: met, not met, or unknown.
CheckStatus ConvexTowards(double fc, const Estimate& d2) {
    if (fc == 0) return CheckStatus::Met;
    if (!d2.Significant()) return CheckStatus::Unknown;
    return (fc > 0) == (d2.value > 0) ? CheckStatus::Met : CheckStatus::NotMet;
}

std::string SecondDerivativeText(const std::string& at, const Estimate& d2) {
    std::string text = "f″(" + at + ")≈" + Num(d2.value);
    if (!d2.Significant()) text += " (у межах похибки обчислення ≈" + Num(kNoiseMargin * d2.noise) + ")";
    return text;
}

// Newton's start x0 must satisfy f(x0)·f″(x0) > 0, or the first tangent may leave [A; B].
Check FourierCheck(const CompiledFormula& f, double a, double b) {
    Check check{"Умова Фур'є для початку дотичних", CheckStatus::Met,
                "Дотичні, проведені з кінця, де f(x₀)·f″(x₀) > 0, наближаються до кореня з одного боку й не "
                "виходять за відрізок.",
                "", CheckStage::Before};
    const double lo = std::min(a, b), hi = std::max(a, b);
    double x0 = 0, f0 = 0;
    Estimate d2;
    const std::string fault = checks::Quietly([&] {
        x0 = TangentStartEnd(f, a, b);  // the end the method starts its tangents from
        f0 = f(x0);
        d2 = Derivative(f, 2, x0, lo, hi);
    });
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault;
        return check;
    }
    check.numbers = "x₀=" + Value(x0) + ", f(x₀)=" + Num(f0) + ", " + SecondDerivativeText("x₀", d2);
    if (f0 == 0) check.numbers += " (x₀ — уже корінь)";
    check.status = ConvexTowards(f0, d2);
    return check;
}

// The chords' fixed end c must satisfy f(c)·f″(c) > 0, or the chords may cross the root and leave [A; B].
Check FixedEndCheck(const CompiledFormula& f, double a, double b) {
    Check check{"Нерухомий кінець хорд: f(c)·f″(c) > 0", CheckStatus::Met,
                "Хорди з нерухомого кінця c, де f(c)·f″(c) > 0, наближаються до кореня з боку другого кінця й не "
                "виходять за відрізок.",
                "", CheckStage::Before};
    const double lo = std::min(a, b), hi = std::max(a, b);
    ChordFixedEnd end;
    double fc = 0;
    Estimate d2;
    const std::string fault = checks::Quietly([&] {
        end = ChooseChordFixedEnd(f, a, b);
        fc = f(end.atB ? b : a);
        d2 = Derivative(f, 2, end.atB ? b : a, lo, hi);
    });
    if (!fault.empty()) {
        check.status = CheckStatus::Unknown;
        check.numbers = fault;
        return check;
    }
    const std::string c = end.atB ? "B" : "A";
    check.numbers = "c=" + c + "=" + Value(end.atB ? b : a) + ", f(" + c + ")=" + Num(fc) + ", " + SecondDerivativeText(c, d2);
    if (fc == 0) check.numbers += " (корінь на цьому кінці)";
    if (!end.byCondition)
        check.numbers += "; умова не вибирає одного кінця (на обох кінцях виконана або не виконана), тож нерухомим "
                         "узято кінець, де |f| більше";
    check.status = ConvexTowards(fc, d2);
    return check;
}

// Simple iteration's φ(x) = x − f(x)/f′(A): |φ′| ≤ q < 1 and φ mapping [A; B] into itself.
void IterationChecks(const CompiledFormula& f, double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    double slope = 0;
    const std::string fault = checks::Quietly([&] { slope = -1 / SimpleIterationFactor(f, a, b); });
    Check contraction{"|φ′(x)| < 1 на [A; B]", CheckStatus::Met,
                      "Ітерація x = φ(x) збігається, якщо φ стискає: |φ′(x)| ≤ q < 1; чим менше q, тим швидше.", "",
                      CheckStage::Before};
    Check inside{"φ([A; B]) ⊂ [A; B]", CheckStatus::Met,
                 "Наближення не повинні виходити з відрізка, де виконано умову стиску.", "", CheckStage::Before};
    if (!fault.empty() || slope == 0) {
        contraction.status = inside.status = CheckStatus::Unknown;
        contraction.numbers = inside.numbers = fault.empty() ? "f′(A)=0: φ(x) = x − f(x)/f′(A) не визначена" : fault;
        AddCheck(contraction);
        AddCheck(inside);
        return;
    }
    const Samples dphi = Sample(lo, hi, [&](double x) {
        const Estimate d = Derivative(f, 1, x, lo, hi);
        return Estimate{1 - d.value / slope, d.noise / std::fabs(slope)};
    });
    if (!dphi.fault.empty()) {
        contraction.status = CheckStatus::Unknown;
        contraction.numbers = dphi.fault;
    } else {
        std::size_t at = 0;
        for (std::size_t k = 0; k < dphi.values.size(); ++k)
            if (std::fabs(dphi.values[k].value) > std::fabs(dphi.values[at].value)) at = k;
        const double q = std::fabs(dphi.values[at].value);
        contraction.numbers = "φ(x) = x − f(x)/f′(A), f′(A)≈" + Num(slope) + "; найбільше |φ′|≈" + DerivedTextBeside(q, 1) +
                              " при x=" + Value(dphi.xs[at]);
        if (!(q < 1)) contraction.status = CheckStatus::NotMet;
    }
    const Samples phi = Sample(lo, hi, [&](double x) { return Estimate{x - f(x) / slope, 0}; });
    if (!phi.fault.empty()) {
        inside.status = CheckStatus::Unknown;
        inside.numbers = phi.fault;
    } else {
        double least = kInfinity, most = -kInfinity;
        for (const Estimate& e : phi.values) {
            least = std::min(least, e.value);
            most = std::max(most, e.value);
        }
        inside.numbers = "φ на [A; B] від " + DerivedTextBeside(least, lo) + " до " + DerivedTextBeside(most, hi);
        if (least < lo || most > hi) inside.status = CheckStatus::NotMet;
    }
    AddCheck(contraction);
    AddCheck(inside);
}

// The student's φ: |φ′| ≤ q < 1 on [A; B] by differences of φ itself, a value counted only where it stands above
// its noise (a sample within the noise of 1 leaves the check unknown), and φ([A; B]) ⊂ [A; B] on the samples.
void OwnPhiChecks(const CompiledFormula& phi, double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    Check contraction{"|φ′(x)| ≤ q < 1 на [A; B]", CheckStatus::Met,
                      "Ітерація x = φ(x) збігається, якщо φ стискає: |φ′(x)| ≤ q < 1; чим менше q, тим швидше.", "",
                      CheckStage::Before};
    Check inside{"φ([A; B]) ⊂ [A; B]", CheckStatus::Met,
                 "Наближення з x₀ = A не повинні виходити з відрізка, де виконано умову стиску; програма зупиняє "
                 "ітерацію, щойно наближення виходить за [A; B].",
                 "", CheckStage::Before};
    const Samples dphi = Sample(lo, hi, [&](double x) { return Derivative(phi, 1, x, lo, hi); });
    if (!dphi.fault.empty()) {
        contraction.status = CheckStatus::Unknown;
        contraction.numbers = "φ′ не обчислюється на [A; B]: " + dphi.fault;
    } else {
        std::size_t at = 0, over = dphi.values.size(), unclear = dphi.values.size();
        double q = 0;
        for (std::size_t k = 0; k < dphi.values.size(); ++k) {
            const Estimate& e = dphi.values[k];
            const double high = std::fabs(e.value) + e.noise;
            if (high > q) q = high, at = k;
            if (std::fabs(e.value) - e.noise >= 1 && over == dphi.values.size()) over = k;
            else if (high >= 1 && unclear == dphi.values.size()) unclear = k;
        }
        contraction.numbers = "найбільше |φ′| разом з похибкою обчислення ≈" + Num(q) + " при x=" + Num(dphi.xs[at]) +
                              " (у " + PointText(static_cast<int>(dphi.values.size())) + ")";
        if (over < dphi.values.size()) {
            contraction.status = CheckStatus::NotMet;
            contraction.numbers += "; |φ′(" + Num(dphi.xs[over]) + ")|≈" + Num(std::fabs(dphi.values[over].value)) + " ≥ 1";
        } else if (unclear < dphi.values.size()) {
            contraction.status = CheckStatus::Unknown;
            contraction.numbers += "; біля x=" + Num(dphi.xs[unclear]) + " |φ′| не відрізнити від 1 у межах похибки";
        } else {
            contraction.numbers += ", тож q≈" + Num(q);
        }
    }
    const Samples values = Sample(lo, hi, [&](double x) { return Estimate{phi(x), 0}; });
    if (!values.fault.empty()) {
        inside.status = CheckStatus::Unknown;
        inside.numbers = "φ не обчислюється на [A; B]: " + values.fault;
    } else {
        std::size_t least = 0, most = 0;
        for (std::size_t k = 0; k < values.values.size(); ++k) {
            if (values.values[k].value < values.values[least].value) least = k;
            if (values.values[k].value > values.values[most].value) most = k;
        }
        const double low = values.values[least].value, high = values.values[most].value;
        inside.numbers = "φ на [A; B] від " + DerivedTextBeside(low, lo) + " до " + DerivedTextBeside(high, hi) + " у " +
                         PointText(static_cast<int>(values.values.size()));
        if (low < lo) inside.numbers += "; φ(" + Num(values.xs[least]) + ") < A";
        if (high > hi) inside.numbers += "; φ(" + Num(values.xs[most]) + ") > B";
        if (low < lo || high > hi) inside.status = CheckStatus::NotMet;
    }
    AddCheck(contraction);
    AddCheck(inside);
}

// An observed order further than this below the method's own counts as slower than the method.
constexpr double kOrderSlack = 0.5;
// A change of the iterate of at most this many units in the last place of the iterates is rounding.
constexpr double kOrderRoundingUnits = 64;
// A linear convergence with a ratio q in this range reads as a multiple root's, q = (m − 1)/m for m ≥ 2.
constexpr double kMultipleRatioFrom = 0.4;

std::string Rounded(double value, double unit) { return Num(std::round(value / unit) * unit); }

// The method's order as the check names it.
std::string NominalOrder(double order, const RootCheckPlan& plan) {
    if (plan.halving) return "1 (знаменник ½)";
    if (order != std::round(order)) return "≈" + ValueText(std::round(order * 1000) / 1000);
    return Num(order);
}

// The observed order p ≈ ln(eₖ₊₁/eₖ) / ln(eₖ/eₖ₋₁) from the last three changes eₖ = |xₖ₊₁ − xₖ| above rounding
// (the root is unknown, so the changes stand for the errors), against the method's order.
Check OrderCheck(const RootCheckPlan& plan, const RootResult& result, double order) {
    const std::string letter = plan.orderFromTangents ? "t" : "x";
    const std::string series = plan.orderFromTangents ? "tₖ дотичних" : "xₖ";
    Check check{"Порядок збіжності (оцінка за останніми кроками)", CheckStatus::Unknown,
                "Порядок p каже, як спадають похибки: eₖ₊₁ ≈ C·eₖ^p. Корінь невідомий, тож за eₖ взято зміни "
                "наближень |xₖ₊₁ − xₖ|, і p ≈ ln(eₖ₊₁/eₖ) / ln(eₖ/eₖ₋₁) з трьох останніх змін — оцінка, а не "
                "доведення.",
                "", CheckStage::After};
    // All the iterates where the run kept them all, else the last ones.
    const bool all = static_cast<std::int64_t>(result.iterates.size()) == result.iterateCount;
    const std::vector<RootIterate>& kept = all ? result.iterates : result.last;
    std::vector<double> xs;
    for (const RootIterate& iterate : kept) xs.push_back(plan.orderFromTangents ? iterate.tangent : iterate.x);
    double scale = 0;
    for (const double x : xs) scale = std::max(scale, std::fabs(x));
    const double rounding = kOrderRoundingUnits * (std::nextafter(scale, kInfinity) - scale);
    std::vector<double> changes;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k)
        changes.push_back(static_cast<double>(std::fabs(static_cast<Extended>(xs[k + 1]) - xs[k])));
    while (!changes.empty() && !(changes.back() > rounding)) changes.pop_back();
    const std::string nominal = "; порядок методу " + NominalOrder(order, plan);
    const std::string source = " (eₖ = |" + letter + "ₖ₊₁ − " + letter + "ₖ|)";
    if (changes.size() < 3) {
        check.numbers = "замало наближень: " +
                        CountText(static_cast<std::int64_t>(changes.size()), "зміна", "зміни", "змін") +
                        " понад округлення" + source + ", а для оцінки потрібні три" + nominal;
        return check;
    }
    const double e1 = changes[changes.size() - 3], e2 = changes[changes.size() - 2], e3 = changes.back();
    const std::string values = "зміни " + series + ": " + Num(e1) + ", " + Num(e2) + ", " + Num(e3);
    if (!(e2 < e1 && e3 < e2)) {
        check.numbers = values + ": не спадають, порядок не оцінити" + nominal;
        return check;
    }
    const double p = std::log(e3 / e2) / std::log(e2 / e1);
    const double q = e3 / e2;
    // The ratio of a linear convergence, where p shows one.
    check.numbers = "p≈" + Rounded(p, 0.01) + " за змінами " + series + ": " + Num(e1) + ", " + Num(e2) + ", " + Num(e3) +
                    (p < 1 + kOrderSlack ? ", знаменник eₖ₊₁/eₖ≈" + Rounded(q, 0.001) : "") + nominal;
    if (p >= order - kOrderSlack) {
        // An estimate that agrees proves nothing: the mark stays "?", the words say it agrees.
        check.numbers += p > order + kOrderSlack ? "; збіжність тут навіть швидша" : "; узгоджується з порядком методу";
        return check;
    }
    check.status = CheckStatus::NotMet;
    check.numbers += "; збіжність повільніша, ніж обіцяє метод";
    // A linear convergence where a quadratic one was due: (m − 1)/m of the plain tangents at a root of
    // multiplicity m, or |1 − m′/m| of steps with a multiplicity m′ that is not the root's.
    const bool linear = p < 1 + kOrderSlack && q >= kMultipleRatioFrom && q < 1;
    if (linear && plan.suggestMultiple) {
        const long m = std::lround(1 / (1 - q));
        if (m >= 2)
            check.numbers += ": так збігаються дотичні біля кореня кратності m ≈ 1/(1 − q) ≈ " + std::to_string(m) +
                             "; метод «дотичних для кратного кореня» з m=" + std::to_string(m) + " збігається квадратично";
    } else if (plan.multiplicity && p < 1 + kOrderSlack && q < 1 && result.multiplicity > 0) {
        // Changes of one sign: steps too short (m′ < m); alternating: too long (m′ > m).
        const std::size_t n = xs.size();
        const bool alternating = n >= 3 && (xs[n - 1] - xs[n - 2] > 0) != (xs[n - 2] - xs[n - 3] > 0);
        const double m = result.multiplicity / (alternating ? 1 + q : 1 - q);
        const long whole = std::lround(m);
        if (whole != result.multiplicity && whole >= 1)
            check.numbers += ": кроки з m=" + std::to_string(result.multiplicity) + ", а знаменник q≈" + Rounded(q, 0.001) +
                             " відповідає кратності ≈ " + std::to_string(whole) + " (m/(1 " + (alternating ? "+" : "−") +
                             " q))";
    }
    return check;
}

// The multiplicity the steps of Newton's method for a multiple root took: given, estimated, or not settled.
Check MultiplicityCheck(const RootResult& result, bool given) {
    Check check{"Кратність кореня m", CheckStatus::Unknown,
                "Крок xₖ₊₁ = xₖ − m·f(xₖ)/f′(xₖ) збігається квадратично, коли m — кратність кореня; з іншим m — "
                "лише лінійно. Чи так це, показує порядок збіжності.",
                "", CheckStage::After};
    if (given) check.numbers = "m=" + std::to_string(result.multiplicity) + " задано";
    else if (result.multiplicitySettledAt > 0)
        check.numbers = "m=" + std::to_string(result.multiplicity) + " — оцінка: перед кроком " +
                        std::to_string(result.multiplicitySettledAt) +
                        " дві оцінки поспіль (xₖ − xₖ₋₁)/(uₖ − uₖ₋₁), u = f/f′, округлилися до нього (остання ≈" +
                        Num(result.multiplicityEstimate) + ")";
    else check.numbers = "оцінки m не збіглися до кінця ітерацій: усі кроки з m=1, як у методі дотичних";
    return check;
}

// f's own rounding noise at x: twice the largest departure of f from the straight line through the outer
// ones of 2·kNoiseNeighbours + 1 neighbouring numbers around x (on [lo; hi]); 0 where f is exact there.
double ValueNoise(const CompiledFormula& f, double x, double lo, double hi) {
    const double ulp = std::nextafter(std::fabs(x), kInfinity) - std::fabs(x);
    const double width = 2 * kNoiseNeighbours * ulp;
    double start = std::max(lo, x - kNoiseNeighbours * ulp);
    if (start + width > hi) start = std::max(lo, hi - width);
    std::vector<Extended> values;
    for (int k = 0; k <= 2 * kNoiseNeighbours; ++k) values.push_back(f(std::min(hi, start + k * ulp)));
    Extended largest = 0;
    const int n = 2 * kNoiseNeighbours;
    for (int k = 0; k <= n; ++k) {
        const Extended line = values[0] + (values[n] - values[0]) * k / n;
        largest = std::max(largest, std::fabs(values[k] - line));
    }
    return static_cast<double>(2 * largest);
}

// An interval [lo; hi] on which f′ keeps its sign, and the least |f′| there.
struct SlopeSpan {
    bool found = false;
    double lo = 0, hi = 0, least = 0;
};

// The least |f′| on [lo; hi] from `samples` + 1 points, less each one's noise, where every one stands above
// its noise with one sign.
SlopeSpan LeastSlope(const CompiledFormula& f, double lo, double hi, int samples, double a, double b) {
    SlopeSpan span{false, lo, hi, kInfinity};
    double sign = 0;
    for (int k = 0; k <= samples; ++k) {
        const double x = k == samples ? hi : static_cast<double>(lo + (static_cast<Extended>(hi) - lo) * k / samples);
        const Estimate d = Derivative(f, 1, x, a, b);
        if (!d.Significant()) return span;
        const double s = d.value > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return span;
        sign = s;
        // What the difference cannot resolve comes off: m₁ must not exceed the true |f′|.
        span.least = std::min(span.least, std::fabs(d.value) - d.noise);
    }
    span.found = span.least > 0;
    return span;
}

// What bounds the root's error |x − ξ| ≤ (|f(x)| + δ) / m₁, δ being f's rounding noise at x.
struct ErrorBound {
    double residual = 0, noise = 0, slope = std::numeric_limits<double>::quiet_NaN();
    bool found = false;      // m₁ and the bound
    SlopeSpan used;          // where m₁ was taken
    double error = kInfinity;
    bool bracketed = false;  // f changes sign across [x − ε/2; x + ε/2]
};

// The bound: m₁ the least |f′| between x and the far end of the last bracket (for the bracketing methods
// the interval of half-width ε/2 around x, for the others the end of [A; B] where f has the other sign),
// taken together with the least |f′| on the neighbourhood of x that the bound itself leaves for the root.
// Where f′ comes near 0 on that neighbourhood (a multiple root, or f′ = 0 at the root), there is no bound.
ErrorBound BoundError(const CompiledFormula& f, double a, double b, bool bracketing, double eps, double x) {
    ErrorBound bound;
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double fx = f(x);
    bound.residual = std::fabs(fx);
    bound.noise = ValueNoise(f, x, lo, hi);
    const double r0 = bound.residual + bound.noise;

    SlopeSpan far;
    if (bracketing) {
        const double left = std::max(lo, x - eps / 2), right = std::min(hi, x + eps / 2);
        const double fl = f(left), fr = f(right);
        bound.bracketed = fl == 0 || fr == 0 || (fl > 0) != (fr > 0);
        if (bound.bracketed) far = LeastSlope(f, left, right, checks::kSamples, lo, hi);
    } else {
        const double fa = f(lo), fb = f(hi);
        const bool towardsA = fa == 0 || fx == 0 || (fa > 0) != (fx > 0);
        const bool towardsB = fb == 0 || fx == 0 || (fb > 0) != (fx > 0);
        if (towardsA || towardsB) {
            const bool useA = towardsA && (!towardsB || x - lo <= hi - x);
            far = useA ? LeastSlope(f, lo, x, checks::kSamples, lo, hi) : LeastSlope(f, x, hi, checks::kSamples, lo, hi);
        }
    }

    const Estimate d = Derivative(f, 1, x, lo, hi);
    bound.slope = d.value;
    if (!d.Significant()) return bound;
    // The neighbourhood of x where the root must lie if |f′| stays near |f′(x)|; f′ must keep its sign
    // and its size there for the bound to hold.
    const double ulp = std::nextafter(std::fabs(x), kInfinity) - std::fabs(x);
    const double r = std::max(4 * r0 / std::fabs(d.value), 64 * ulp);
    const SlopeSpan near = LeastSlope(f, std::max(lo, x - r), std::min(hi, x + r), kNearSamples, lo, hi);
    if (!near.found || r0 / near.least > r / 2) return bound;
    bound.found = true;
    bound.used = far.found && far.least <= near.least ? far : near;
    bound.error = r0 / bound.used.least;
    return bound;
}

}  // namespace

void RootChecksBefore(const CompiledFormula& f, double a, double b, const RootCheckPlan& plan,
                      const CompiledFormula* phi) {
    if (!CollectingChecks()) return;
    AddCheck(BracketCheck(f, a, b, plan.bracketRequired));
    if (plan.firstDerivativeSign)
        AddCheck(SignCheck(f, a, b, 1, "f′ зберігає знак на [A; B]",
                           "Якщо f′ не змінює знак, корінь на відрізку єдиний, а хорди й дотичні рухаються до нього "
                           "монотонно."));
    if (plan.secondDerivativeSign)
        AddCheck(SignCheck(f, a, b, 2, "f″ зберігає знак на [A; B]",
                           "Від знака f″ залежить, який кінець нерухомий для хорд і з якого кінця починати дотичні."));
    if (plan.fixedEnd) AddCheck(FixedEndCheck(f, a, b));
    if (plan.fourier) AddCheck(FourierCheck(f, a, b));
    if (plan.iteration) {
        if (phi) OwnPhiChecks(*phi, a, b);
        else IterationChecks(f, a, b);
    }
}

void RootChecksAfter(const CompiledFormula& f, double a, double b, const RootCheckPlan& plan, double eps,
                     const RootResult& result, double order, bool multiplicityGiven) {
    if (!CollectingChecks()) return;
    const double root = result.x;
    Check inside{"Корінь лежить на [A; B]", CheckStatus::Met,
                 "Умови, перевірені на [A; B], гарантують лише корінь на цьому відрізку.",
                 "x*=" + Value(root) + ", [A; B]=[" + Value(std::min(a, b)) + "; " + Value(std::max(a, b)) + "]",
                 CheckStage::After};
    const bool onInterval = !(root < std::min(a, b) || root > std::max(a, b));
    if (!onInterval) inside.status = CheckStatus::NotMet;
    AddCheck(inside);

    Check residualCheck{"Нев'язка |f(x*)|", CheckStatus::Unknown,
                        "Похибку кореня оцінює |x* − ξ| ≤ |f(x*)| / m₁, де m₁ — найменше |f′| між x* і коренем ξ; "
                        "біля кратного кореня f′ прямує до 0, і така оцінка неможлива.",
                        "", CheckStage::After};
    double residual = 0;
    ErrorBound bound;
    std::string fault = checks::Quietly([&] { residual = std::fabs(f(root)); });
    if (fault.empty() && onInterval) fault = checks::Quietly([&] { bound = BoundError(f, a, b, plan.bracketsAnswer, eps, root); });
    std::string reason;
    if (!fault.empty()) {
        residualCheck.numbers = fault;
        reason = "похибку не оцінено: " + fault;
    } else {
        residualCheck.numbers = "|f(x*)|=" + Num(residual);
        if (bound.noise > 0) residualCheck.numbers += " (похибка обчислення f≈" + Num(bound.noise) + ")";
        if (!onInterval) {
            reason = "корінь поза [A; B], де перевірено f′";
            residualCheck.numbers += "; m₁ невідоме: " + reason;
        } else if (bound.found) {
            const auto [from, to] = RangeTexts(bound.used.lo, bound.used.hi);
            residualCheck.numbers += ", m₁≈" + Num(bound.used.least) + " (найменше |f′| на [" + from + "; " + to +
                                     "]), оцінка похибки " + BoundTextBeside(bound.error, eps);
        } else {
            reason = "f′(x*)≈" + Num(bound.slope) + ": біля x* f′ близька до 0, корінь може бути кратним";
            residualCheck.numbers += "; " + reason + ", і оцінка похибки за нев'язкою невідома";
        }
        if (bound.bracketed)
            residualCheck.numbers += "; f(x* − ε/2) і f(x* + ε/2) різних знаків: похибка ≤ ε/2=" + Value(eps / 2);
        residualCheck.numbers += " (ε=" + Value(eps) + ")";
    }
    double error = bound.found ? bound.error : kInfinity;
    if (bound.bracketed) error = std::min(error, eps / 2);
    if (std::isfinite(error)) residualCheck.status = error <= eps ? CheckStatus::Met : CheckStatus::NotMet;
    AddCheck(residualCheck);

    if (std::isfinite(error))
        AddCheck(checks::DigitsOrPlacesCheck(root, error,
                                             bound.found && error == bound.error ? "за нев'язкою"
                                                                                 : "ε/2: корінь між x* − ε/2 і x* + ε/2"));
    else AddCheck(checks::DigitsUnknown(reason + "; остання зміна наближення менша за ε=" + Value(eps) +
                                        ", але це не гарантує похибки"));
    if (plan.multiplicity) AddCheck(MultiplicityCheck(result, multiplicityGiven));
    AddCheck(OrderCheck(plan, result, order));
}
