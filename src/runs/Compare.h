// "Порівняти методи": every method of a topic on the same input, one row each: the answer, the work it
// took, the time, and the difference result − reference, where the reference is the exact value the student
// gave or else an answer by a method outside the list carried to near the arithmetic's precision (see
// CompareReference.h). Each method runs with its own defaults, except a parameter the student typed for the
// selected method that another method has too (the same field with the same default and bounds). A method
// that fails gives its error text in its row and the others still run; a stop request ends the whole
// comparison (raises Cancelled).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runs/CompareReference.h"
#include "runs/PageInput.h"

struct CompareRow {
    std::string method;                 // the list item's text
    bool ok = false;
    std::string result;                 // the answer as the output box writes it; the error's text when !ok
    std::vector<double> values;         // the answer's numbers (one, or one per unknown or query value)
    std::string work;                   // "ітерацій: 12", "кроків: 100", … ("" when nothing is counted)
    std::int64_t count = -1;            // the count in `work` as the method returned it; -1: counted by the run
    double seconds = 0;
    std::optional<double> difference;   // result − reference, of the number where it is largest in size
};

struct CompareTable {
    std::vector<CompareRow> rows;
    // How the differences are measured, after "Різниця ": "= результат − еталон; еталон (…) = …, обчислений з
    // точністю ≈ 4.5E-17", or why they are unknown.
    std::string reference;
    std::optional<Reference> standard;  // the reference computed, when no exact value was given
    int referenceRow = -1;  // interpolation: the row measured from (-1: none)
};

// `exact`: the "Точне значення" field, a number or a constant formula; empty or nothing: none. A text that

// What a topic's comparison is built of.
namespace compare {

// What a method's row reports of its work: the count the method returned (CompareRow::count), passes
// counted by the run, or a count known from the input.
struct Work {
    std::string word;         // "ітерацій", "кроків", …
    std::int64_t known = -1;  // a count known beforehand; -1: the passes the run counted
};

// A count's word in a table cell: the output box's closing word ("Ітерацій") with a small first letter.
std::string CellWord(const std::string& word);

// Runs one method into its row: the time, the work, and its error's text where it fails. A stop request is no
// failure of the method: it ends the comparison.
CompareRow Measure(const std::string& method, const Work& work, const std::function<void(CompareRow&)>& compute);

// Differences from `exact` when the student gave it (`exactText` as typed); otherwise from the reference
// `compute` gives.
void MeasureFromReference(CompareTable& table, const std::optional<double>& exact, const std::string& exactText,
                          const std::function<Reference()>& compute);

// Differences from the first row that succeeded (its methods give one answer, as the interpolation formulas
// give one polynomial), named under the table; "невідома" when none did.
void MeasureFromFirstAnswer(CompareTable& table);

// The row with the least `measure` among those that succeeded (-1: none).
int Least(const CompareTable& table, const std::vector<double>& measure);

// The "Точне значення" field: a number or a constant formula; empty or nothing: none.
std::optional<double> ReadExact(const std::optional<std::string>& text);

// The values `method` runs with in a comparison: what the student typed for the selected method, where
// `method` has that very parameter (the same field, default and bounds); its own defaults otherwise. So Monte
// Carlo's count of points never becomes Simpson's bound of passes. `methods`: the size of the list.
ParameterValues ComparedParameters(const ParameterTexts& texts, ParameterTable table, int selected, int method,
                                   std::size_t methods);

}  // namespace compare

// The table's headings and cells as CompareLines writes them, the heading first.
inline constexpr const char* kCompareHeadings[] = {"Метод", "Результат", "Обсяг роботи", "Час, мс", "Різниця"};
std::vector<std::vector<std::string>> CompareCells(const CompareTable& table);

// The table as text in fixed-pitch columns: each column as wide as its widest cell (counted in characters),
// the numbers of the time and the difference right-aligned, then the line naming the reference.
std::vector<std::string> AlignedCompareLines(const CompareTable& table);

// The table as text: a tab-separated heading and one line per row (a difference that cannot be told is
// "?"), then the line naming the reference.
std::vector<std::string> CompareLines(const CompareTable& table);
