#include "runs/Compare.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <new>

#include "formula/current_formula.h"

#include "platform/Errors.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"
#include "runs/CompareReference.h"
#include "runs/PageInput.h"
#include "runs/WorkLine.h"

namespace {

// The line under the table: how the differences are measured ("Різниця " + one of these).
const std::string kFromExact = "= результат − точне значення ";
const std::string kFromReference = "= результат − еталон; еталон (";
const std::string kReachedAccuracy = ", обчислений з точністю ≈ ";
const std::string kLowerAccuracy = ", обчислений лише з точністю ≈ ";
const std::string kLowerAccuracyEnd = ": точнішого досягти не вдалося, різниці, менші за цю, не значущі";
const std::string kUnknownAccuracy = ", точність якого невідома: ";
const std::string kNoReference = "невідома (?): еталон (";
const std::string kNoReferenceEnd = ") не обчислено: ";
const std::string kFromRow = "= результат − результат методу ";
const std::string kNoAnswer = "невідома: жоден метод не дав відповіді";
const std::string kUnknownDifference = "?";

}  // namespace

namespace compare {

// A count's word in a table cell: the output box's closing word ("Ітерацій") with a small first letter.
std::string CellWord(const std::string& word) {
    std::string cell = word;
    // Cyrillic capitals: А … Я (U+0410 … U+042F) are 0xD0 0x90 … 0xD0 0xAF; Є, І, Ї (U+0404, U+0406, U+0407)
    // are 0xD0 0x84, 0x86, 0x87. Their small letters are 32 and 80 code points on.
    if (cell.size() < 2 || static_cast<unsigned char>(cell[0]) != 0xD0) return cell;
    const unsigned code = 0x400 + (static_cast<unsigned char>(cell[1]) & 0x3F);
    const unsigned small = code >= 0x410 && code <= 0x42F ? code + 0x20 : code >= 0x400 && code <= 0x40F ? code + 0x50 : code;
    cell[0] = static_cast<char>(0xC0 | (small >> 6));
    cell[1] = static_cast<char>(0x80 | (small & 0x3F));
    return cell;
}

// Runs one method into its row: the time, the passes, and its error's text where it fails. A stop request
// is no failure of the method: it ends the comparison.
CompareRow Measure(const std::string& method, const Work& work, const std::function<void(CompareRow&)>& compute) {
    CompareRow row;
    row.method = method;
    run_control::CheckStop();
    const std::uint64_t passes = run_control::Iterations();
    const auto start = std::chrono::steady_clock::now();
    try {
        compute(row);
        row.ok = true;
    } catch (const Error& error) {
        if (error.kind() == ErrorKind::Cancelled) throw;
        row.result = error.what();
    } catch (const std::bad_alloc&) {
        row.result = ErrorText(ErrorKind::OutOfMemory);
    }
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t counted = run_control::Iterations() - passes;
    if (row.ok && !work.word.empty()) {
        // The count the method returned, as the output box's last line says it; else one known beforehand.
        const std::uint64_t count = row.count >= 0    ? static_cast<std::uint64_t>(row.count)
                                    : work.known >= 0 ? static_cast<std::uint64_t>(work.known)
                                                      : counted;
        row.work = work.word + ": " + std::to_string(count);
    }
    return row;
}

}  // namespace compare

namespace {

// The difference a − b of largest size, with its sign.
double LargestDifference(const std::vector<double>& a, const std::vector<Extended>& b) {
    Extended most = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        const Extended difference = static_cast<Extended>(a[k]) - b[k];
        if (std::fabs(difference) > std::fabs(most)) most = difference;
    }
    return static_cast<double>(most);
}

void MeasureFrom(CompareTable& table, const std::vector<Extended>& values) {
    for (CompareRow& row : table.rows)
        if (row.ok) row.difference = LargestDifference(row.values, values);
}

// An accuracy estimate, a bound: rounded up, "4.47E-17".
std::string AccuracyText(Extended accuracy) { return accuracy > 0 ? BoundText(accuracy) : BoundText(0); }

std::string ValuesText(const std::vector<Extended>& values) {
    if (values.size() == 1) return ValueText(values[0]);
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k ? " x" : "x") + std::to_string(k + 1) + "=" + ValueText(values[k]);
    return text;
}

}  // namespace

