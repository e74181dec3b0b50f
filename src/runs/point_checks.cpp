#include "runs/point_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "methods/EqualSpacing.h"
#include "platform/NumberText.h"
#include "runs/Checks.h"

using checks::Num;

namespace {

// Above this many nodes a polynomial through equally spaced nodes swings between them near the ends.
constexpr int kRungeNodes = 10;
// The answers whose digits are estimated one by one; the rest are like them and would only lengthen the list.
constexpr int kMostEstimated = 5;

}  // namespace

namespace point_checks {

std::string Text(Extended value) { return ValueText(value); }

bool ReadTable(const LabelledGrid& points, Table& table) {
    return checks::Quietly([&] {
               table.rows = ReadPointTable(points);
               table.n = DataColumnCount(points);
           }).empty();
}

std::vector<Extended> ReadQueries(const LabelledGrid& queries) {
    std::vector<Extended> values;
    const std::int32_t m = DataColumnCount(queries);
    for (std::int32_t k = 1; k <= m; ++k)
        checks::Quietly([&] { values.push_back(ReadQueryValue(queries, k)); });
    return values;
}

// Returns whether the nodes are equally spaced.
bool SpacingCheck(const Table& t, ErrorKind kind, const std::string& why) {
    Check check{"Вузли рівновіддалені", CheckStatus::Met, why, "", CheckStage::Before};
    Extended h = 0;
    const std::string fault = checks::Quietly([&] { h = EqualNodeStep(t.rows[0], t.n, kind); });
    if (fault.empty()) check.numbers = "h=" + Text(h);
    else check.status = CheckStatus::NotMet, check.numbers = fault;
    AddCheck(check);
    return fault.empty();
}

void InsideCheck(const Table& t, const std::vector<Extended>& queries) {
    Check check{"Точки всередині таблиці", CheckStatus::Met,
                "Поза відрізком вузлів (екстраполяція) похибка многочлена швидко зростає.", "", CheckStage::Before};
    Extended lo = INFINITY, hi = -INFINITY;
    for (int i = 1; i <= t.n; ++i) lo = std::min(lo, t.rows[0][i]), hi = std::max(hi, t.rows[0][i]);
    check.numbers = "вузли від " + Text(lo) + " до " + Text(hi);
    std::string outside;
    for (const Extended x : queries)
        if (x < lo || x > hi) outside += (outside.empty() ? "" : ", ") + Text(x);
    if (!outside.empty()) check.status = CheckStatus::NotMet, check.numbers += "; поза ними: " + outside;
    AddCheck(check);
}

void DegreeCheck(int n, bool equal) {
    Check check{"Степінь многочлена", CheckStatus::Met,
                "Многочлен високого степеня на рівновіддалених вузлах сильно коливається біля країв (явище Рунге); "
                "краще брати кілька найближчих вузлів.",
                "степінь " + std::to_string(std::max(n - 1, 0)) + ", кількість вузлів " + std::to_string(n),
                CheckStage::Before};
    if (equal && n > kRungeNodes) {
        check.status = CheckStatus::NotMet;
        check.numbers += ": рівновіддалених вузлів понад " + std::to_string(kRungeNodes);
    }
    AddCheck(check);
}

namespace {

// The table's own rounding, from the most precise y cell: half a unit of its last written digit ("0.4794"
// gives 5E-5, "1.25E-3" 5E-6). A whole number ("1", "20") is taken as exact, as a student types values known
// exactly, and sets no bound; a table of whole numbers only has none (0). The least such half unit is the
// bound: a table is rounded to one place, and a cell written shorter ("0.5", "1.0") is exact at that place.
double DataRounding(const LabelledGrid& points, int n) {
    double least = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string& text = points.Cell(1, i);
        if (text.find_first_of("0123456789") == std::string::npos) continue;
        const std::size_t e = text.find_first_of("eE");
        const std::string mantissa = text.substr(0, e);
        const std::size_t point = mantissa.find_first_of(".,");
        int decimals = 0;
        if (point != std::string::npos)
            for (std::size_t k = point + 1; k < mantissa.size() && std::isdigit(static_cast<unsigned char>(mantissa[k])); ++k)
                ++decimals;
        const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
        const int lastPlace = exponent - decimals;
        if (lastPlace >= 0) continue;  // a whole number
        const double half = 0.5 * std::pow(10.0, lastPlace);
        if (least == 0 || half < least) least = half;
    }
    return least;
}

}  // namespace

DataError ChooseDataError(const LabelledGrid& points, int n, std::optional<double> given) {
    if (given) return {*given, "похибка даних " + checks::Value(*given) + " (задана)"};
    const double rounding = DataRounding(points, n);
    return {rounding, rounding == 0 ? "похибка даних 0 (цілі значення y вважаються точними)"
                                    : "похибка даних " + Num(rounding) + " (половина одиниці останньої цифри "
                                                                          "найточнішого y)"};
}

Table WithoutLast(const Table& t) {
    Table less = t;
    less.n = t.n - 1;
    return less;
}

void DigitsChecks(const PointCheckState& state, const std::vector<Extended>& results,
                  const std::function<double(std::size_t k, double& sensitivity)>& truncation, const DataError& data) {
    const double rounding = data.value;
    const std::size_t count = std::min<std::size_t>({state.queries.size(), results.size(), kMostEstimated});
    for (std::size_t k = 0; k < count; ++k) {
        double sensitivity = 0, change = 0;
        const std::string fault = checks::Quietly([&] { change = truncation(k, sensitivity); });
        if (!fault.empty()) {
            AddCheck(checks::DigitsUnknown("x=" + Text(state.queries[k]) + ": " + fault));
            continue;
        }
        // The data's part is a bound; the change without the last node only estimates the truncation error,
        // so then the sum is an estimate: the digits are told, marked unknown.
        const double estimate = rounding * sensitivity + change;
        Check check = checks::DigitsCheck(static_cast<double>(results[k]), estimate,
                                          "x=" + Text(state.queries[k]) + ": " + data.source + " × " + Num(sensitivity) +
                                              " та зміна без останнього вузла " + Num(change));
        if (change != 0 && check.status == CheckStatus::Met) {
            check.status = CheckStatus::Unknown;
            check.numbers = "оцінка похибки ≈ " + Num(estimate) + " (" + check.numbers.substr(check.numbers.find('(') + 1);
            check.why = "Зміна відповіді без останнього вузла лише оцінює похибку многочлена, а не обмежує її: цифри названо "
                        "за оцінкою.";
        }
        AddCheck(check);
    }
}

}  // namespace point_checks
