// The formula check: what it finds in the slips students make, what it leaves alone, and the reading it
// shows, which must compute exactly what the formula computes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <pthread.h>

#include "formula/FormulaCheck.h"
#include "formula/evalcomp.h"
#include "platform/Errors.h"

namespace {

// One row of the slip table: a formula and its whole first finding. Putting the replacement in
// place of the characters from position on, length of them, gives the suggested text: for "x*1,5"
// the single character at 3 becomes "." and the result is "x*1.5". An empty replacement stands for
// a finding that offers none.
struct Expected {
    const char* formula;
    std::size_t position, length;
    FindingLevel level;
    std::string message;
    std::string replacement;
};

constexpr FindingLevel E = FindingLevel::Error;
constexpr FindingLevel W = FindingLevel::Warning;

// Builds the long texts below; zero times gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Whether the two texts compile to the same values at each point: the same bits, or both refused with
// the same error.
bool SameValues(const std::string& a, const std::string& b, const std::vector<std::pair<double, double>>& points) {
    // Each text is compiled once and its tree is then evaluated at all the points.
    const OwnedFormulaTree first(BuildNode(nullptr, a)), second(BuildNode(nullptr, b));
    for (const auto& [x, y] : points) {
        // Returns -1 when the evaluation gives a value and the error's kind when it throws an
        // Error, so one integer tells success from each sort of refusal. The result is written
        // only on success; any other exception type passes through to the caller.
        const auto value = [&](const FormulaNode* tree, double& result) -> int {
            // Reset before each evaluation, so that a formula drawing random numbers starts both
            // texts from the same seed; otherwise the second would continue the sequence the first
            // had advanced.
            RandomSeed = 0;
            try {
                result = EvaluateAtXY(tree, x, y);
                return -1;
            } catch (const Error& error) {
                return static_cast<int>(error.kind());
            }
        };
        double u = 0, v = 0;
        const int failedU = value(first.get(), u), failedV = value(second.get(), v);
        // Bytes are compared only when both sides succeeded, since after a refusal u and v hold
        // just their initial zeros. Comparing bits is stricter than ==: it tells 0 from -0, and it
        // accepts two NaNs with the same bits, which == would call different.
        if (failedU != failedV || (failedU < 0 && std::memcmp(&u, &v, sizeof u) != 0)) return false;
    }
    return true;
}

// Compares the first finding in full, text included, so a change of wording in the check must be
// repeated in this table. Later findings of the same formula are not looked at, except that an
// error among them would fail a warning row.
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
        // front() on an empty vector is undefined, so this has to stop the test; the rows after a
        // formula without findings are then not run.
        ASSERT_FALSE(findings.empty());
        const FormulaFinding& first = findings.front();
        EXPECT_EQ(first.position, row.position);
        EXPECT_EQ(first.length, row.length);
        EXPECT_EQ(first.level, row.level);
        EXPECT_EQ(first.message, row.message);
        EXPECT_EQ(first.replacement, row.replacement);
        // The level of the first finding decides this for the whole list because errors are sorted
        // ahead of warnings: if the first is a warning, no error can follow it.
        EXPECT_EQ(HasFormulaError(findings), row.level == E);
    }
}

// Guards against false alarms. Several entries are near neighbours of slips in the table above:
// "x+-2" passes where "2*-x" is an error, "2*1e3" where "2*1e-3" is, and "(x>0) and (x<1)" where
// the same text without brackets gets a warning.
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
    // The warning's place is 0 and the error's is 6, so order by position alone would put them the
    // other way round.
    const std::vector<FormulaFinding> findings = CheckFormula("2^3^2+Sin(x)");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].level, E);
    EXPECT_EQ(findings[1].level, W);
}

