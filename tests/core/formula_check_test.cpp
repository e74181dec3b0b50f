// The formula check: what it finds in the slips students make, what it leaves alone, and the reading it
// shows, which must compute exactly what the formula computes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula/FormulaCheck.h"
#include "formula/evalcomp.h"

namespace {

struct Expected {
    const char* formula;
    std::size_t position, length;
    FindingLevel level;
    std::string message;
    std::string replacement;
};

constexpr FindingLevel E = FindingLevel::Error;
constexpr FindingLevel W = FindingLevel::Warning;

TEST(FormulaCheck, FirstFindingOfEachSlip) {
    const Expected rows[] = {
        {"", 0, 0, E, "Формула порожня: обчислюється 0. Введіть функцію, наприклад x^2-2", ""},
        {"Sin(x)", 0, 3, E, "Невідоме ім'я «Sin»: імена пишуться малими літерами, пишіть sin", "sin"},
        {"X^2", 0, 1, E, "Невідоме ім'я «X»: імена пишуться малими літерами, пишіть x", "x"},
        {"2x", 0, 2, E, "Між 2 і тим, що далі, пропущено знак множення: «2x» читається як 0. Пишіть 2*x", "2*x"},
        {"1+3sin(x)", 2, 7, E, "Між 3 і тим, що далі, пропущено знак множення: «3sin(x)» читається як 0. Пишіть 3*sin(x)", "3*sin(x)"},
        {"x*1,5", 3, 1, E, "Десятковий роздільник у формулах — крапка: «1,5» читається як 0. Пишіть 1.5", "."},
        {"sin(x", 3, 1, E, "Дужку не закрито: допишіть «)» там, де закінчується вираз у дужках", ""},
        {"x)+1", 1, 1, E, "Зайва закривна дужка: їй немає пари ліворуч", ""},
        {"foo(x)+1", 0, 3, E, "Невідоме ім'я «foo»: у мові формул його немає, «foo(x)» читається як 0", ""},
        {"sn(x)", 0, 2, E, "Невідоме ім'я «sn» читається як 0. Можливо, ви мали на увазі sin", "sin"},
        {"xy", 0, 2, E, "Між x і y пропущено знак множення: «xy» читається як 0. Пишіть x*y", "x*y"},
        // Positions count characters, not bytes: the Cyrillic letter is one.
        {"2*х+1", 2, 1, E, "Літера «х» — кирилична; у формулах пишіть латинську x", "x"},
        {"x@2", 1, 1, E, "Символ «@» не належить мові формул: «x@2» читається як 0", ""},
        {"e^-x", 1, 3, E, "«-» після «^» не є знаком числа: «e^-x» читається як (e^0) - x. Пишіть e^(-x)", "^(-x)"},
        {"2*-x", 1, 3, E, "«-» після «*» не є знаком числа: «2*-x» читається як (2*0) - x. Пишіть 2*(-x)", "*(-x)"},
        {"x^-1", 1, 3, E, "«-» після «^» не є знаком числа: «x^-1» читається як (x^0) - 1. Пишіть x^(-1)", "^(-1)"},
        {"x/-2", 1, 3, E, "«-» після «/» не є знаком числа: «x/-2» читається як (x/0) - 2. Пишіть x/(-2)", "/(-2)"},
        {"2*1e-3", 2, 4, E, "«1e-3» тут читається як «1e - 3»: порядок зі знаком діє лише в окремому числі. Пишіть (1e-3)", "(1e-3)"},
        {"x+", 1, 1, E, "Праворуч від «+» немає операнда: підставляється 0", ""},
        {"*x", 0, 1, E, "Ліворуч від «*» немає операнда: підставляється 0", ""},
        {"e or x", 0, 4, E, "Ліворуч від «eor» немає операнда: підставляється 0 (пропуски вилучаються: «e or x» стає «eorx»)", ""},
        {"sin", 0, 3, E, "У функції sin немає аргументу: обчислюється sin(0). Пишіть, наприклад, sin(x)", ""},
        {"(x+1)(x-1)", 4, 2, E, "Між дужками пропущено знак множення: частина формули читається як 0. Пишіть )*(", ")*("},
        {"x+1e400", 2, 5, E, "Число «1e400» завелике: дійсні числа програми не перевищують 1.7E308", ""},
        // Valid readings that differ from ordinary mathematics.
        {"2^3^2", 0, 5, W, "«2^3^2» читається зліва направо: (2^3)^2. Для степеня степеня ставте дужки праворуч, як 2^(3^2)", ""},
        {"sin x^2", 0, 7, W, "«sin x^2» читається як (sin x)^2: аргумент без дужок закінчується перед операцією. Інакше пишіть sin(…)", ""},
        {"x>0 and x<1", 2, 9, W, "Порівняння виконуються останніми: умови з and без дужок читаються інакше. Кожну умову беріть у дужки: (x>0) and (x<1)", ""},
        {"3*5 div 2", 0, 9, W, "div виконується раніше за множення: «3*5 div 2» означає 3*(5 div 2). Інакше поставте дужки", ""},
        {"e5", 0, 2, W, "«e5» читається як число 0: у ньому немає цифр перед порядком. Якщо це стала e, пишіть e*5", ""},
        {"e-1", 0, 3, W, "«e-1» читається як число 0: у ньому немає цифр перед порядком. Якщо це стала e, пишіть (e)-1", ""},
        {"x+y", 2, 1, W, "На цій сторінці y дорівнює 0: y є лише в диференціальних рівняннях", ""},
        {"x*z", 2, 1, W, "Змінна z завжди дорівнює 0", ""},
        {"arccoth(x)", 0, 7, W, "arccoth тут дорівнює −arctanh x і визначена для |x| < 1, не як у підручниках", ""},
        {"not(x>1)", 0, 3, W, "not — побітове заперечення цілої частини: not 0 = −1, not 1 = −2", ""},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.formula);
        const std::vector<FormulaFinding> findings = CheckFormula(row.formula);
        ASSERT_FALSE(findings.empty());
        const FormulaFinding& first = findings.front();
        EXPECT_EQ(first.position, row.position);
        EXPECT_EQ(first.length, row.length);
        EXPECT_EQ(first.level, row.level);
        EXPECT_EQ(first.message, row.message);
        EXPECT_EQ(first.replacement, row.replacement);
        EXPECT_EQ(HasFormulaError(findings), row.level == E);
    }
}

