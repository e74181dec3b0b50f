// The platform layer: error texts, fault detection, whole-number and real conversions, the number writer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "test_support.h"
#include "platform/ClassRegistry.h"
#include "platform/Errors.h"
#include "platform/FloatCheck.h"
#include "platform/NumberText.h"

namespace {

TEST(ErrorTexts, PlatformTextsWithTheirArgument) {
    const struct { ErrorKind kind; const char* argument; const char* text; } rows[] = {
        {ErrorKind::FloatZeroDivide, "", "Floating point division by zero"},
        {ErrorKind::FloatInvalid, "", "Invalid floating point operation"},
        {ErrorKind::FloatOverflow, "", "Floating point overflow"},
        {ErrorKind::IntDivByZero, "", "Division by zero"},
        {ErrorKind::IntOverflow, "", "Integer overflow"},
        {ErrorKind::RangeCheck, "", "Range check error"},
        {ErrorKind::InvalidInteger, "1.5", "'1.5' is not a valid integer value"},
        {ErrorKind::InvalidFloat, "abc", "'abc' is not a valid floating point value"},
        {ErrorKind::ClassNotFound, "TfrmGone", "Class TfrmGone not found"},
        {ErrorKind::PowerFailed, "", " Немогу вычислить x^y "},
        {ErrorKind::FactorialFailed, "", " Немогу вычислить факториал "},
        // A %s inside the argument is kept as typed, never substituted again.
        {ErrorKind::InvalidInteger, "%s", "'%s' is not a valid integer value"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Error(row.kind, row.argument).what(), std::string(row.text));
        EXPECT_EQ(Error(row.kind, row.argument).kind(), row.kind);
    }
}

TEST(FaultDetection, StoresRaiseTheFaultThatHappened) {
    const Extended big = 1e300L;
    const Extended zero = 0;
    const struct { const char* name; std::function<void()> action; std::optional<std::string> error; } rows[] = {
        {"finite", [] { EXPECT_EQ(StoreDouble(1.5L), 1.5); }, std::nullopt},
        {"rounds to nearest", [] { EXPECT_EQ(StoreDouble(1.0L / 3), 1.0 / 3); }, std::nullopt},
        {"underflow to denormal is silent", [] { EXPECT_EQ(StoreDouble(1e-310L), 1e-310); }, std::nullopt},
        {"underflow to zero is silent", [] { EXPECT_EQ(StoreDouble(1e-400L), 0.0); }, std::nullopt},
        {"beyond double on store", [&] { StoreDouble(big * big); }, "Floating point overflow"},
        {"extended infinity", [] { StoreDouble(std::numeric_limits<Extended>::infinity()); }, "Floating point overflow"},
        {"nan", [] { StoreDouble(std::numeric_limits<Extended>::quiet_NaN()); }, "Invalid floating point operation"},
        {"x/0", [&] { Divide(1, zero); }, "Floating point division by zero"},
        {"-x/0", [&] { Divide(-1, zero); }, "Floating point division by zero"},
        {"0/0", [&] { Divide(0, zero); }, "Invalid floating point operation"},
        {"x/y", [] { EXPECT_EQ(Divide(1, 4), 0.25L); }, std::nullopt},
        {"extended keeps range", [&] { EXPECT_EQ(CheckExtended(big * big), 1e600L); }, std::nullopt},
        {"extended nan", [] { CheckExtended(std::numeric_limits<Extended>::quiet_NaN()); }, "Invalid floating point operation"},
        {"trunc in range", [] { EXPECT_EQ(TruncToInt64(-2.9L), -2); }, std::nullopt},
        {"trunc at -2^63", [] { EXPECT_EQ(TruncToInt64(-9223372036854775808.0L), INT64_MIN); }, std::nullopt},
        {"trunc at 2^63", [] { TruncToInt64(9223372036854775808.0L); }, "Invalid floating point operation"},
        {"trunc nan", [] { TruncToInt64(std::numeric_limits<Extended>::quiet_NaN()); }, "Invalid floating point operation"},
    };
    for (const auto& row : rows) EXPECT_EQ(ErrorOf(row.action), row.error) << row.name;
}

TEST(StrToInt, AcceptedForms) {
    const struct { const char* text; std::int32_t value; } rows[] = {
        {"10", 10}, {" 7", 7}, {"-3", -3}, {"+3", 3}, {"$1F", 31}, {"0x1f", 31}, {"X10", 16}, {"x10", 16},
        {"0X10", 16}, {"-0x10", -16}, {"$7FFFFFFF", 2147483647}, {"-$80000000", -2147483647 - 1},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"007", 7}, {"0", 0}, {"-0", 0},
        {"00000000002147483647", 2147483647},
    };
    for (const auto& row : rows) EXPECT_EQ(StrToInt(row.text), row.value) << row.text;
}

