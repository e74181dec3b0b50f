// The platform layer: error texts, fault detection, whole-number and real conversions, the number writer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>

#include "test_support.h"
#include "formula/evalcomp.h"
#include "platform/ClassRegistry.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"
#include "platform/Plural.h"

namespace {

// Runs tables of inputs against expected values or texts to check the platform layer's errors,
// conversions and number writer. A fault is observed as text: an action runs inside ErrorOf, which
// gives the error's text or nothing, and the result is compared with ErrorText for the expected
// kind. The wording behind ErrorText is pinned here, in literals, so the later comparisons can
// lean on it. Reading and writing real numbers depend on a current decimal separator, and the
// reading forms also on a number style. Tests of those create the scope objects first, before any
// conversion runs.
TEST(ErrorTexts, PlatformTextsWithTheirArgument) {
    // The sentences are spelled out rather than taken from ErrorText, so a change of wording fails
    // here. The rows that compare with ErrorText elsewhere would follow such a change without
    // noticing it.
    const struct { ErrorKind kind; const char* argument; const char* text; } rows[] = {
        {ErrorKind::FloatZeroDivide, "", "Ділення на нуль: дільник дорівнює нулю (у формулі так само ln 0, cot 0 чи coth 0)"},
        {ErrorKind::FloatInvalid, "",
         "Недопустима операція: її результат не визначений. Найчастіші причини: ln чи sqrt від'ємного числа, 0/0, "
         "arcsin чи arccos числа поза відрізком [−1; 1], ціла частина (trunc, round, mod, div) числа, що за "
         "модулем перевищує 9.2E18"},
        {ErrorKind::FloatOverflow, "",
         "Переповнення: результат за модулем більший за найбільше дійсне число (≈1.8E308). Так буває, коли метод "
         "розбігається або функція надто швидко зростає (exp, степінь)"},
        {ErrorKind::IntDivByZero, "",
         "Ділення на нуль у цілих числах: дільник у mod чи div після відкидання дробової частини дорівнює 0"},
        {ErrorKind::IntOverflow, "",
         "Переповнення цілого числа: результат pred, succ чи div виходить за межі 64-бітних цілих "
         "(від −9223372036854775808 до 9223372036854775807)"},
        {ErrorKind::RangeCheck, "",
         "Значення поза допустимими межами: номер, індекс чи кількість завеликі або від'ємні (у формулі — аргумент "
         "fac, більший за 2147483647)"},
        {ErrorKind::InvalidInteger, "1.5", "«1.5» не є цілим числом: введіть ціле число цифрами, наприклад 5"},
        {ErrorKind::InvalidFloat, "abc",
         "«abc» не є дійсним числом: перевірте, чи немає в ньому літер, пропусків або зайвих знаків і чи правильний "
         "десятковий роздільник"},
        {ErrorKind::ClassNotFound, "TfrmGone", "Сторінку не вдалося створити: клас TfrmGone не знайдено"},
        {ErrorKind::PowerFailed, "",
         "Не вдається обчислити x^y: від'ємне число можна підносити лише до цілого степеня. Корінь непарного степеня "
         "з від'ємного x пишіть так: sgn(x)*abs(x)^(1/3)"},
        {ErrorKind::FactorialFailed, "", "Не вдається обчислити факторіал: fac визначено лише для невід'ємних чисел"},
        {ErrorKind::Unknown, "", "Невідома помилка: обчислення перервано"},
        // A %s inside the argument is kept as typed, never substituted again.
        {ErrorKind::InvalidInteger, "%s", "«%s» не є цілим числом: введіть ціле число цифрами, наприклад 5"},
        // The count of passes agrees with its noun.
        {ErrorKind::NoConvergence, "1", "Метод не збігається: розв'язок не знайдено за 1 ітерацію"},
        {ErrorKind::NoConvergence, "2", "Метод не збігається: розв'язок не знайдено за 2 ітерації"},
        {ErrorKind::NoConvergence, "11", "Метод не збігається: розв'язок не знайдено за 11 ітерацій"},
        {ErrorKind::NoConvergence, "21", "Метод не збігається: розв'язок не знайдено за 21 ітерацію"},
        {ErrorKind::NoConvergence, "25", "Метод не збігається: розв'язок не знайдено за 25 ітерацій"},
        {ErrorKind::NoConvergence, "1000000", "Метод не збігається: розв'язок не знайдено за 1000000 ітерацій"},
    };
    for (const auto& row : rows) {
        // The std::string around the literal makes the comparison one of characters; two plain
        // char pointers would be compared by address.
        EXPECT_EQ(Error(row.kind, row.argument).what(), std::string(row.text));
        EXPECT_EQ(Error(row.kind, row.argument).kind(), row.kind);
    }
}

// Every kind speaks Ukrainian: its own words (without the argument) are Cyrillic, none of them Russian, and
// a word in Latin letters only is a piece of a formula (a name or operator of the language, a variable, a
// field letter, the E of an exponent) or NaN.
TEST(ErrorTexts, EveryKindIsUkrainian) {
    // Words are matched whole and by case: "x" is allowed, "X" is not. The "E" is what remains of
    // a number such as 1.8E308, because digits end a word.
    std::set<std::string> formulaWords = {"x", "y", "z", "e", "pi", "rnd", "A", "B", "E", "NaN"};
    // Names come from the formula language's own table, so a function added there may appear in an
    // error text without a change here.
    for (const auto& word : kFormulaNames) formulaWords.insert(std::string(word.Text));
    for (const auto& word : kFormulaOperators) formulaWords.insert(std::string(word.Text));
    const auto isLatin = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The walk needs the enumerators to run from 0 without gaps and Unknown to be the last of
    // them. A kind placed after Unknown would never be checked.
    for (int k = 0; k <= static_cast<int>(ErrorKind::Unknown); ++k) {
        const auto kind = static_cast<ErrorKind>(k);
        const std::string text = ErrorText(kind);
        if (text.empty()) continue;  // the text is its argument whole: a message composed (and tested) elsewhere
        // With an argument given, the placeholder must be gone. A kind whose text takes no
        // argument passes this trivially.
        EXPECT_EQ(ErrorText(kind, "7").find("%s"), std::string::npos);
        SCOPED_TRACE("kind " + std::to_string(k) + ": " + text);
        // These four letters, in both cases, belong to the Russian alphabet and not to the
        // Ukrainian one. A byte search is enough, since in UTF-8 a two-byte letter can match only
        // where a letter begins.
        for (const char* russian : {"ы", "э", "ъ", "ё", "Ы", "Э", "Ъ", "Ё"}) EXPECT_EQ(text.find(russian), std::string::npos);
        bool cyrillic = false;
        std::string word;
        // Words are runs of letters: Latin ASCII letters, or two-byte UTF-8 letters (Cyrillic lead bytes 0xD0-0xD3).
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // The loop goes one step past the end, where c is 0 and no letter, so that a Latin
            // word closing the text is checked too. The unsigned cast keeps lead bytes such as
            // 0xD0 from turning negative where char is signed, which would defeat the range test
            // below.
            const auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
            if (i < text.size() && isLatin(c)) {
                word += static_cast<char>(c);
                continue;
            }
            // Only the lead byte has to be recognised. The second byte of a Cyrillic letter lies
            // in 0x80-0xBF, so it is neither Latin nor a lead byte and merely ends a word that is
            // already empty.
            if (c >= 0xD0 && c <= 0xD3) cyrillic = true;
            if (!word.empty()) {
                EXPECT_TRUE(formulaWords.count(word)) << "a word in Latin letters: " << word;
            }
            word.clear();
        }
        EXPECT_TRUE(cyrillic);
    }
}

