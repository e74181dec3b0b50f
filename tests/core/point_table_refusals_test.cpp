// The two table pages refuse what is not a table of distinct nodes, naming the cell or the nodes, and their
// digits to trust rest on the data error: the student's, or half a unit of the most precise y's last digit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checks_support.h"
#include "point_table_support.h"
#include "runs/Checks.h"
#include "topics/differentiation.h"
#include "topics/interpolation.h"

namespace {

using Cells = std::vector<std::string>;

std::function<void()> Interpolate(int method, const Cells& xs, const Cells& ys, const Cells& at,
                                  const std::string& dataError = "") {
    return [=] {
        InterpolationInput input;
        input.points = LabelledGridWithCells({xs, ys});
        input.queries = LabelledGridWithCells({at});
        input.method = method;
        input.dataError = dataError;
        RunInterpolation(input);
    };
}

std::function<void()> Differentiate(const Cells& xs, const Cells& ys, const Cells& at,
                                    const std::string& dataError = "") {
    return [=] {
        DifferentiationInput input;
        input.points = LabelledGridWithCells({xs, ys});
        input.queries = LabelledGridWithCells({at});
        input.dataError = dataError;
        RunDifferentiation(input);
    };
}

constexpr int kLagrange = 0, kNewtonForward = 1, kNewtonBackward = 2;

TEST(PointTableRefusals, EachNamesWhatIsWrongAndWritesNothing) {
    const SeparatorScope separator(".");
    const std::string empty = "Таблиця вузлів порожня: потрібен хоча б один вузол зі значеннями x та y";
    const std::string equal = ". Через дві точки з однаковим x многочлен не проходить";
    const struct {
        const char* name;
        std::function<void()> run;
        std::string error;
    } cases[] = {
        {"no nodes, Lagrange", Interpolate(kLagrange, {}, {}, {"1"}), empty},
        {"no nodes, Newton forward", Interpolate(kNewtonForward, {}, {}, {"1"}), empty},
        {"no nodes, Newton backward", Interpolate(kNewtonBackward, {}, {}, {"1"}), empty},
        {"no nodes and no queries", Interpolate(kLagrange, {}, {}, {}), empty},
        {"no nodes, derivative", Differentiate({}, {}, {"1"}), empty},
        {"an empty y cell", Interpolate(kLagrange, {"1", "2", "3"}, {"1", "", "9"}, {"2.5"}),
         "Таблиця вузлів, рядок y, стовпець 2: «» не є числом"},
        {"an empty x cell", Interpolate(kNewtonForward, {"1", "", "3"}, {"1", "4", "9"}, {"2.5"}),
         "Таблиця вузлів, рядок x, стовпець 2: «» не є числом"},
        {"a y row shorter than the x row", Differentiate({"0", "0.1", "0.2"}, {"0", "0.01"}, {"0.1"}),
         "Таблиця вузлів, рядок y, стовпець 3: «» не є числом"},
        {"equal nodes, Lagrange", Interpolate(kLagrange, {"1", "1.5", "2", "3", "1.5"}, {"1", "2", "3", "4", "5"}, {"2.5"}),
         "Вузли x2 і x5 однакові: 1.5" + equal},
        {"equal nodes, Newton forward", Interpolate(kNewtonForward, {"1", "2", "1"}, {"1", "4", "9"}, {"2.5"}),
         "Вузли x1 і x3 однакові: 1" + equal},
        {"equal nodes, Newton backward", Interpolate(kNewtonBackward, {"1", "1", "1"}, {"1", "4", "9"}, {"2.5"}),
         "Вузли x1 і x2 однакові: 1" + equal},
        {"equal nodes, derivative", Differentiate({"0", "0.1", "0.1"}, {"0", "1", "2"}, {"0"}),
         "Вузли x2 і x3 однакові: 0.1" + equal},
        {"a negative data error", Interpolate(kLagrange, {"1", "2"}, {"1", "4"}, {"1.5"}, "-1e-3"),
         "Похибка даних: «-1e-3» — потрібне число, не менше за нуль"},
        {"a data error that is no number", Differentiate({"0", "1"}, {"0", "1"}, {"0.5"}, "мало"),
         "Похибка даних: «мало» не є числом"},
    };
    for (const auto& c : cases) {
        CapturedLines captured;
        EXPECT_EQ(ErrorOf(c.run).value_or("no error"), c.error) << c.name;
        EXPECT_TRUE(captured.lines.empty()) << c.name;
    }
}

// The digits check of the first query: its mark and its numbers.
Check DigitsOf(const std::function<void()>& run) {
    for (const Check& check : ChecksOf(run))
        if (check.name == "Вірні цифри відповіді") return check;
    return {};
}

TEST(PointTableChecks, DigitsRestOnTheDataError) {
    const SeparatorScope separator(".");
    const Cells sineX = {"0.5", "0.51", "0.52", "0.53", "0.54"};
    const Cells sineY = {"0.479426", "0.488177", "0.49688", "0.505533", "0.514136"};
    // "0.49688" is sin 0.52 to six places with its last zero left out: the most precise cell sets the bound.
    // Between the nodes the polynomial's own error is only estimated (the change without the last node), so
    // the digits there are an estimate, marked "?"; at a node they rest on the data alone and are proven.
    const std::string sixPlaces = "похибка даних 5E-7 (половина одиниці останньої цифри найточнішого y)";
    const struct {
        const char* name;
        std::function<void()> run;
        CheckStatus status;
        std::string numbers;  // a part of the numbers shown
    } cases[] = {
        {"the sine table", Interpolate(kLagrange, sineX, sineY, {"0.505"}), CheckStatus::Unknown, sixPlaces},
        {"a value written short does not coarsen the table",
         Interpolate(kLagrange, sineX, {"0.479426", "0.488177", "0.5", "0.505533", "0.514136"}, {"0.505"}),
         CheckStatus::Unknown, sixPlaces},
        {"the derivative of the sine table", Differentiate({"0", "0.1", "0.2", "0.3", "0.4"},
                                                           {"0", "0.099833", "0.198669", "0.29552", "0.389418"}, {"0.2"}),
         CheckStatus::Unknown, sixPlaces},
        // Whole values are exact: at a node the polynomial is the value itself, all digits.
        {"whole values", Interpolate(kLagrange, {"0", "1", "2"}, {"1", "4", "9"}, {"1"}), CheckStatus::Met,
         "похибка даних 0 (цілі значення y вважаються точними)"},
        {"1.0 among whole values is to one place", Interpolate(kLagrange, {"0", "1", "2"}, {"1.0", "4", "9"}, {"1"}),
         CheckStatus::Met, "похибка даних 0.05 (половина"},
        {"the student's data error", Interpolate(kNewtonForward, {"0", "1", "2"}, {"1", "0.5", "0.1"}, {"1"}, "0"),
         CheckStatus::Met, "похибка даних 0 (задана)"},
        {"a data error larger than the values", Interpolate(kLagrange, {"0", "1", "2"}, {"1", "4", "9"}, {"1.5"}, "100"),
         CheckStatus::NotMet, "похибка даних 100 (задана)"},
    };
    for (const auto& c : cases) {
        const Check check = DigitsOf(c.run);
        EXPECT_EQ(check.status, c.status) << c.name << ": " << check.numbers;
        EXPECT_NE(check.numbers.find(c.numbers), std::string::npos) << c.name << ": " << check.numbers;
    }
}

}  // namespace
