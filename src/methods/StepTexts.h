// The titles and column headings of the methods' step tables, in one place. Numbers in titles are
// written with ValueText (the program's decimal separator and style); numbers in rows stay numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/Extended.h"
#include "platform/NumberText.h"

namespace step_texts {

// "²", "¹⁰": a power or an order written as a superscript.
inline std::string Superscript(long long value) { return SuperscriptNumber(value); }

// "₁", "₁₂": an index written as a subscript.
inline std::string Subscript(long long value) { return SubscriptNumber(value); }

// std::to_string would give a floating-point value six fixed decimals, turning 0.0000001 into
// 0.000000, so the titles below use it for whole numbers only.
inline std::string Number(Extended value) { return ValueText(value); }

// Roots.
inline const std::vector<std::string> kRootHeadings = {"k", "xₖ", "f(xₖ)", "|xₖ − xₖ₋₁|"};
// fixedEndB picks only the letter, so the caller must pass the value of that same end. The first
// literal is made a std::string because two character pointers cannot be added.
inline std::string ChordTitle(bool fixedEndB, double fixedEnd) {
    return std::string("Метод хорд, нерухомий кінець ") + (fixedEndB ? "b = " : "a = ") + Number(fixedEnd);
}
inline const std::string kTangentTitle = "Метод дотичних";
inline const std::string kCombinedTitle = "Комбінований метод: хорди і дотичні";
// One row holds both approximations of a step, the chord's and the tangent's, and their distance;
// cells must follow this order.
inline const std::vector<std::string> kCombinedHeadings = {"k",           "xₖ (хорди)",      "f(xₖ) (хорди)",
                                                           "xₖ (дотичні)", "f(xₖ) (дотичні)", "|різниця|"};
inline const std::string kSecantTitle = "Метод січних: x₀ = a, x₁ = b";
inline const std::string kBisectionTitle = "Метод половинного поділу";
inline const std::vector<std::string> kBisectionHeadings = {"k", "aₖ", "bₖ", "xₖ = (aₖ + bₖ)/2", "f(xₖ)",
                                                            "bₖ − aₖ"};
// λ is printed as given, not computed here. With f′(a) = 4 it should be −0.25, which makes φ′(a) =
// 1 + λ·f′(a) zero, so the iteration contracts strongly near a.
inline std::string SimpleIterationTitle(double lambda) {
    return "Метод простої ітерації: φ(x) = x + λ·f(x), λ = −1/f′(a) = " + Number(lambda);
}
inline const std::string kOwnPhiTitle = "Метод простої ітерації: xₖ₊₁ = φ(xₖ) із заданою φ, x₀ = a";
inline std::string MultipleTitle(int m) {
    return "Метод дотичних для кратного кореня: xₖ₊₁ = xₖ − m·f(xₖ)/f′(xₖ), m = " + std::to_string(m);
}
// The m of an estimate can change between steps, so it has a column below instead of a number in
// the title.
inline const std::string kMultipleEstimatedTitle =
    "Метод дотичних для кратного кореня: xₖ₊₁ = xₖ − m·f(xₖ)/f′(xₖ), m оцінюється за u = f/f′";
// The estimate taken at xₖ₋₁ before the step to xₖ, and the m of that step.
inline const std::vector<std::string> kMultipleEstimatedHeadings = {
    "k", "xₖ", "f(xₖ)", "|xₖ − xₖ₋₁|", "m ≈ (xₖ₋₁ − xₖ₋₂)/(uₖ₋₁ − uₖ₋₂)", "m"};
// A value of f the trace could not compute (the method never needed it).
inline const std::string kNoValue = "—";

// Linear systems.
inline std::string VariableHeading(int j) { return "x" + std::to_string(j); }
// The parts of the message that refuses a system singular within rounding: what is 0 and the bound it is
// within, with their values between.
inline std::string PivotName(int k) { return "ведучий елемент кроку " + std::to_string(k); }
// The equation's number appears twice, as the coefficient's row index and in words: 2 gives |a₂ⱼ|
// and "рівняння 2".
inline std::string PivotRoundingName(int equation) {
    return "n·2⁻⁵²·Σⱼ|a" + Subscript(equation) + "ⱼ| (рівняння " + std::to_string(equation) + ")";
}
inline const std::string kDeterminantName = "визначник Δ";
// The product of the rows' lengths bounds |Δ|, so it scales with the system: multiplying one
// equation by 1000 multiplies both Δ and this bound by 1000.
inline const std::string kHadamardRoundingName = "n·2⁻⁵²·‖a₁‖₂·…·‖aₙ‖₂ (за нерівністю Адамара)";
inline const std::string kRowHeading = "рядок";
inline const std::string kRightSideHeading = "b";
inline const std::string kGaussTitle = "Метод Гаусса";
inline const std::string kGaussJordanTitle = "Метод Жордана–Гаусса";
inline const std::string kInverseTitle = "Метод оберненої матриці";
inline std::string SystemTitle(const std::string& method) { return method + ": розширена матриця системи"; }
// Rows are numbered from 1, so exchangedWith = 0 means that no exchange was made. With k = 2 and
// exchangedWith = 3 the title says that rows 2 and 3 were exchanged before it names the pivot.
inline std::string StepTitle(const std::string& method, int k, Extended pivot, int exchangedWith) {
    std::string title = method + ", крок " + std::to_string(k) + ": ";
    if (exchangedWith) title += "рядки " + std::to_string(k) + " і " + std::to_string(exchangedWith) + " переставлено, ";
    return title + "ведучий елемент " + Number(pivot);
}
inline std::string PivotsTitle(const std::string& method) { return method + ": ведучі елементи"; }
inline const std::vector<std::string> kPivotHeadings = {"крок", "ведучий елемент", "переставлено з рядком"};
inline const std::vector<std::string> kBackSubstitutionHeadings = {"i", "xᵢ"};
// After exchanges the matrix shown inverts the reordered system, so its columns belong to the
// right sides in their new order; the title has to say so.
inline std::string InverseMatrixTitle(const std::string& exchanges) {
    return exchanges.empty() ? "Обернена матриця A⁻¹"
                             : "Обернена матриця A⁻¹ системи з переставленими рядками (" + exchanges + ")";
}
inline std::string ExchangeText(int k, int r) { return std::to_string(k) + " і " + std::to_string(r); }
inline const std::string kCramerMinorsTitle = "Метод Крамера: розклад Δ за першим рядком";
// The signs alternate along the row. For rows (3, 1) and (2, 4) the terms are 3·4 = 12 and −1·2 =
// −2, so Δ = 10.
inline const std::vector<std::string> kCramerMinorHeadings = {"j", "a₁ⱼ", "M₁ⱼ", "(−1)¹⁺ʲ·a₁ⱼ·M₁ⱼ", "сума"};
inline const std::string kCramerDeterminantsTitle = "Метод Крамера: визначники";
inline const std::vector<std::string> kCramerDeterminantHeadings = {"визначник", "значення", "xⱼ = Δⱼ/Δ"};
inline const std::string kMainDeterminant = "Δ";
// Plain digits, as in VariableHeading: column 3 gives "Δ3", not the subscript form used in the
// headings.
inline std::string ColumnDeterminant(int j) { return "Δ" + std::to_string(j); }
inline const std::string kGaussPivotTitle = "Метод Гаусса з вибором головного елемента";
inline std::string BackSubstitutionTitle(const std::string& method) { return method + ": зворотний хід"; }
// Order 8 has 40320 terms, order 12 already 479001600, while elimination grows only as n³. The 8
// is plain text here and must be edited by hand if the limit changes.
inline const std::string kCramerEliminationNote =
    "визначники Δ і Δ₁ … Δₙ обчислено виключенням Гаусса з вибором головного елемента: розклад за рядком має n! "
    "доданків і понад порядок 8 триває задовго";
inline const std::string kLuTitle = "LU-розклад";
inline const std::string kLowerTitle = "LU-розклад: матриця L (одинична нижня трикутна)";
// Unlike in InverseMatrixTitle, the text passed here reads as the resulting order of all
// equations, for example "2, 1, 3", not as exchanged pairs.
inline std::string UpperTitle(const std::string& exchanges) {
    return exchanges.empty() ? "LU-розклад: матриця U (верхня трикутна), A = L·U"
                             : "LU-розклад: матриця U (верхня трикутна), P·A = L·U, де в P·A рівняння в порядку " +
                                   exchanges;
}
inline const std::string kLuDeterminantTitle = "LU-розклад: визначник з U";
inline const std::vector<std::string> kLuDeterminantHeadings = {"величина", "значення"};
inline const std::string kExchangeCount = "перестановок рядків s";
inline const std::string kDiagonalProduct = "u₁₁·u₂₂·…·uₙₙ";
// L has ones on its diagonal and adds no factor, and each exchange flips the sign: one exchange
// with diagonal 2, 3 gives −6.
inline const std::string kLuDeterminant = "det A = (−1)ˢ·u₁₁·…·uₙₙ";
inline std::string ForwardTitle(const std::string& method, const std::string& system) {
    return method + ": прямий хід, " + system;
}
// yᵢ is the intermediate vector of the first triangular solve; the unknowns xᵢ come from the back
// substitution, which has its own headings.
inline const std::vector<std::string> kForwardHeadings = {"i", "yᵢ"};
inline const std::string kCholeskyTitle = "Метод квадратного кореня";
// The second factor is L transposed, so one matrix shows the whole decomposition.
inline const std::string kCholeskyLowerTitle = "Метод квадратного кореня: матриця L, A = L·Lᵀ";
inline const std::string kThomasTitle = "Метод прогонки";
// aᵢ to dᵢ are the equation's three diagonals and right side; αᵢ and βᵢ are what the forward sweep
// derives from them for the backward one.
inline const std::vector<std::string> kThomasHeadings = {"i", "aᵢ", "bᵢ", "cᵢ", "dᵢ", "αᵢ", "βᵢ"};
// At ω = 1 the relaxation method coincides with Seidel's.
inline std::string RelaxationTitle(Extended omega) { return "Метод верхньої релаксації, ω = " + Number(omega); }
// The parts of a refusal: an entry named as a_ij.
inline std::string EntryName(int i, int j) {
    // Without the comma a₁₁₂ could be row 1, column 12 or row 11, column 2. So (3, 4) gives a₃₄,
    // but (1, 12) gives a₁,₁₂.
    return "a" + Subscript(i) + (i > 9 || j > 9 ? "," : "") + Subscript(j);
}
inline const std::string kSeidelTitle = "Метод Зейделя";
inline const std::string kSimpleIterationSystemTitle = "Метод простої ітерації";
// The raised numbers in brackets count iterations and are not powers.
inline const std::string kLargestChangeHeading = "max |xᵢ⁽ᵏ⁾ − xᵢ⁽ᵏ⁻¹⁾|";

// Interpolation.
inline std::string DifferencesTitle(bool backward) {
    return backward ? "Скінченні різниці (назад)" : "Скінченні різниці";
}
// Only the fixed columns are listed; DifferenceHeading names the difference columns one order at a
// time.
inline const std::vector<std::string> kDifferenceNodeHeadings = {"i", "xᵢ", "yᵢ"};
// The first order carries no exponent: orders 1 and 2 give Δyᵢ and Δ²yᵢ, or ∇yᵢ and ∇²yᵢ backward.
inline std::string DifferenceHeading(bool backward, int order) {
    const std::string symbol = backward ? "∇" : "Δ";
    return symbol + (order == 1 ? "" : Superscript(order)) + "yᵢ";
}
inline std::string LagrangeTitle(Extended x) { return "Метод Лагранжа, x = " + Number(x); }
// Lᵢ is 1 at its own node and 0 at the others, so when x is a node a single row carries the whole
// answer.
inline const std::vector<std::string> kLagrangeHeadings = {"i", "xᵢ", "yᵢ", "Lᵢ(x)", "Lᵢ(x)·yᵢ"};
// The flag also decides which node t counts from, so t must be computed to match. For nodes 1, 2,
// 3, 4 and x = 3.5 it is 2.5 forward from x₁ and −0.5 backward from xₙ.
inline std::string NewtonTitle(bool backward, Extended x, Extended t) {
    return std::string(backward ? "Друга формула Ньютона, x = " : "Перша формула Ньютона, x = ") + Number(x) +
           (backward ? ", t = (x − xₙ)/h = " : ", t = (x − x₁)/h = ") + Number(t);
}
// The term is the difference times the product over k!. At t = 0.5 and k = 2 the factor is
// 0.5·(−0.5)/2 = −0.125.
inline const std::vector<std::string> kNewtonForwardHeadings = {"k", "Δᵏy₁", "t(t−1)…(t−k+1)", "k!", "доданок",
                                                                "сума"};
inline const std::vector<std::string> kNewtonBackwardHeadings = {"k", "∇ᵏyₙ", "t(t+1)…(t+k−1)", "k!", "доданок",
                                                                 "сума"};

// Differentiation.
inline std::string DerivativeTitle(Extended x, double h, double t) {
    return "Похідна в x = " + Number(x) + ": h = " + Number(h) + ", t = (x − x₁)/h = " + Number(t);
}
// The constant y₁ vanishes on differentiation, so the terms start at j = 1. For j = 2 the factor
// is 2t − 1, which is 0 at t = 0.5.
inline const std::vector<std::string> kDerivativeHeadings = {"j", "Δʲy₁/j!", "d/dt t(t−1)…(t−j+1)", "доданок"};
inline const std::string kDerivativeSum = "Σ доданків";
// The terms are derivatives by t; since t = (x − x₁)/h, dividing by h turns their sum into the
// derivative by x.
inline const std::string kDerivativeOverStep = "f′ = Σ/h";

// Integrals.
inline std::string FixedStepTitle(const std::string& rule, long long n, double h) {
    return rule + ": n = " + std::to_string(n) + ", h = " + Number(h);
}
// A fixed-step rule's table: its title and, in the closing rows, what its sum Σ adds up.
struct FixedStepRule {
    std::string title;
    // The sum before multiplication by h, which kSumTimesStep names separately.
    std::string sum;
};
inline const FixedStepRule kLeftRule = {"Ліві прямокутники", "Σ = f(x₀) + … + f(xₙ₋₁)"};
inline const FixedStepRule kRightRule = {"Праві прямокутники", "Σ = f(x₁) + … + f(xₙ)"};
inline const FixedStepRule kMiddleRule = {"Середні прямокутники", "Σ = f(x₀ + h/2) + … + f(xₙ₋₁ + h/2)"};
// The end values count half: f = 1, 2, 3 at three nodes gives Σ = 2 + 2 = 4.
inline const FixedStepRule kTrapezoidRule = {"Трапеції", "Σ = (f(x₀) + f(xₙ))/2 + f(x₁) + … + f(xₙ₋₁)"};
inline const std::vector<std::string> kNodeHeadings = {"k", "xₖ", "f(xₖ)"};
// Midpoints lie between nodes, so n steps give n of them, against n + 1 nodes.
inline const std::vector<std::string> kMidpointHeadings = {"k", "xₖ + h/2", "f(xₖ + h/2)"};
// The closing rows of a sum: the step, the sum and the answer it gives.
inline const std::string kStepRow = "h = (B − A)/n";
inline const std::string kSumTimesStep = "S = h·Σ";
inline const std::string kSimpsonTitle = "Метод Сімпсона: n = 8, 16, 32, …";
// Sₙ/₂ is the result with half as many steps, not half of Sₙ. Doubling n cuts Simpson's error
// about 16 times, so the difference is about 15 times the error that remains.
inline const std::vector<std::string> kSimpsonHeadings = {"n", "Sₙ", "|Sₙ − Sₙ/₂|/15"};
inline const std::string kSimpsonSum = "Σ = f(x₀) + 4f(x₁) + 2f(x₂) + … + 4f(xₙ₋₁) + f(xₙ)";
inline const std::string kSimpsonSumTimesStep = "S = (h/3)·Σ";
inline const std::string kDoubleRecountTitle = "Метод подвійного перерахунку (середні прямокутники)";
// The difference is shown undivided, unlike in kSimpsonHeadings.
inline const std::vector<std::string> kDoubleRecountHeadings = {"n", "Sₙ", "|Sₙ − Sₙ/₂|"};
inline const std::string kMonteCarloTitle = "Метод Монте-Карло";
inline const std::vector<std::string> kQuantityHeadings = {"величина", "значення"};
inline const std::string kBoxLeft = "a";
inline const std::string kBoxRight = "b";
inline const std::string kBoxFloor = "найменше f на сітці";
inline const std::string kBoxCeiling = "найбільше f на сітці";
inline const std::string kBoxArea = "площа прямокутника";
inline const std::string kPointsThrown = "випадкових точок";
inline const std::string kPointsUnderCurve = "точок між віссю і кривою над віссю (+1)";
inline const std::string kPointsOverCurve = "точок між віссю і кривою під віссю (−1)";
inline const std::string kPointsBalance = "K = (+1) − (−1)";
// Points under the axis subtract, which gives a signed integral: area 6, N = 1000 and counts 400
// and 100 give K = 300 and S = 1.8.
inline const std::string kMonteCarloAnswer = "S = площа·K/N";

// Differential equations.
inline std::string OdeTitle(const std::string& method, double h) { return method + ", h = " + Number(h); }
inline const std::string kEulerTitle = "Метод Ейлера";
inline const std::string kRungeKuttaTitle = "Метод Рунге–Кутти";
inline const std::string kAdamsTitle = "Метод Адамса";
inline const std::string kMilneTitle = "Метод Мілна";
// The slope stands in the row of the node it leaves: with h = 0.1, y = 1 and slope 2 the next row
// has y = 1.2.
inline const std::vector<std::string> kEulerHeadings = {"k", "xₖ", "yₖ", "f(xₖ, yₖ)"};
// A node's row has the four slopes of the step that leaves it; the last node has none.
inline const std::vector<std::string> kRungeKuttaHeadings = {"k", "xₖ", "yₖ", "k₁", "k₂", "k₃", "k₄"};
// The predicted ỹₖ serves to evaluate the slope at xₖ, from which the corrected yₖ follows; side
// by side they show the size of the correction.
inline const std::vector<std::string> kPredictorHeadings = {"k", "xₖ", "ỹₖ (прогноз)", "yₖ"};

}  // namespace step_texts