// A fault of the formula at a known point keeps its kind and argument and names the point after its text.
TEST(ErrorTexts, FormulaPointFollowsTheText) {
    const Error error = ErrorAtFormulaPoint(Error(ErrorKind::InvalidFloat, "abc"), "x=0.5, y=1");
    EXPECT_EQ(error.kind(), ErrorKind::InvalidFloat);
    EXPECT_EQ(error.argument(), "abc");
    // The text of the kind has no full stop of its own; the ". " that joins the two sentences
    // comes with the point.
    EXPECT_EQ(error.what(), ErrorText(ErrorKind::InvalidFloat, "abc") + ". Формула не обчислюється при x=0.5, y=1");
}

// Each row checks two things at once: the value, by an expectation inside the action, and the
// fault, by the text that ErrorOf returns. A row with nullopt must finish without an error.
TEST(FaultDetection, StoresRaiseTheFaultThatHappened) {
    // big * big is 1e600, which is finite in Extended (up to about 1.19E4932) but beyond double
    // (about 1.8E308). The same product therefore has to pass CheckExtended and fail in
    // StoreDouble.
    const Extended big = 1e300L;
    const Extended zero = 0;
    // Underflow is accepted as a denormal or zero, while overflow and NaN are faults. The two
    // trunc limits are not symmetric: -2^63 is itself a 64-bit integer, but 2^63 is one more than
    // the largest, 2^63 - 1, and is refused.
    const struct { const char* name; std::function<void()> action; std::optional<std::string> error; } rows[] = {
        {"finite", [] { EXPECT_EQ(StoreDouble(1.5L), 1.5); }, std::nullopt},
        {"rounds to nearest", [] { EXPECT_EQ(StoreDouble(1.0L / 3), 1.0 / 3); }, std::nullopt},
        {"underflow to denormal is silent", [] { EXPECT_EQ(StoreDouble(1e-310L), 1e-310); }, std::nullopt},
        {"underflow to zero is silent", [] { EXPECT_EQ(StoreDouble(1e-400L), 0.0); }, std::nullopt},
        {"beyond double on store", [&] { StoreDouble(big * big); }, ErrorText(ErrorKind::FloatOverflow)},
        {"extended infinity", [] { StoreDouble(std::numeric_limits<Extended>::infinity()); }, ErrorText(ErrorKind::FloatOverflow)},
        {"nan", [] { StoreDouble(std::numeric_limits<Extended>::quiet_NaN()); }, ErrorText(ErrorKind::FloatInvalid)},
        {"x/0", [&] { Divide(1, zero); }, ErrorText(ErrorKind::FloatZeroDivide)},
        {"-x/0", [&] { Divide(-1, zero); }, ErrorText(ErrorKind::FloatZeroDivide)},
        {"0/0", [&] { Divide(0, zero); }, ErrorText(ErrorKind::FloatInvalid)},
        {"x/y", [] { EXPECT_EQ(Divide(1, 4), 0.25L); }, std::nullopt},
        {"extended keeps range", [&] { EXPECT_EQ(CheckExtended(big * big), 1e600L); }, std::nullopt},
        {"extended nan", [] { CheckExtended(std::numeric_limits<Extended>::quiet_NaN()); }, ErrorText(ErrorKind::FloatInvalid)},
        {"trunc in range", [] { EXPECT_EQ(TruncToInt64(-2.9L), -2); }, std::nullopt},
        {"trunc at -2^63", [] { EXPECT_EQ(TruncToInt64(-9223372036854775808.0L), INT64_MIN); }, std::nullopt},
        {"trunc at 2^63", [] { TruncToInt64(9223372036854775808.0L); }, ErrorText(ErrorKind::FloatInvalid)},
        {"trunc nan", [] { TruncToInt64(std::numeric_limits<Extended>::quiet_NaN()); }, ErrorText(ErrorKind::FloatInvalid)},
    };
    for (const auto& row : rows) EXPECT_EQ(ErrorOf(row.action), row.error) << row.name;
}