TEST(FormulaCheck, OrdinaryFormulasPassClean) {
    const char* const formulas[] = {
        "x*x", "x^3-2*x-5", "x^2-2*x+1", "sin(x)+cos(x)", "exp(-x)", "e^(-x)", "2*(-x)", "x/(-2)", "-x^2",
        "x+-2", "x>-1", "1e-3", "x*0.001", "x*(1e-3)", "2*1e3", "(x>0) and (x<1)", "sqrt(abs(x))", "ln(x)/ln(10)",
        "pi*x", "rnd", "rnd(6)", "x mod 3", "sinh(x)", "fac(5)", "  x  *  x  ", "sin x + 1", "sqrt x", "((x))",
        "sgn(x)*abs(x)^(1/3)", "(x<1)*x+(x>=1)*1", "cosx", ".5*x",
    };
    for (const char* formula : formulas) EXPECT_TRUE(CheckFormula(formula).empty()) << formula;
    // y is a variable of the differential-equations page.
    EXPECT_TRUE(CheckFormula("x+y", {.hasY = true}).empty());
}

TEST(FormulaCheck, ErrorsComeBeforeWarnings) {
    const std::vector<FormulaFinding> findings = CheckFormula("2^3^2+Sin(x)");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].level, E);
    EXPECT_EQ(findings[1].level, W);
}

TEST(FormulaCheck, LongTextsGetCharacterChecksOnly) {
    std::string sum = "x";
    while (sum.size() < 32767 - 2) sum += "+x";
    EXPECT_TRUE(CheckFormula(sum).empty());
    EXPECT_EQ(FormulaReading(sum), "");
    const std::vector<FormulaFinding> findings = CheckFormula(sum + "+х");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].position, sum.size() + 1);
    EXPECT_EQ(findings[0].replacement, "x");
}

TEST(FormulaReading, ShowsTheLanguagesGrouping) {
    const struct { const char* formula; const char* reading; } rows[] = {
        {"x^2-2*x+1", "x^2 - 2*x + 1"},
        {"sin x^2", "sin(x)^2"},
        {"2^3^2", "(2^3)^2"},
        {"x*y/z", "x*(y/z)"},
        {"x/y*z", "x/y*z"},
        {"2*-x", "2*0 - x"},
        {"e^-x", "e^0 - x"},
        {"2*1e-3", "2*0 - 3"},
        {"x>0 and x<1", "x > ((0 and x) < 1)"},
        {"3*5 div 2", "3*(5 div 2)"},
        {"Sin(x)+1", "0 + 1"},
        {"x+-2", "x + (-2)"},
        {"a-b+c", "0 - 0 + 0"},
        {"x-(y+1)", "x - (y + 1)"},
        {"-x^2", "-x^2"},
        {"(-x)^2", "(-x)^2"},
        {"sinx", "sin(x)"},
        {"rnd 6", "rnd(6)"},
        {"e5", "0"},
        {"", "0"},
    };
    for (const auto& row : rows) EXPECT_EQ(FormulaReading(row.formula), row.reading) << row.formula;
}

// The reading compiled again computes the very same values: it shows what will be computed.
TEST(FormulaReading, ComputesWhatTheFormulaComputes) {
    const char* const formulas[] = {
        "x^2-2*x+1", "sin x^2", "2^3^2", "x*y/z", "x/y*z", "2*-x", "e^-x", "x^-1", "2*1e-3", "x>0 and x<1",
        "3*5 div 2", "x+-2", "a-b+c", "x-(y+1)", "-x^2", "(-x)^2", "x-y+z-x", "x<y=1", "x=y<1", "x<>y>=2",
        "x mod 3 div 2", "x*y mod 2", "not(x>1)", "x--1", "x-+2", "(x+1", "sin(x)(y)", "x shl 2 shr 1",
        "sqrt(abs(x))*exp(-x/2)", "x eor 3 or 4 and 5", "1e-3", "-2^2", "x^(1/3)", "sinh x*cosh x", "x*-2+3",
        "arctan(x)/(1+x^2)", "(x<1)*x+(x>=1)*1", "x>-1", "frac(x)*round(x)", "+x",
    };
    const double points[][2] = {{0.5, 1.5}, {2, -3}, {-1.25, 0.75}, {3, 2}};
    for (const char* formula : formulas) {
        const std::string reading = FormulaReading(formula);
        FormulaNode* original = BuildNode(nullptr, formula);
        FormulaNode* reread = BuildNode(nullptr, reading);
        for (const auto& p : points) {
            double a = 0, b = 0;
            bool aFailed = false, bFailed = false;
            try { a = EvaluateAtXY(original, p[0], p[1]); } catch (...) { aFailed = true; }
            try { b = EvaluateAtXY(reread, p[0], p[1]); } catch (...) { bFailed = true; }
            EXPECT_EQ(aFailed, bFailed) << formula << " / " << reading;
            if (!aFailed && !bFailed) {
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << formula << " / " << reading << ": " << a << " " << b;
            }
        }
        ReleaseTree(original);
        ReleaseTree(reread);
    }
}

}  // namespace
