// The checks of the two table pages, interpolation and the table derivative: the nodes distinct and equally
// spaced, the query values inside the table, the degree; after the run, the digits to trust from the
// table's own rounding and the change that the last node makes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "methods/EqualSpacing.h"
#include "methods/uDifferential.h"
#include "methods/uInterpol.h"
#include "platform/NumberText.h"
#include "runs/Checks.h"
#include "runs/TopicChecks.h"

using checks::Num;

namespace {

enum : int { kLagrange, kNewtonForward, kNewtonBackward };

// Above this many nodes a polynomial through equally spaced nodes swings between them near the ends.
constexpr int kRungeNodes = 10;
// The answers whose digits are estimated one by one; the rest are like them and would only lengthen the list.
constexpr int kMostEstimated = 5;

std::string Text(Extended value) { return FloatToStr(value); }

struct Table {
    std::vector<std::vector<Extended>> rows;  // the point table as the methods take it
    int n = 0;
};

// The table, or nothing when a cell is no number (the run then refuses it with its own message).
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

void DistinctCheck(const Table& t) {
    Check check{"Вузли різні", CheckStatus::Met,
                "Через дві точки з однаковим x не проходить жоден многочлен: формула ділить на xᵢ − xⱼ = 0.", "",
                CheckStage::Before};
    std::vector<std::pair<Extended, int>> xs;
    for (int i = 1; i <= t.n; ++i) xs.emplace_back(t.rows[0][i], i);
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 1; k < xs.size(); ++k)
        if (xs[k].first == xs[k - 1].first) {
            check.status = CheckStatus::NotMet;
            check.numbers = "x" + std::to_string(xs[k - 1].second) + " = x" + std::to_string(xs[k].second) + " = " +
                            Text(xs[k].first);
            break;
        }
    if (check.numbers.empty()) check.numbers = "кількість вузлів " + std::to_string(t.n);
    AddCheck(check);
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

// The data error the digits rest on: the student's, or the table's own rounding; with its source.
struct DataError {
    double value = 0;
    std::string source;
};
DataError ChooseDataError(const LabelledGrid& points, int n, std::optional<double> given) {
    if (given) return {*given, "похибка даних " + Num(*given) + " (задана)"};
    const double rounding = DataRounding(points, n);
    return {rounding, rounding == 0 ? "похибка даних 0 (цілі значення y вважаються точними)"
                                    : "похибка даних " + Num(rounding) + " (половина одиниці останньої цифри "
                                                                          "найточнішого y)"};
}

// The table without the node farthest from x.
Table WithoutFarthest(const Table& t, Extended x) {
    int far = 1;
    for (int i = 2; i <= t.n; ++i)
        if (std::fabs(t.rows[0][i] - x) > std::fabs(t.rows[0][far] - x)) far = i;
    Table less;
    less.n = t.n - 1;
    less.rows.assign(2, std::vector<Extended>(static_cast<std::size_t>(less.n) + 2, 0));
    for (int i = 1, j = 1; i <= t.n; ++i)
        if (i != far) less.rows[0][j] = t.rows[0][i], less.rows[1][j] = t.rows[1][i], ++j;
    return less;
}

// The first nodes only: the derivative's table must stay equally spaced.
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

}  // namespace

PointCheckState InterpolChecksBefore(const LabelledGrid& points, const LabelledGrid& queries, bool newton) {
    PointCheckState state;
    Table t;
    if (!CollectingChecks() || !ReadTable(points, t)) return state;
    state.active = true;
    state.queries = ReadQueries(queries);
    DistinctCheck(t);
    const bool equal =
        newton ? SpacingCheck(t, ErrorKind::NewtonUnequalSpacing,
                              "Формули Ньютона написано для сталого кроку h: на нерівних кроках вони дають інший многочлен.")
               : checks::Quietly([&] { EqualNodeStep(t.rows[0], t.n, ErrorKind::NewtonUnequalSpacing); }).empty();
    InsideCheck(t, state.queries);
    DegreeCheck(t.n, equal);
    return state;
}

void InterpolChecksAfter(const PointCheckState& state, const LabelledGrid& points, int method,
                         const std::vector<Extended>& results, std::optional<double> dataError) {
    Table t;
    if (!state.active || !CollectingChecks() || !ReadTable(points, t)) return;
    static constexpr TInterpolMethod kMethods[] = {LagrangeMethod, NewtonForwardMethod, NewtonBackwardMethod};
    DigitsChecks(
        state, results,
        [&](std::size_t k, double& sensitivity) {
            const Extended x = state.queries[k];
            // Rounding of the y values reaches the answer through Σ|L_i(x)| (Lebesgue's function).
            Extended sum = 0;
            for (int i = 1; i <= t.n; ++i) {
                Extended basis = 1;
                for (int j = 1; j <= t.n; ++j)
                    if (j != i) basis *= (x - t.rows[0][j]) / (t.rows[0][i] - t.rows[0][j]);
                sum += std::fabs(basis);
            }
            sensitivity = static_cast<double>(sum);
            if (t.n < 2) return 0.0;
            const Table less = method == kLagrange ? WithoutFarthest(t, x) : WithoutLast(t);
            return static_cast<double>(std::fabs(kMethods[method](x, less.rows, less.n) - results[k]));
        },
        ChooseDataError(points, t.n, dataError));
}

PointCheckState DifferentialChecksBefore(const LabelledGrid& points, const LabelledGrid& queries) {
    PointCheckState state;
    Table t;
    if (!CollectingChecks() || !ReadTable(points, t)) return state;
    state.active = true;
    state.queries = ReadQueries(queries);
    const bool equal = SpacingCheck(t, ErrorKind::DerivativeUnequalSpacing,
                                    "Формула похідної виведена з першої формули Ньютона, яка потребує сталого кроку h.");
    InsideCheck(t, state.queries);
    DegreeCheck(t.n, equal);
    return state;
}

void DifferentialChecksAfter(const PointCheckState& state, const LabelledGrid& points,
                             const std::vector<Extended>& results, std::optional<double> dataError) {
    Table t;
    if (!state.active || !CollectingChecks() || !ReadTable(points, t)) return;
    DigitsChecks(
        state, results,
        [&](std::size_t k, double& sensitivity) {
            const Extended x = state.queries[k];
            // The derivative is linear in the y values: its weights are its values on the unit tables.
            Table unit = t;
            Extended sum = 0;
            for (int i = 1; i <= t.n; ++i) {
                for (int j = 1; j <= t.n; ++j) unit.rows[1][j] = i == j;
                sum += std::fabs(DerivativeMethod(x, unit.rows, t.n));
            }
            sensitivity = static_cast<double>(sum);
            if (t.n < 3) return 0.0;
            const Table less = WithoutLast(t);
            return static_cast<double>(std::fabs(DerivativeMethod(x, less.rows, less.n) - results[k]));
        },
        ChooseDataError(points, t.n, dataError));
}
