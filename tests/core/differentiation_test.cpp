// Numerical differentiation: the derivative of Newton's forward polynomial, its parts, and the run of
// "Виконати".
#include <functional>

#include "methods/differentiation.h"
#include "point_table_support.h"
#include "topics/differentiation.h"

namespace {

// Nodes 0, 1, …, count - 1 with every value 0.
NodeTable Flat(int count) {
    std::vector<Extended> xs;
    for (int i = 0; i < count; ++i) xs.push_back(i);
    return PointTable(xs, std::vector<Extended>(count, 0));
}

TEST(DerivativeMethod, Values) {
    const NodeTable squares = PointTable({0, 1, 2, 3}, {0, 1, 4, 9});
    const NodeTable two = PointTable({1, 3}, {2, 7});
    const NodeTable line = PointTable({0, 0.5L, 1}, {1, 1.5L, 2});
    const NodeTable third = PointTable({0, 3}, {0, 1});
    const struct { const char* name; Extended x; const NodeTable& table; Extended expected; } rows[] = {
        {"x² at 0", 0, squares, 0},
        {"x² at 1.5", 1.5L, squares, 3},
        {"x² at 2", 2, squares, 4},
        {"x² at 3", 3, squares, 6},
        {"two points: the slope, left of the table", -10, two, 2.5L},
        {"two points: the slope, far right", 100, two, 2.5L},
        {"a straight line at a node", 0, line, 1},
        {"a straight line between nodes", 0.25L, line, 1},
        {"a straight line outside", 7, line, 1},
        // The result is a 64-bit real: 1/3 rounded to double, not to 80 bits.
        {"the result is rounded to 64 bits", 1, third, static_cast<double>(1.0L / 3)},
    };
    for (const auto& row : rows) {
        const Extended value = DerivativeAt(row.x, row.table, static_cast<std::int32_t>(row.table[0].size()) - 2);
        EXPECT_TRUE(SameBits(value, row.expected)) << row.name << ": " << static_cast<double>(value);
    }
}

const std::string kEqualNodes = ". Через дві точки з однаковим x многочлен не проходить";

TEST(DerivativeMethod, Faults) {
    const NodeTable equalFirst = PointTable({1, 1, 2}, {0, 1, 4});
    const NodeTable huge = PointTable({0, 1e-300L}, {0, 1});
    const struct { const char* name; std::function<void()> action; std::string error; } rows[] = {
        {"no point", [] { DerivativeAt(0, PointTable({}, {}), 0); }, "Для цього методу потрібно щонайменше дві точки"},
        {"one point", [] { DerivativeAt(0, PointTable({1}, {1}), 1); }, "Для цього методу потрібно щонайменше дві точки"},
        {"a negative count", [] { DerivativeAt(0, PointTable({}, {}), -1); }, "Для цього методу потрібно щонайменше дві точки"},
        // The nodes are checked before anything is computed.
        {"the page's old zeros", [] { DerivativeAt(0, PointTable({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}), 5); },
         "Вузли x1 і x2 однакові: 0" + kEqualNodes},
        {"equal first nodes", [&] { DerivativeAt(3, equalFirst, 3); }, "Вузли x1 і x2 однакові: 1" + kEqualNodes},
        {"a wider later step", [] { DerivativeAt(1, PointTable({0, 1, 3}, {0, 1, 9}), 3); },
         "Формула похідної потребує рівновіддалених вузлів: x2 − x1 = 1, але x3 − x2 = 2"},
        {"t beyond the 64-bit range", [&] { DerivativeAt(1e10L, huge, 2); }, ErrorText(ErrorKind::FloatOverflow)},
        // 256 points reach order 255, whose product derivative at 0 (254!) no double holds;
        // one more point would need order 256: the limit, said before anything is computed.
        {"256 points: order 255 overflows", [] { DerivativeAt(0, Flat(256), 256); }, ErrorText(ErrorKind::FloatOverflow)},
        {"257 points: above the limit", [] { DerivativeAt(0, Flat(257), 257); },
         "Завелика кількість: допустимо не більше 256 точок"},
        {"a table shorter than m", [] { DerivativeAt(0, Flat(3), 5); }, ErrorText(ErrorKind::RangeCheck)},
    };
    for (const auto& row : rows) EXPECT_EQ(ErrorOf(row.action), row.error) << row.name;
}

TEST(DifferentiationParts, DifferenceCoefficientsLayout) {
    // y = 1, 3, 7, 15: differences 2, 4, 8; then 2, 4; then 2.
    const TVector1D values = {0, 1, 3, 7, 15, 0};
    TVector1D a(6, 0);
    DifferenceCoefficients(a, values, 3, 1, ListenedContext());
    EXPECT_EQ(a, (TVector1D{2, 2.0L / 6, 1, 2, 1, 0}));
    DifferenceCoefficients(a, values, 3, 2, ListenedContext());
    EXPECT_EQ(a, (TVector1D{2, 2.0L / 12, 0.5L, 1, 0.5L, 0}));
}

TEST(DifferentiationParts, ProductDerivative) {
    const struct { int k; double t; double expected; } rows[] = {
        {0, 3, 5}, {1, 3, 5}, {2, 3, 5}, {2, -0.25, -1.5},
        {3, 0, 2}, {3, 1, -1}, {3, 2.5, 5.75}, {3, -1, 11},  // 3t² - 6t + 2
        {4, 0.5, 1}, {4, 0, -6},                              // 4t³ - 18t² + 22t - 6
    };
    for (const auto& row : rows)
        EXPECT_EQ(ProductDerivative(static_cast<std::uint8_t>(row.k), row.t), row.expected) << row.k << " " << row.t;
}

TEST(DifferentiationParts, DerivativeSumOrderLimit) {
    // Two points: the first difference over h, no product term.
    EXPECT_EQ(DerivativeSum(TVector1D{0, 5, 1, 0}, 1, 123, 2, ListenedContext()), 2.5);
    EXPECT_EQ(ErrorOf([] { DerivativeSum(TVector1D(259, 0), 256, 0.5, 1, ListenedContext()); }), ErrorText(ErrorKind::RangeCheck));
}

DifferentiationInput Page(const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                       const std::vector<std::string>& queries) {
    DifferentiationInput input;
    input.points = LabelledGridWithCells({xs, ys});
    input.queries = LabelledGridWithCells({queries});
    return input;
}

const std::vector<std::string> kX = {"0", "1", "2", "3"};
const std::vector<std::string> kY = {"0", "1", "4", "9"};

TEST(DifferentialRun, WrittenLines) {
    const SeparatorScope scope(".");
    const struct { const char* name; DifferentiationInput input; std::vector<std::string> lines; } rows[] = {
        {"two queries", Page(kX, kY, {"1.5", "3"}), {"Метод Ньютона (перша формула)", "  видає такий результат ", " f′(x1)=3", " f′(x2)=6", "  Вузлів: 4"}},
        {"no query: the heading alone", Page(kX, kY, {}), {"Метод Ньютона (перша формула)", "  видає такий результат "}},
        // The help page's sine table to six digits.
        {"untouched page", DifferentiationInput{},
         {"Метод Ньютона (перша формула)", "  видає такий результат ", " f′(x1)=0.999971666666667", " f′(x2)=0.980065", " f′(x3)=0.921038333333333", "  Вузлів: 5"}},
    };
    for (const auto& row : rows) {
        CapturedLines out;
        RunDifferentiation(row.input);
        EXPECT_EQ(out.lines, row.lines) << row.name;
    }
}

TEST(DifferentialRun, FailuresWriteNothing) {
    const SeparatorScope scope(".");
    const struct { const char* name; DifferentiationInput input; std::string error; } rows[] = {
        {"equal nodes", Page({"1", "1"}, {"1", "2"}, {"1"}), "Вузли x1 і x2 однакові: 1" + kEqualNodes},
        {"a point cell that is no number", Page({"0", "1", "2"}, {"0", "abc", "4"}, {"2"}),
         "Таблиця вузлів, рядок y, стовпець 2: «abc» не є числом"},
        {"a query cell that is no number, after a good one", Page(kX, kY, {"1", "abc"}),
         "Таблиця значень x, стовпець 2: «abc» не є числом"},
        {"one point", Page({"1"}, {"1"}, {"1"}), "Для цього методу потрібно щонайменше дві точки"},
        {"no point", Page({}, {}, {"1"}), ErrorText(ErrorKind::PointTableEmpty)},
    };
    for (const auto& row : rows) {
        CapturedLines out;
        EXPECT_EQ(ErrorOf([&] { RunDifferentiation(row.input); }), row.error) << row.name;
        EXPECT_TRUE(out.lines.empty()) << row.name;
    }
}

TEST(DifferentialRun, CommaAsDecimalSeparator) {
    const SeparatorScope scope(",");
    CapturedLines out;
    RunDifferentiation(Page({"0", "0,5", "1"}, {"0", "0,25", "1"}, {"0,25", "1,5"}));
    EXPECT_EQ(out.lines, (std::vector<std::string>{"Метод Ньютона (перша формула)", "  видає такий результат ", " f′(x1)=0,5", " f′(x2)=3", "  Вузлів: 3"}));
    // Cells take either separator, whatever the output writes.
    CapturedLines other;
    RunDifferentiation(Page(kX, kY, {"1.5"}));
    EXPECT_EQ(other.lines.at(2), " f′(x1)=3");
}

}  // namespace