// A text as long as the field holds gets the whole check and its reading, not only the checks of single
// characters: a slip that only the split shows is found at its place.
TEST(FormulaCheck, LongTextsGetTheWholeCheck) {
    std::string sum = "x", reading = "x";
    // The length goes 1, 3, 5 and so on, and the loop ends at 32765, leaving room for exactly two
    // more characters in a field of 32767.
    while (sum.size() < 32767 - 2) {
        sum += "+x";
        reading += " + x";
    }
    EXPECT_TRUE(CheckFormula(sum).empty());
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of tens of thousands
    // of characters.
    EXPECT_TRUE(FormulaReading(sum) == reading);
    // The added letter is Cyrillic and takes two bytes in UTF-8, so the text is 32767 characters
    // but 32768 bytes. The limit and the expected position, 32766, both count characters.
    const std::vector<FormulaFinding> findings = CheckFormula(sum + "+х");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].position, sum.size() + 1);
    EXPECT_EQ(findings[0].replacement, "x");
    // Dropping the last "+x" leaves 32763 characters, so the new plus is at 32763 and the "2" at
    // 32764, which is sum.size() - 1. The text ends up 32766 long.
    const std::vector<FormulaFinding> glued = CheckFormula(sum.substr(0, sum.size() - 2) + "+2x");
    ASSERT_EQ(glued.size(), 1u);
    EXPECT_EQ(glued[0].position, sum.size() - 1);
    EXPECT_EQ(glued[0].length, 2u);
    EXPECT_EQ(glued[0].replacement, "2*x");
}