// Leading spaces, one sign and then decimal or hexadecimal digits are accepted; the prefix is $,
// 0x or a bare x, in either case. The sign stands before the prefix, so "-0x10" is -16.
TEST(StrToInt, AcceptedForms) {
    // -2147483647 - 1 spells -2^31 without the literal 2147483648, which does not fit in a 32-bit
    // int. Leading zeros do not count towards overflow, as the last row shows.
    const struct { const char* text; std::int32_t value; } rows[] = {
        {"10", 10}, {" 7", 7}, {"-3", -3}, {"+3", 3}, {"$1F", 31}, {"0x1f", 31}, {"X10", 16}, {"x10", 16},
        {"0X10", 16}, {"-0x10", -16}, {"$7FFFFFFF", 2147483647}, {"-$80000000", -2147483647 - 1},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"007", 7}, {"0", 0}, {"-0", 0},
        {"00000000002147483647", 2147483647},
    };
    for (const auto& row : rows) EXPECT_EQ(StrToInt(row.text), row.value) << row.text;
}

TEST(StrToInt, RejectedFormsNameTheText) {
    // Hexadecimal text has the signed range too: $FFFFFFFF is refused, not wrapped to -1, and
    // $80000000 is valid only with a minus. A space may lead but not trail, and a tab may not
    // lead. The twenty nines exceed even 64 bits, so an overflow check made after accumulating in
    // a 64-bit integer would come too late.
    for (const char* text : {"2147483648", "-2147483649", "$80000000", "$FFFFFFFF", "1.5", "", "abc", "7 ", "- 3",
                             "0x", "$", "-", " ", "1e3", "--1", "12a", "\t5", "99999999999999999999"}) {
        EXPECT_EQ(ErrorOf([&] { StrToInt(text); }), ErrorText(ErrorKind::InvalidInteger, text))
            << text;
    }
}