TEST(StrToInt, RejectedFormsNameTheText) {
    for (const char* text : {"2147483648", "-2147483649", "$80000000", "$FFFFFFFF", "1.5", "", "abc", "7 ", "- 3",
                             "0x", "$", "-", " ", "1e3", "--1", "12a", "\t5", "99999999999999999999"}) {
        EXPECT_EQ(ErrorOf([&] { StrToInt(text); }), "'" + std::string(text) + "' is not a valid integer value")
            << text;
    }
}

TEST(StrToFloat, AcceptedFormsAreCorrectlyRounded) {
    const SeparatorScope scope(".");
    const struct { const char* text; double value; } rows[] = {
        {"1.", 1.0}, {".5", 0.5}, {"+2", 2.0}, {"2.5E1", 25.0}, {"2.5e-1", 0.25}, {"-0", -0.0}, {" 3 ", 3.0},
        {"0.1", 0.1}, {"1e-400", 0.0}, {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", DBL_MAX},
        // Halfway between two doubles, decided by the last digit: correct rounding needs all digits.
        {"9007199254740993", 9007199254740992.0}, {"9007199254740993.0000000000001", 9007199254740994.0},
    };
    for (const auto& row : rows) {
        const double value = StrToFloat(row.text);
        EXPECT_EQ(std::memcmp(&value, &row.value, sizeof value), 0) << row.text << " gave " << value;
    }
    EXPECT_EQ(StrToExtended("0.1"), 0.1L);
    EXPECT_EQ(StrToExtended("1e4000"), 1e4000L);
    EXPECT_EQ(StrToExtended("18446744073709551617"), 18446744073709551616.0L);
}

TEST(StrToFloat, RejectedForms) {
    const SeparatorScope scope(".");
    for (const char* text : {".", "e5", "1e", "inf", "nan", "0x10", "1,5", "1 000", "", " ", "+", "1e+", "1.2.3",
                             "--1", "1e400", "-1e400", "1.5x", "١"}) {
        EXPECT_EQ(ErrorOf([&] { StrToFloat(text); }), "'" + std::string(text) + "' is not a valid floating point value")
            << text;
    }
    EXPECT_TRUE(ErrorOf([] { StrToExtended("1e5000"); }).has_value());
    double untouched = 7;
    EXPECT_FALSE(TryStrToFloat("abc", untouched));
    EXPECT_EQ(untouched, 7);
}

TEST(StrToFloat, UsesTheCurrentSeparator) {
    const SeparatorScope scope(",");
    EXPECT_EQ(StrToFloat("2,5"), 2.5);
    EXPECT_EQ(StrToFloat("-,5e1"), -5.0);
    EXPECT_TRUE(ErrorOf([] { StrToFloat("2.5"); }).has_value());
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const SeparatorScope scope(".");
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

TEST(FloatToStr, UsesTheCurrentSeparator) {
    const SeparatorScope scope(",");
    EXPECT_EQ(FloatToStr(-2.5L), "-2,5");
    EXPECT_EQ(FloatToStr(3.814697265625E-5L), "3,814697265625E-5");
    EXPECT_EQ(FloatToStr(0.001L), "0,001");
}

TEST(ClassRegistry, CreatesByNameAndReportsUnknownNames) {
    ClassRegistry<int> registry;
    registry.Register("Seven", [] { return std::make_unique<int>(7); });
    EXPECT_EQ(*registry.Create("Seven"), 7);
    EXPECT_EQ(ErrorOf([&] { registry.Create("Eight"); }), "Class Eight not found");
}

}  // namespace