// The reading puts brackets where the language groups unlike ordinary mathematics, and drops those
// that change nothing. "2^3^2" is (2^3)^2, 64 and not 512; "3*5 div 2" is 3*(5 div 2), 6 and not
// 7. A part that is read as 0, such as an unknown name or a missing operand, is shown as 0.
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
        "arctan(x)/(1+x^2)", "(x<1)*x+(x>=1)*1", "x>-1", "frac(x)*round(x)", "+x", "-.", "x*(-e5)", "e -E0+1", "x+e -.5",
    };
    // Two points have x below y and two have x above it, and x lies on both sides of 0 and of 1,
    // so comparisons such as "x<y=1" and "not(x>1)" are tried with both outcomes.
    const double points[][2] = {{0.5, 1.5}, {2, -3}, {-1.25, 0.75}, {3, 2}};
    for (const char* formula : formulas) {
        const std::string reading = FormulaReading(formula);
        // These trees are raw pointers released at the end of the loop body. Nothing between
        // leaves the body early: evaluation errors are caught and EXPECT lets the test go on.
        FormulaNode* original = BuildNode(nullptr, formula);
        FormulaNode* reread = BuildNode(nullptr, reading);
        for (const auto& p : points) {
            double a = 0, b = 0;
            bool aFailed = false, bFailed = false;
            // Any exception counts as a refusal, and only the fact of refusing is compared, not
            // the kind of error as in SameValues.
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

// The deepest texts the field holds, checked and read on a thread with 256 KiB of stack: nothing in the
// check or the reading takes stack for the text's depth. Each gives the finding a short text of its shape
// gives at the same place, or none, and a reading that computes what the text computes.
TEST(FormulaCheck, DeepTextsNeedNoDeepStack) {
    // One deep text and what is expected of it. The message is a borrowed pointer into the strings
    // declared below, which must live until the last comparison.
    struct Row {
        const char* name;
        std::string text;
        const char* message;     // the first finding's, or nullptr for none
        std::size_t position;
        std::string reading;     // empty: not compared as text
    };
    // Carries the rows to the thread and its results back. Both result vectors grow by one entry
    // per row, so index i means the same row in all three.
    struct Job {
        std::vector<Row> rows;
        std::vector<std::vector<FormulaFinding>> first;  // the first finding, if any
        std::vector<std::string> readings;
    } job;
    const std::string closed = "Дужку не закрито: допишіть «)» там, де закінчується вираз у дужках";
    const std::string power = "«x^2^2» читається зліва направо: (x^2)^2. Для степеня степеня ставте дужки праворуч, як 2^(3^2)";
    // The message quotes only the start of the chain, "--", not its 32766 signs.
    const std::string minus = "«-» після «-» не є знаком числа: «--» читається як (-0) - . Пишіть -(-)";
    const std::string glued = "Між 2 і тим, що далі, пропущено знак множення: «2x» читається як 0. Пишіть 2*x";
    // The repeat counts bring each text to within a few characters of 32767. For "nested unary
    // minus", 10921 times "-(" and ")" plus the x make 32764; the reading has one pair of brackets
    // fewer, since the innermost "(x)" needs none. For "open brackets only" the finding is at the
    // last, innermost bracket, 32766.
    job.rows = {
        {"nested brackets", Repeat("(", 16383) + "x" + Repeat(")", 16383), nullptr, 0, "x"},
        {"open brackets only", Repeat("(", 32767), closed.c_str(), 32766, "0"},
        {"nested unary minus", Repeat("-(", 10921) + "x" + Repeat(")", 10921), nullptr, 0,
         Repeat("-(", 10920) + "-x" + Repeat(")", 10920)},
        {"nested unary minus, open", Repeat("-(", 16383) + "x", closed.c_str(), 32765, ""},
        {"right chain in brackets", Repeat("x+(", 8191) + "x" + Repeat(")", 8191), nullptr, 0,
         Repeat("x + (", 8190) + "x + x" + Repeat(")", 8190)},
        {"sin chain", Repeat("sin(", 6553) + "x" + Repeat(")", 6553), nullptr, 0, Repeat("sin(", 6553) + "x" + Repeat(")", 6553)},
        {"sin chain without brackets", Repeat("sin", 10922) + "x", nullptr, 0, Repeat("sin(", 10922) + "x" + Repeat(")", 10922)},
        {"long product", "x" + Repeat("*x", 16383), nullptr, 0, "x" + Repeat("*x", 16383)},
        {"power chain", "x" + Repeat("^2", 16383), power.c_str(), 0, Repeat("(", 16382) + "x^2" + Repeat(")^2", 16382)},
        {"minus signs", Repeat("-", 32766) + "x", minus.c_str(), 0, ""},
        {"glued number deep inside", Repeat("(", 16382) + "2x" + Repeat(")", 16382), glued.c_str(), 16382, "0"},
        {"balanced tree", [] {
             // Each step turns a length n into 2n + 5, so twelve steps take 3 to 32763 characters,
             // with 4096 copies of "y*x" at the leaves.
             std::string tree = "y*x";
             for (int depth = 0; depth < 12; ++depth) tree = "(" + tree + ")+(" + tree + ")";
             return tree;
         }(), nullptr, 0, ""},
        {"long mantissa", "0." + Repeat("5", 32765), nullptr, 0, "0." + Repeat("5", 32765)},
    };
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // If the size could not be set, the thread would run on the default stack and the test would
    // prove nothing, so failure stops it here.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // Only the check and the reading run on the small stack. The results are stored and compared
    // after the join, since ASSERT macros need a function returning void and compiling and
    // evaluating are not what is measured here.
    const auto body = [](void* data) -> void* {
        auto& work = *static_cast<Job*>(data);
        for (const Row& row : work.rows) {
            // hasY is needed by the balanced tree, whose leaves use y: without it y would bring a
            // warning where no finding is expected.
            const FormulaAnalysis analysis(row.text, {.hasY = true});
            work.first.push_back(analysis.FindingCount() ? std::vector{analysis.Finding(0)} : std::vector<FormulaFinding>{});
            work.readings.push_back(analysis.Reading());
        }
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &job), 0);
    // The job lives on this function's stack, so the thread must have ended before the results are
    // read or the function returns.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(job.readings.size(), job.rows.size());
    for (std::size_t i = 0; i < job.rows.size(); ++i) {
        const Row& row = job.rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_LE(row.text.size(), 32767u);
        // Keeps the rows deep: a repeat count lowered by mistake would otherwise leave a test that
        // passes without reaching the limit.
        EXPECT_GT(row.text.size(), 32767u - 10);
        if (row.message) {
            ASSERT_EQ(job.first[i].size(), 1u);
            EXPECT_EQ(job.first[i][0].message, row.message);
            EXPECT_EQ(job.first[i][0].position, row.position);
        } else {
            // The streamed part is evaluated only when the expectation fails, that is when the
            // vector has an element, so [0] is valid there.
            EXPECT_TRUE(job.first[i].empty()) << job.first[i][0].message.substr(0, 200);
        }
        if (!row.reading.empty()) {
            EXPECT_TRUE(job.readings[i] == row.reading) << job.readings[i].substr(0, 200);
        }
        // Covers the rows without an expected reading too, and those with errors: a text with a
        // slip still has a value, and its reading must give the same one.
        EXPECT_TRUE(SameValues(row.text, job.readings[i], {{0.5, 1.5}, {1, -1}, {-1.25, 0.75}, {3, 2}}));
    }
}

}  // namespace