TEST(StrToFloat, AcceptedFormsAreCorrectlyRounded) {
    const SeparatorScope scope(".");
    // 9007199254740993 is 2^53 + 1, midway between two doubles, and goes to the even one, 2^53.
    // The tail .0000000000001 tips it up to 2^53 + 2. Reading through Extended first would lose
    // that tail: after 54 bits of whole part only 10 remain, a resolution of 1/1024, and the
    // second rounding would see a tie again and give 2^53.
    const struct { const char* text; double value; } rows[] = {
        {"1.", 1.0}, {".5", 0.5}, {"+2", 2.0}, {"2.5E1", 25.0}, {"2.5e-1", 0.25}, {"-0", -0.0}, {" 3 ", 3.0},
        {"0.1", 0.1}, {"1e-400", 0.0}, {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", DBL_MAX},
        // Halfway between two doubles, decided by the last digit: correct rounding needs all digits.
        {"9007199254740993", 9007199254740992.0}, {"9007199254740993.0000000000001", 9007199254740994.0},
    };
    for (const auto& row : rows) {
        const double value = StrToFloat(row.text);
        // Bits are compared because == holds 0.0 and -0.0 equal, and the row "-0" must keep its
        // sign.
        EXPECT_EQ(std::memcmp(&value, &row.value, sizeof value), 0) << row.text << " gave " << value;
    }
    EXPECT_EQ(StrToExtended("0.1"), 0.1L);
    // Far beyond double, so this passes only if the value never goes through one.
    EXPECT_EQ(StrToExtended("1e4000"), 1e4000L);
    // 2^64 + 1 lies midway between 2^64 and 2^64 + 2, the neighbours in a 64-bit significand, and
    // the tie goes to the even one, 2^64.
    EXPECT_EQ(StrToExtended("18446744073709551617"), 18446744073709551616.0L);
}

TEST(StrToFloat, RejectedForms) {
    const SeparatorScope scope(".");
    // The C library's strtod would take "inf", "nan" and "0x10", and would stop quietly before the
    // "x" of "1.5x"; here the whole text must be a plain decimal number. Range is one-sided: 1e400
    // is an error, whereas 1e-400 is accepted above as 0.
    for (const char* text : {".", "e5", "1e", "inf", "nan", "0x10", "1,5", "1 000", "", " ", "+", "1e+", "1.2.3",
                             "--1", "1e400", "-1e400", "1.5x", "١"}) {
        EXPECT_EQ(ErrorOf([&] { StrToFloat(text); }), ErrorText(ErrorKind::InvalidFloat, text))
            << text;
    }
    EXPECT_TRUE(ErrorOf([] { StrToExtended("1e5000"); }).has_value());
    // The starting value only has to differ from anything a failed parse might leave, such as 0:
    // on failure the caller's variable must stay as it was.
    double untouched = 7;
    EXPECT_FALSE(TryStrToFloat("abc", untouched));
    EXPECT_EQ(untouched, 7);
}

// The separator in use replaces the point and is not accepted beside it, so "2.5" fails under a
// comma. In "-,5e1" the whole part is absent: -0.5 times 10 is -5.
TEST(StrToFloat, UsesTheCurrentSeparator) {
    const SeparatorScope scope(",");
    EXPECT_EQ(StrToFloat("2,5"), 2.5);
    EXPECT_EQ(StrToFloat("-,5e1"), -5.0);
    EXPECT_TRUE(ErrorOf([] { StrToFloat("2.5"); }).has_value());
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const SeparatorScope scope(".");
    // Plain notation covers magnitudes from 0.0001 up to, but not including, 1E15, and the choice
    // is made after rounding to 15 digits. So 999999999999999.5 becomes 1E15, and
    // 0.00009999999999999999 becomes 0.0001 rather than 1E-4. Trailing zeros are dropped, and a
    // negative zero loses its sign.
    const struct { Extended value; const char* text; } rows[] = {
        {0.0L, "0"}, {-0.0L, "0"}, {1.0L, "1"}, {-2.5L, "-2.5"}, {0.1L, "0.1"}, {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"}, {100.0L, "100"}, {123456.789L, "123456.789"},
        {static_cast<double>(0.1) + static_cast<double>(0.2), "0.3"},
        {9.999999999999999, "10"}, {99999.99999999999, "100000"},
        {0.0001L, "0.0001"}, {0.00009999999999999999L, "0.0001"}, {0.0000999999999999L, "9.99999999999E-5"},
        {3.814697265625E-5L, "3.814697265625E-5"}, {-3.814697265625E-5L, "-3.814697265625E-5"},
        {999999999999999.0L, "999999999999999"}, {1e15L, "1E15"}, {999999999999999.5L, "1E15"},
        {1234567890123456789.0L, "1.23456789012346E18"}, {1e100L, "1E100"}, {1.5e-100L, "1.5E-100"},
        {4.9406564584124654e-324L, "4.94065645841247E-324"}, {DBL_MAX, "1.79769313486232E308"},
        {LDBL_MAX, "1.18973149535723E4932"}, {LDBL_TRUE_MIN, "3.64519953188247E-4951"},
        // An exact tie at the sixteenth digit rounds away from zero.
        {1000000000000005.0L, "1.00000000000001E15"}, {-1000000000000005.0L, "-1.00000000000001E15"},
        {100000000000000.5L, "100000000000001"}, {0.5L, "0.5"}, {12.5L, "12.5"},
        {333.3333333333333L, "333.333333333333"}, {9.99996185302734375L, "9.99996185302734"},
        {1.0999999999999999L, "1.1"},
        {std::numeric_limits<Extended>::infinity(), "INF"}, {-std::numeric_limits<Extended>::infinity(), "-INF"},
        {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    };
    for (const auto& row : rows) EXPECT_EQ(FloatToStr(row.value), row.text) << static_cast<double>(row.value);
}

// The separator applies in plain and in exponent notation alike; the E and the exponent's minus
// are unaffected.
TEST(FloatToStr, UsesTheCurrentSeparator) {
    const SeparatorScope scope(",");
    EXPECT_EQ(FloatToStr(-2.5L), "-2,5");
    EXPECT_EQ(FloatToStr(3.814697265625E-5L), "3,814697265625E-5");
    EXPECT_EQ(FloatToStr(0.001L), "0,001");
}

// A derived quantity: 3 digits, the whole part whole, exact short values as they are, a bound rounded up.
TEST(ReadingForms, DerivedQuantitiesToThreeDigits) {
    const SeparatorScope scope(".");
    const NumberStyleScope plain(NumberStyle::Plain);
    // Trailing zeros tell a rounded value from an exact one: 999999.7 gives 1.00E6 but 1e6 gives
    // 1E6, and 10.0000060019312 gives 10.0 but 16 stays 16. The bound moves away from zero, not
    // towards plus infinity, which would turn -3.339E-5 into -3.33E-5. Its rounding starts from
    // the 15 digits, so noise beyond them, as in 0.05000000000000004, does not push it up.
    const struct { Extended value; const char* nearest; const char* bound; } rows[] = {
        {10.0000060019312, "10.0", "10.1"},
        {25.0000090034064, "25.0", "25.1"},
        {3.33900207204664E-5, "3.34E-5", "3.34E-5"},
        {3.33100000000001E-5, "3.33E-5", "3.34E-5"},
        {-3.33900207204664E-5, "-3.34E-5", "-3.34E-5"},
        {2.22044604925031E-16, "2.22E-16", "2.23E-16"},
        {0.0334, "0.0334", "0.0334"},
        {-1, "-1", "-1"},
        {16, "16", "16"},
        {0.0001 / 2, "5E-5", "5E-5"},
        {1.0 / 3, "0.333", "0.334"},
        {2.0 / 3, "0.667", "0.667"},
        {0.1 + 0.2, "0.3", "0.3"},        // from the 15 digits the general format writes: 0.3
        {0.05 + 4e-17, "0.05", "0.05"},   // 0.05000000000000004: its noise no part of the bound
        {0.125, "0.125", "0.125"},
        {1.0625, "1.06", "1.07"},        // a tie at the fourth digit rounds away from zero
        {1234.5, "1235", "1235"},        // the whole part whole, its tie away from zero
        {1234.25, "1234", "1235"},
        {123456.7, "123457", "123457"},
        {999.7, "1000", "1000"},          // three digits carried into the next power
        {999999.7, "1.00E6", "1.00E6"},
        {1e6, "1E6", "1E6"},
        {0.001, "0.001", "0.001"},
        {0.00099999, "0.00100", "0.00100"},
        {0.000999, "9.99E-4", "9.99E-4"},
        {1e-300, "1E-300", "1E-300"},
        {4.9406564584124654e-324, "5E-324", "5E-324"},  // the least denormal reads back from one digit
        {-0.0, "0", "0"},
        {std::numeric_limits<Extended>::infinity(), "INF", "INF"},
        {std::numeric_limits<Extended>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DerivedText(row.value), row.nearest) << static_cast<double>(row.value);
        EXPECT_EQ(BoundText(row.value), row.bound) << static_cast<double>(row.value);
    }
}

// Beside the value it is compared with, a derived quantity shows the digits it takes not to blur the comparison.
TEST(ReadingForms, DigitsEnoughToCompare) {
    const SeparatorScope scope(".");
    const NumberStyleScope plain(NumberStyle::Plain);
    // Three digits would give 1.50, which reads as equal to 1.5, so digits are added until the
    // text stands on the same side of the other value as the number does.
    EXPECT_EQ(DerivedTextBeside(1.50000001, 1.5), "1.50000001");
    // Three digits would round up to 1.00 and hide that the value is below 1; the fourth settles
    // it.
    EXPECT_EQ(DerivedTextBeside(0.99977639320225, 1), "0.9998");
    EXPECT_EQ(DerivedTextBeside(4.9992639320225, 5), "4.999");
    EXPECT_EQ(DerivedTextBeside(0.9999, 1), "0.9999");
    // Here 2.000 still reads as less than 2.0001, so the text needs five digits.
    EXPECT_EQ(DerivedTextBeside(2.0004, 2.0001), "2.0004");  // 2.00 would read as less
    EXPECT_EQ(DerivedTextBeside(1.9999, 2.0001), "2.00");    // still less: three digits do
    EXPECT_EQ(DerivedTextBeside(0.500000000013378, 1.5), "0.500");
    EXPECT_EQ(DerivedTextBeside(-2.77, -2.785), "-2.77");
    // Rounded up to three digits the bound would be 1.00, the very value it has to stay below. In
    // the next row 0.9894 rounds up to 0.990, which is still below 1, and three digits do.
    EXPECT_EQ(BoundTextBeside(0.9994, 1), "0.9994");
    EXPECT_EQ(BoundTextBeside(0.9894, 1), "0.990");
    EXPECT_EQ(BoundTextBeside(1.0, 1), "1");
    using Range = std::pair<std::string, std::string>;
    // With three digits both ends would read 2.09 and the range would look like a single point.
    EXPECT_EQ(RangeTexts(2.09438453824905, 2.09465164852247), Range("2.0944", "2.0947"));
    EXPECT_EQ(RangeTexts(-0.5, 2.25), Range("-0.5", "2.25"));
    EXPECT_EQ(RangeTexts(1 - 1e-9, 1 + 1e-9), Range("0.999999999", "1.000000001"));
}

// A computed value: the general format's digits (the shortest that reads back, at most 15).
TEST(ReadingForms, ValuesAsComputed) {
    const SeparatorScope scope(".");
    const NumberStyleScope plain(NumberStyle::Plain);
    // Values that need more than 15 digits lose the rest: 1.0 + DBL_EPSILON is written as 1, and
    // 1e-5 + 1e-20 as 1E-5. Such a text does not read back to the same number.
    const struct { Extended value; const char* text; } rows[] = {
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {0.1L, "0.1"}, {1.25, "1.25"}, {-2.5, "-2.5"},
        {1.0 + DBL_EPSILON, "1"}, {1e-5 + 1e-20, "1E-5"}, {1.5e-7, "1.5E-7"}, {0.0001, "0.0001"},
        {123456.789, "123456.789"}, {1e15, "1E15"}, {-0.0, "0"},
    };
    for (const auto& row : rows) EXPECT_EQ(ValueText(row.value), row.text) << static_cast<double>(row.value);
}

// The window's style: the separator in use and a superscript power of ten, in both reading forms only.
TEST(ReadingForms, WindowStyleWritesPowersOfTenAsSuperscripts) {
    const SeparatorScope scope(",");
    const NumberStyleScope window(NumberStyle::Window);
    // The texts are made while this table is being built, so both scopes must already be in force
    // above it.
    const struct { std::string text, expected; } rows[] = {
        {DerivedText(3.33900207204664E-5), "3,34·10⁻⁵"},
        {BoundText(2.22044604925031E-16), "2,23·10⁻¹⁶"},
        {DerivedText(-1.0 / 3), "-0,333"},
        {DerivedText(999999.7), "1,00·10⁶"},
        {DerivedText(1e12), "1·10¹²"},
        {DerivedText(25.0000090034064), "25,0"},
        {ValueText(1.5e-7), "1,5·10⁻⁷"},
        {ValueText(-3.814697265625E-5), "-3,814697265625·10⁻⁵"},
        {ValueText(2.09451809338576), "2,09451809338576"},
        {FloatToStr(1.5e-7), "1,5E-7"},  // the text that reads back keeps its plain form
    };
    for (const auto& row : rows) EXPECT_EQ(row.text, row.expected);
}

TEST(ClassRegistry, CreatesByNameAndReportsUnknownNames) {
    ClassRegistry<int> registry;
    // The registry keeps a factory under the name, not an object; the 7 is made when Create asks
    // for it.
    registry.Register("Seven", [] { return std::make_unique<int>(7); });
    EXPECT_EQ(*registry.Create("Seven"), 7);
    // The error carries the name that was asked for, so a missing registration can be found from
    // the message.
    EXPECT_EQ(ErrorOf([&] { registry.Create("Eight"); }), ErrorText(ErrorKind::ClassNotFound, "Eight"));
}

}  // namespace

// The last two digits decide first: 11 to 14 take the third form, hence 11, 12 and 111. Otherwise
// a last digit of 1 takes the first form, 2 to 4 the second, and the rest, 0 included, the third.
// The sign is ignored, so -1 goes like 1.
TEST(Plural, UkrainianFormsFollowTheLastDigits) {
    const struct { std::int64_t n; const char* word; } cases[] = {
        {0, "ітерацій"}, {1, "ітерація"}, {2, "ітерації"}, {4, "ітерації"}, {5, "ітерацій"}, {11, "ітерацій"},
        {12, "ітерацій"}, {14, "ітерацій"}, {21, "ітерація"}, {22, "ітерації"}, {101, "ітерація"}, {111, "ітерацій"},
        {112, "ітерацій"}, {1000000, "ітерацій"}, {-1, "ітерація"},
    };
    // The order of the forms matters: the one for 1, the one for 2 to 4, the one for 5 and more.
    // All three are strings, so swapped arguments would still compile.
    for (const auto& c : cases) EXPECT_EQ(PluralForm(c.n, "ітерація", "ітерації", "ітерацій"), c.word) << c.n;
    // 201 ends in 01, not 11, so it takes the form for one despite being a large count.
    EXPECT_EQ(CountText(201, "точка", "точки", "точок"), "201 точка");
}