namespace compare {

// Differences from `exact` when the student gave it; otherwise from the reference `compute` gives.
void MeasureFromReference(CompareTable& table, const std::optional<double>& exact, const std::string& exactText,
                          const std::function<Reference()>& compute) {
    if (exact) {
        table.reference = kFromExact + exactText + " (=" + ValueText(*exact) + ")";
        MeasureFrom(table, {static_cast<Extended>(*exact)});
        return;
    }
    run_control::CheckStop();
    const Reference reference = compute();
    table.standard = reference;
    if (reference.values.empty()) {
        table.reference = kNoReference + reference.name + kNoReferenceEnd + reference.failure;
        return;
    }
    std::string text = kFromReference + reference.name + ") = " + ValuesText(reference.values);
    if (!reference.accuracy) text += kUnknownAccuracy + reference.failure;
    else if (reference.reached) text += kReachedAccuracy + AccuracyText(*reference.accuracy);
    else text += kLowerAccuracy + AccuracyText(*reference.accuracy) + kLowerAccuracyEnd;
    table.reference = text;
    MeasureFrom(table, reference.values);
}

// The row with the least `measure` among those that succeeded (-1: none).
int Least(const CompareTable& table, const std::vector<double>& measure) {
    int best = -1;
    for (std::size_t k = 0; k < table.rows.size(); ++k)
        if (table.rows[k].ok && !std::isnan(measure[k]) && (best < 0 || measure[k] < measure[best]))
            best = static_cast<int>(k);
    return best;
}

void MeasureFromFirstAnswer(CompareTable& table) {
    std::size_t first = 0;
    while (first < table.rows.size() && !table.rows[first].ok) ++first;
    if (first == table.rows.size()) {
        table.reference = kNoAnswer;
        return;
    }
    table.referenceRow = static_cast<int>(first);
    table.reference = kFromRow + table.rows[first].method;
    const std::vector<double>& values = table.rows[first].values;
    MeasureFrom(table, std::vector<Extended>(values.begin(), values.end()));
}

std::optional<double> ReadExact(const std::optional<std::string>& text) {
    if (!text || text->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    bool whole = false;
    return ReadEndField(*text, "Точне значення", whole);
}

// The parameter texts `method` runs with in a comparison: what the student typed for the selected method,
// where `method` has that very parameter (the same field, default and bounds); its own defaults otherwise.
// So Monte Carlo's count of points never becomes Simpson's bound of passes.
ParameterTexts SharedTexts(const ParameterTexts& texts, ParameterTable table, int selected, int method) {
    ParameterTexts shared;
    for (const ParameterKind kind : kParameterKinds) {
        const std::optional<MethodParameter> own = table(kind, method), typed = table(kind, selected);
        if (own && typed && own->label == typed->label && own->defaultValue == typed->defaultValue &&
            own->largest == typed->largest)
            shared[kind] = texts[kind];
    }
    return shared;
}

ParameterValues ComparedParameters(const ParameterTexts& texts, ParameterTable table, int selected, int method,
                                   std::size_t methods) {
    const bool known = selected >= 0 && static_cast<std::size_t>(selected) < methods;
    return ReadParameters(known ? SharedTexts(texts, table, selected, method) : ParameterTexts{}, table, method);
}

}  // namespace compare

std::vector<std::vector<std::string>> CompareCells(const CompareTable& table) {
    std::vector<std::vector<std::string>> cells{std::vector<std::string>(std::begin(kCompareHeadings), std::end(kCompareHeadings))};
    for (const CompareRow& row : table.rows) {
        const std::string time = ValueText(std::round(row.seconds * 1e6) / 1e3);
        cells.push_back({row.method, row.result, row.work, row.ok ? time : "",
                         row.difference ? DerivedText(*row.difference) : row.ok ? kUnknownDifference : ""});
    }
    return cells;
}

namespace {
// Characters in UTF-8 text: the bytes that begin one.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

std::vector<std::string> AlignedCompareLines(const CompareTable& table) {
    const std::vector<std::vector<std::string>> cells = CompareCells(table);
    const std::size_t columns = std::size(kCompareHeadings);
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : cells)
        for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], Characters(row[c]));
    std::vector<std::string> lines;
    for (const auto& row : cells) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string pad(widths[c] - Characters(row[c]), ' ');
            const bool number = c >= 3;  // the time and the difference
            if (c) line += "  ";
            line += number ? pad + row[c] : (c + 1 < columns ? row[c] + pad : row[c]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    lines.push_back("Різниця " + table.reference);
    return lines;
}

std::vector<std::string> CompareLines(const CompareTable& table) {
    std::vector<std::string> lines;
    for (const auto& row : CompareCells(table)) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) line += (c ? "\t" : "") + row[c];
        lines.push_back(line);
    }
    lines.push_back("Різниця " + table.reference);
    return lines;
}
