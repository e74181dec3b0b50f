/*
 * Solves a linear programming problem in exact fractions and explains the solution as text, step
 * tables and a two-variable picture. Typed cells become an LpProblem through
 * ReadLinearProgramming, which both the run and the graph use. The run hands the problem to the
 * simplex method, and when the whole solution is ready it writes the statement, the canonical
 * form, the tableaux merged with the shorter step notes, and the answer. Constraint numbers are
 * positions in the typed table, so they stay the same through names, messages and dual values even
 * where blank rows were skipped.
 */
#include "topics/linear_programming.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "methods/Trace.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/CellTexts.h"
#include "runs/PageInput.h"
#include "runs/ResultLog.h"

namespace {

// An empty text counts as blank too, since the search then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Decimal exponents beyond this are taken from the 64-bit reading (a tiny value, 0 or a subnormal), so a
// typed 1e-999999999 cannot ask for a billion-digit fraction.
constexpr long kMaxExactExponent = 400;

// A decimal number as typed, exactly: [sign] digits [separator digits] [E|e [sign] digits], blanks
// around, either separator. The text is one ReadCellNumber accepted, whose 64-bit value is `approximate`.
Rational ExactDecimal(const std::string& text, double approximate) {
    // Digits go into one whole number while `exponent` tracks the power of ten. For "2,5E-1" the
    // digits are "25", the comma part gives -1 and the typed exponent another -1, so the result is
    // 25/100 = 1/4.
    const char separator = text.find(',') != std::string::npos ? ',' : '.';
    // Relies on a text with at least one character that is not a space; callers deal with blank
    // texts before they get here.
    std::size_t i = text.find_first_not_of(' ');
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    std::string digits;
    long exponent = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) digits += text[i];
    // Each digit after the separator joins the same number and lowers the exponent by one, so
    // "0.08" is 008 with exponent -2.
    if (i < text.size() && text[i] == separator)
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) digits += text[i], --exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = text[i] == '-';
        if (text[i] == '-' || text[i] == '+') ++i;
        long typed = 0;
        // The cap keeps `typed` at 40000 or below, so a long run of exponent digits cannot
        // overflow the long.
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            typed = std::min(typed * 10 + (text[i] - '0'), 100 * kMaxExactExponent);
        exponent += negativeExponent ? -typed : typed;
    }
    // The limit applies to the combined exponent, so more than 400 decimals without an E also end
    // here. The approximate value already has its sign, which is why this returns before the
    // negation below.
    if (std::labs(exponent) > kMaxExactExponent) return Rational(approximate);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    // Base 10 always: digits after the point such as "08" are no octal number.
    Rational value(mpz_class(digits.empty() ? "0" : digits, 10));
    if (exponent >= 0) value *= power;
    else value /= power;
    // Lowest terms with a positive denominator are what the equality tests and the p/q texts rely
    // on.
    value.canonicalize();
    // Negating a GMP value yields an expression object; wrapping it in Rational gives both
    // branches the same type.
    return negative ? Rational(-value) : value;
}

// A cell as an exact fraction: 0.1 is 1/10, 2,5E-1 is 1/4, 1/3 is 1/3 (either part a decimal number). Blank
// is 0. A text that is no number raises NotANumber or NumberOutOfRange, a zero denominator ZeroDenominator,
// each naming `where` and the text.
Rational ExactCell(const std::string& text, const std::string& where) {
    if (Blank(text)) return 0;
    const std::size_t slash = text.find('/');
    // ReadCellNumber runs as an argument, so a text that is no number raises before ExactDecimal
    // parses it without checks of its own.
    if (slash == std::string::npos) return ExactDecimal(text, ReadCellNumber(text, where));
    const std::string quoted = where + ": «" + text + "»";
    // The split is at the first slash, and each part must then read as a number by itself.
    const std::string p = text.substr(0, slash), q = text.substr(slash + 1);
    double approximateP = 0, approximateQ = 0;
    // A blank part is rejected here rather than read as 0, so "1/" or "/2" raises although a
    // wholly blank cell is 0.
    const TypedReal readP = Blank(p) ? TypedReal::NotANumber : ReadTypedReal(p, approximateP);
    const TypedReal readQ = Blank(q) ? TypedReal::NotANumber : ReadTypedReal(q, approximateQ);
    // Tested for both parts before the range, so a cell with one unreadable part and one part out
    // of range is reported as not a number.
    if (readP == TypedReal::NotANumber || readQ == TypedReal::NotANumber) Raise(ErrorKind::NotANumber, quoted);
    if (readP == TypedReal::OutOfRange || readQ == TypedReal::OutOfRange) Raise(ErrorKind::NumberOutOfRange, quoted);
    const Rational denominator = ExactDecimal(q, approximateQ);
    // Has to precede the division, because GMP answers a zero denominator with an arithmetic trap
    // and not with a C++ exception.
    if (sgn(denominator) == 0) Raise(ErrorKind::ZeroDenominator, quoted);
    return ExactDecimal(p, approximateP) / denominator;
}

std::string ObjectiveWhere(std::size_t column) { return "Цільова функція, стовпець C" + std::to_string(column + 1); }
// `row` is the zero-based position in the typed table, blank rows included, so the message points
// at the row the user sees.
std::string ConstraintWhere(std::size_t row, const std::string& column) {
    return "Таблиця обмежень, рядок " + std::to_string(row + 1) + ", стовпець " + column;
}

// Slack and surplus columns share the letter s. For columns other than the decision variables the
// number is that of their constraint, so a row numbered 3 can own s3 and w3.
std::string ColumnName(const LpColumn& column) {
    switch (column.kind) {
    case LpColumnKind::Decision: return "x" + std::to_string(column.number);
    case LpColumnKind::Slack:
    case LpColumnKind::Surplus: return "s" + std::to_string(column.number);
    case LpColumnKind::Artificial: break;
    }
    return "w" + std::to_string(column.number);
}

// "2x1 - x2 + 1/2·x3"; "0" without a non-zero term.
std::string LinearText(const std::vector<std::pair<Rational, std::string>>& terms) {
    std::string text;
    for (const auto& [coefficient, name] : terms) {
        if (sgn(coefficient) == 0) continue;
        const Rational magnitude = abs(coefficient);
        // The first term carries its sign without blanks, later ones as a spaced operator; the
        // magnitude is printed after it, so a sign is not doubled.
        if (text.empty()) text += sgn(coefficient) < 0 ? "-" : "";
        else text += sgn(coefficient) < 0 ? " - " : " + ";
        // A coefficient of 1 is left out. The dot after a fraction keeps 1/2·x3 from being read as
        // 1 divided by 2x3.
        if (magnitude != 1) text += LpNumberText(magnitude) + (magnitude.get_den() == 1 ? "" : "·");
        text += name;
    }
    return text.empty() ? "0" : text;
}

std::string RowText(const LpConstraint& row, std::size_t n) {
    std::vector<std::pair<Rational, std::string>> terms;
    // Missing coefficients are padded with 0 and then vanish in LinearText: coefficients (1, 0)
    // with ≤ 3 print as "x1 ≤ 3".
    for (std::size_t j = 0; j < n; ++j) terms.emplace_back(j < row.a.size() ? row.a[j] : Rational(0), "x" + std::to_string(j + 1));
    return LinearText(terms) + " " + LpSignText(row.sign) + " " + LpNumberText(row.b);
}

std::string ObjectiveText(const std::vector<Rational>& c) {
    std::vector<std::pair<Rational, std::string>> terms;
    for (std::size_t j = 0; j < c.size(); ++j) terms.emplace_back(c[j], "x" + std::to_string(j + 1));
    return LinearText(terms);
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

// A value in an answer: its short form, and its decimal value where that is a fraction.
std::string AnswerText(const Rational& value) {
    // 1/3 is shown as a fraction followed by its decimal value. 1/2000 is past the denominator
    // limit of LpNumberText, so it is a decimal already and is not repeated.
    const std::string shown = LpNumberText(value);
    if (value.get_den() == 1 || shown.find('/') == std::string::npos) return shown;
    return shown + " ≈ " + FloatToStr(RationalToExtended(value));
}

// `answer` adds decimal values to fractions for the final lines; tableau titles pass false to stay
// short.
std::string PlanText(const std::vector<Rational>& x, bool answer) {
    std::vector<std::string> parts;
    for (std::size_t j = 0; j < x.size(); ++j)
        parts.push_back("x" + std::to_string(j + 1) + " = " + (answer ? AnswerText(x[j]) : LpNumberText(x[j])));
    return parts.empty() ? "змінних немає" : Join(parts, ", ");
}

std::string VectorText(const std::vector<Rational>& x) {
    std::vector<std::string> parts;
    for (const Rational& value : x) parts.push_back(LpNumberText(value));
    return "(" + Join(parts, "; ") + ")";
}

// Code points, for aligning columns in a fixed-pitch font.
std::size_t Width(const std::string& text) {
    // Counts the bytes that do not continue a UTF-8 character (continuation bytes have the top
    // bits 10). "Базис" has 10 bytes but width 5, and "←" has 3 bytes but width 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& text, std::size_t width, bool right) {
    // The comparison guards the unsigned subtraction, which would wrap to a huge count for a text
    // wider than its column.
    const std::string fill(width > Width(text) ? width - Width(text) : 0, ' ');
    return right ? fill + text : text + fill;
}

// "8 : 2"; a fraction in brackets: "4 : (1/2)".
std::string Quotient(const Rational& b, const Rational& a) {
    // Without the brackets "4 : 1/2" would read as two divisions in a row.
    const auto operand = [](const Rational& v) {
        const std::string text = LpNumberText(v);
        return text.find('/') != std::string::npos ? "(" + text + ")" : text;
    };
    return operand(b) + " : " + operand(a);
}

// Turns the solver's tableaux and step notes into text. WriteTable, WriteNote and WriteStep write
// log lines and are called in tableau order by the run; TraceTables walks the whole solution by
// itself and writes step tables. Both outputs share the names, titles and column choice, so a
// tableau is called the same in each.
class TableauWriter {
public:
    TableauWriter(const LpProblem& problem, const LpSolution& solution) : problem_(problem), solution_(solution) {}

    // "Етап 1, таблиця 3" or "Таблиця 3".
    std::string Name(int phase, std::size_t number) const {
        // The number is printed as stored; the counters that detect gaps start at 0. The phase is
        // named only when the solution has two of them.
        return (solution_.twoPhases ? "Етап " + std::to_string(phase) + ", таблиця " : "Таблиця ") + std::to_string(number);
    }

    std::string Title(const LpTableau& t) const {
        return Name(t.phase, t.number) + ": " + PlanText(TableauPlan(solution_, t), false) + "; " +
               (t.phase == 2 ? "Z" : "W") + " = " + LpNumberText(t.value);
    }

    // The columns a tableau shows: the artificial ones only in phase 1.
    std::vector<std::size_t> Shown(const LpTableau& t) const {
        // These are indices into the solution's columns, not display positions, so they also index
        // the tableau's rows and estimates.
        std::vector<std::size_t> shown;
        for (std::size_t j = 0; j < solution_.columns.size(); ++j)
            if (t.phase == 1 || solution_.columns[j].kind != LpColumnKind::Artificial) shown.push_back(j);
        return shown;
    }

    void WriteTable(const LpTableau& t) {
        const bool zRow = t.phase == 2;
        LogLine(Title(t));

        const std::vector<std::size_t> shown = Shown(t);
        // Driving an artificial variable out does not pick its row by ratio, so that tableau gets
        // no ratio column. An entering variable without a pivot row still gets one, filled with
        // dashes, which shows why nothing can leave.
        const bool ratios = t.entering && t.choice != LpChoice::DriveOut;
        // The 0 is a filler for a tableau without an entering variable; uses of k below are
        // guarded by t.entering, directly or through `ratios`.
        const std::size_t k = t.entering ? static_cast<std::size_t>(*t.entering) : 0;

        // Cells: " v " and the pivot "[v]", so digits stay aligned; the chosen ratio is followed by "←".
        std::vector<std::vector<std::string>> table;
        std::vector<std::string> header = {"Базис"};
        for (const std::size_t j : shown) header.push_back(" " + ColumnName(solution_.columns[j]) + " ");
        header.push_back(" b ");
        // Two trailing blanks here match the two places that " ←" or its blank substitute takes in
        // the cells below.
        if (ratios) header.push_back(" b/" + ColumnName(solution_.columns[k]) + "  ");
        table.push_back(header);
        for (std::size_t i = 0; i < t.basis.size(); ++i) {
            std::vector<std::string> row = {ColumnName(solution_.columns[static_cast<std::size_t>(t.basis[i])])};
            for (const std::size_t j : shown) {
                // Row and column must both match, and both optionals are tested before they are
                // read.
                const bool pivot = t.pivotRow && static_cast<std::size_t>(*t.pivotRow) == i && t.entering && j == k;
                const std::string value = LpNumberText(t.a[i][j]);
                row.push_back(pivot ? "[" + value + "]" : " " + value + " ");
            }
            row.push_back(" " + LpNumberText(t.b[i]) + " ");
            if (ratios) {
                const bool chosen = t.pivotRow && static_cast<std::size_t>(*t.pivotRow) == i;
                // The sign test also protects the division: zero and negative entries set no limit
                // on the entering variable and show a dash. With b = 8, 12, 3 and a column of 2,
                // 2, 0 the cells are 4, 6 and a dash, and the arrow stands at the 4.
                row.push_back(sgn(t.a[i][k]) > 0 ? " " + LpNumberText(t.b[i] / t.a[i][k]) + (chosen ? " ←" : "  ") : " —  ");
            }
            table.push_back(row);
        }
        // This row has no ratio cell, so it can be one shorter than the header; the loops below
        // therefore go by the size of the row at hand.
        std::vector<std::string> estimates = {zRow ? "Z" : "W"};
        for (const std::size_t j : shown) estimates.push_back(" " + LpNumberText(t.estimates[j]) + " ");
        estimates.push_back(" " + LpNumberText(t.value) + " ");
        table.push_back(estimates);

        // Widths need the finished table, estimates row included, so nothing is logged until all
        // its rows are built. The header is the longest row and sets the number of columns.
        std::vector<std::size_t> widths(header.size(), 0);
        for (const auto& row : table)
            for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
        for (const auto& row : table) {
            // The first column is aligned left and the others right, which lines up the digits;
            // blanks left at the end of the line are cut.
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c) line += Pad(row[c], widths[c], c > 0);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            LogLine(line);
        }
    }

    // A tableau not kept in full: its name, W or Z, and the step taken from it.
    void WriteNote(const LpStepNote& note) {
        std::string line = Name(note.phase, note.number) + ": " + (note.phase == 2 ? "Z" : "W") + " = " + LpNumberText(note.value);
        // Both variables are needed for the step text; a note that lacks one gives just its name
        // and value.
        if (note.entering && note.leaving) {
            line += "; входить " + ColumnName(solution_.columns[static_cast<std::size_t>(*note.entering)]) + ", виходить " +
                    ColumnName(solution_.columns[static_cast<std::size_t>(*note.leaving)]) + ", ведучий елемент " +
                    LpNumberText(note.pivot);
            if (note.choice == LpChoice::Bland) line += " (правило Бленда)";
            if (note.choice == LpChoice::DriveOut) line += " (виводимо штучну змінну)";
        }
        LogLine(line + ".");
    }

    // The tableaux kept in full as step tables, one table each (the step taken from it in the title), and the
    // steps between them as one table, the left-out ones counted.
    void TraceTables() {
        // Merges two lists ordered by number: `s` moves through the notes and is not reset between
        // tableaux, so a note is written once, before the first kept tableau with a higher number.
        std::size_t next = 0;  // the number of the next tableau
        const auto leftOut = [&](std::size_t number) {
            // With next = 3 and number = 7 the tableaux 3, 4, 5 and 6 are missing, so 4 are
            // counted as skipped.
            if (number > next) trace::Skip(static_cast<std::int64_t>(number - next));
        };
        std::size_t s = 0;
        for (const LpTableau& t : solution_.tableaux) {
            if (s < solution_.steps.size() && solution_.steps[s].number < t.number) {
                trace::BeginTable("Кроки, таблиці яких не збережено", {"Таблиця", "Етап", "W або Z", "Входить", "Виходить",
                                                                        "Ведучий елемент"});
                for (; s < solution_.steps.size() && solution_.steps[s].number < t.number; ++s) {
                    const LpStepNote& note = solution_.steps[s];
                    leftOut(note.number);
                    // An absent variable becomes an empty cell, which keeps the row in line with
                    // the six headings.
                    const auto column = [&](const std::optional<int>& j) {
                        return j ? trace::Cell(ColumnName(solution_.columns[static_cast<std::size_t>(*j)])) : trace::Cell();
                    };
                    trace::Row({static_cast<std::int64_t>(note.number), note.phase, LpNumberText(note.value), column(note.entering),
                                column(note.leaving), note.leaving ? trace::Cell(LpNumberText(note.pivot)) : trace::Cell()});
                    next = note.number + 1;
                }
                // Counts the gap between the last note and this tableau while the table of steps
                // is still the current one; the tableau opens its own table further down.
                leftOut(t.number);
            }
            next = t.number + 1;
            const std::vector<std::size_t> shown = Shown(t);
            // Stricter than in WriteTable: without a pivot row the ratio column is dropped here
            // instead of being filled with dashes.
            const bool ratios = t.entering && t.pivotRow && t.choice != LpChoice::DriveOut;
            const std::size_t k = t.entering ? static_cast<std::size_t>(*t.entering) : 0;
            std::vector<std::string> headings = {"Базис"};
            for (const std::size_t j : shown) headings.push_back(ColumnName(solution_.columns[j]));
            headings.push_back("b");
            if (ratios) headings.push_back("b/" + ColumnName(solution_.columns[k]));
            std::string title = Title(t);
            // The step goes into the title, so it has to be known before BeginTable. The leaving
            // variable is the one that the basis holds in the pivot row.
            if (t.entering && t.pivotRow) {
                const auto r = static_cast<std::size_t>(*t.pivotRow);
                title += ". Входить " + ColumnName(solution_.columns[k]) + ", виходить " +
                         ColumnName(solution_.columns[static_cast<std::size_t>(t.basis[r])]) + ", ведучий елемент " +
                         LpNumberText(t.a[r][k]);
            }
            trace::BeginTable(title, headings);
            for (std::size_t i = 0; i < t.basis.size(); ++i) {
                std::vector<trace::Cell> row = {ColumnName(solution_.columns[static_cast<std::size_t>(t.basis[i])])};
                for (const std::size_t j : shown) row.emplace_back(LpNumberText(t.a[i][j]));
                row.emplace_back(LpNumberText(t.b[i]));
                if (ratios) row.push_back(sgn(t.a[i][k]) > 0 ? trace::Cell(LpNumberText(t.b[i] / t.a[i][k])) : trace::Cell("—"));
                trace::Row(row);
            }
            std::vector<trace::Cell> estimates = {t.phase == 2 ? "Z" : "W"};
            for (const std::size_t j : shown) estimates.emplace_back(LpNumberText(t.estimates[j]));
            estimates.emplace_back(LpNumberText(t.value));
            trace::Row(estimates);
        }
    }

    // The step taken from a tableau, if any.
    void WriteStep(const LpTableau& t) {
        // A tableau without an entering variable is the end of its phase, so there is no step to
        // describe.
        if (!t.entering) return;
        const std::size_t k = static_cast<std::size_t>(*t.entering);
        const std::string entering = ColumnName(solution_.columns[k]);
        // Phase 1 minimises W whatever the direction of the problem, so its wording must not
        // follow `maximize`.
        const bool minimise = t.phase == 1 || !problem_.maximize;
        const std::string estimate = LpNumberText(t.estimates[k]);
        // No row limits the entering variable, so it can grow without end; returning here also
        // keeps the code below from reading an empty pivot row.
        if (!t.pivotRow) {
            LogLine("Входить " + entering + " (оцінка " + estimate + "), але в її стовпці немає додатних чисел: " +
                    (minimise ? "Z спадає" : "Z зростає") + " необмежено.");
            return;
        }
        const std::size_t r = static_cast<std::size_t>(*t.pivotRow);
        const std::string leaving = ColumnName(solution_.columns[static_cast<std::size_t>(t.basis[r])]);
        const std::string pivot = "Ведучий елемент " + LpNumberText(t.a[r][k]) + ".";
        // Leaves before the ratio text: the variable goes out because it is artificial and stands
        // at zero, and no smallest ratio was compared.
        if (t.choice == LpChoice::DriveOut) {
            LogLine("Штучна змінна " + leaving + " лишилася в базисі з нулем: виводимо її, входить " + entering + ". " + pivot);
            return;
        }
        std::string leaves = "виходить " + leaving + ": відношення " + Quotient(t.b[r], t.a[r][k]) + " = " +
                             LpNumberText(t.b[r] / t.a[r][k]) + " найменше";
        // The tie rule is mentioned just when another row reaches the same ratio, since otherwise
        // it decided nothing.
        if (Ties(t, r, k)) leaves += " (з рівних — змінна, що стоїть у таблиці лівіше)";
        switch (t.choice) {
        case LpChoice::LargestEstimate:
            LogLine("Входить " + entering + ": оцінка " + estimate + (minimise ? " найбільша" : " найменша") + "; " +
                    leaves + ". " + pivot);
            break;
        case LpChoice::Bland:
            LogLine("Попередній крок не змінив " + std::string(t.phase == 1 ? "W" : "Z") + ": входить перша зліва змінна з " +
                    (minimise ? "додатною" : "від'ємною") + " оцінкою, " + entering + " (" + estimate + "); " + leaves +
                    ". " + pivot);
            break;
        case LpChoice::AlternativeOptimum:
            LogLine("Оцінка вільної змінної " + entering + " дорівнює 0: оптимум не єдиний. Входить " + entering + ", " +
                    leaves + ". " + pivot + " Ще одна оптимальна вершина:");
            break;
        // Already handled by the return above; the case is listed so that the switch names every
        // choice.
        case LpChoice::DriveOut: break;
        }
    }

private:
    // Needs a non-zero entry in row r. Fractions are compared exactly, without a tolerance: 8 : 2
    // and 12 : 3 are both 4 and count as a tie.
    static bool Ties(const LpTableau& t, std::size_t r, std::size_t k) {
        const Rational best = t.b[r] / t.a[r][k];
        for (std::size_t i = 0; i < t.a.size(); ++i)
            if (i != r && sgn(t.a[i][k]) > 0 && t.b[i] / t.a[i][k] == best) return true;
        return false;
    }

    // Held by reference, so the problem and the solution must outlive the writer.
    const LpProblem& problem_;
    const LpSolution& solution_;
};

void WriteStatement(const LpProblem& problem, const std::vector<int>& leftOut) {
    const std::size_t n = problem.c.size();
    LogLine("Задача: Z = " + ObjectiveText(problem.c) + (problem.maximize ? " → max" : " → min"));
    for (const LpConstraint& row : problem.rows) LogLine("  " + RowText(row, n));
    std::vector<std::string> names;
    for (std::size_t j = 0; j < n; ++j) names.push_back("x" + std::to_string(j + 1));
    // n is 0 when right sides are the only cells filled in; the objective then prints as 0 and
    // there are no variables to bound.
    if (n > 0) LogLine("  " + Join(names, ", ") + " ≥ 0");
    for (const int number : leftOut) LogLine("Рядок " + std::to_string(number) + " таблиці обмежень порожній: його пропущено.");
}

void WriteCanonicalForm(const LpProblem& problem, const LpSolution& solution) {
    const std::size_t n = problem.c.size();
    // The list holds constraint numbers, not indices, hence the search. Each number must occur in
    // the canonical rows, because the result is dereferenced directly. The printed row is the
    // canonical one, after the multiplication.
    for (const int number : solution.flippedRows) {
        const auto row = std::find_if(solution.canonical.begin(), solution.canonical.end(),
                                      [&](const LpConstraint& r) { return r.number == number; });
        LogLine("Обмеження " + std::to_string(number) + " має від'ємну праву частину: множимо його на -1: " + RowText(*row, n));
    }
    if (problem.rows.empty()) return;
    std::vector<std::string> slack, surplus, artificial;
    for (const LpColumn& column : solution.columns) {
        if (column.kind == LpColumnKind::Slack) slack.push_back(ColumnName(column));
        if (column.kind == LpColumnKind::Surplus) surplus.push_back(ColumnName(column));
        if (column.kind == LpColumnKind::Artificial) artificial.push_back(ColumnName(column));
    }
    std::vector<std::string> kinds;
    if (!slack.empty()) kinds.push_back("додаткові змінні: " + Join(slack, ", "));
    if (!surplus.empty()) kinds.push_back("надлишкові, з мінусом: " + Join(surplus, ", "));
    if (!artificial.empty()) kinds.push_back("штучні: " + Join(artificial, ", "));
    LogLine("Канонічна форма (" + Join(kinds, "; ") + "):");
    for (std::size_t i = 0; i < solution.canonical.size(); ++i) {
        std::vector<std::pair<Rational, std::string>> terms;
        for (std::size_t j = 0; j < n; ++j) terms.emplace_back(solution.canonical[i].a[j], "x" + std::to_string(j + 1));
        // Relies on the first n columns being the decision variables; what follows them are the
        // added ones.
        for (std::size_t j = n; j < solution.columns.size(); ++j) {
            const LpColumn& column = solution.columns[j];
            // A column belongs to the constraint with the same number. For x1 ≥ 2 numbered 3, with
            // columns s3 and w3 in that order, the line is "x1 - s3 + w3 = 2".
            if (column.number != solution.canonical[i].number) continue;
            terms.emplace_back(column.kind == LpColumnKind::Surplus ? -1 : 1, ColumnName(column));
        }
        LogLine("  " + LinearText(terms) + " = " + LpNumberText(solution.canonical[i].b));
    }
}

// The signs follow from Δj: raising xj by one unit changes the objective by -Δj. With coefficient
// 3 and a basis of zero cost Δj is -3, so the variable raises Z by 3 per unit and should enter
// when maximising; when minimising, the positive estimates are the useful ones.
void WriteRules(bool minimise, const std::string& objective) {
    LogLine("Рядок " + objective + " — оцінки Δj = Σ cбаз·aij − cj; план оптимальний, коли всі оцінки " +
            (minimise ? "≤ 0." : "≥ 0."));
    LogLine(std::string("Входить змінна з ") + (minimise ? "найбільшою додатною" : "найменшою від'ємною") +
            " оцінкою, виходить — з найменшим відношенням b/a при a > 0.");
    LogLine("Після кроку, що не змінив " + objective + ", — перша зліва змінна з " + (minimise ? "додатною" : "від'ємною") +
            " оцінкою (правило Бленда, проти зациклення).");
}


const std::vector<LinearProgrammingRow>& Rows() {
    // A table of one row, kept in the same form as other topics so that ListOf and ParameterOf
    // work on it. Being static, it outlives the span handed out below.
    static const std::vector<LinearProgrammingRow> rows = {
        {{"симплекс-метод", "simplex", "", std::nullopt, std::nullopt, IterationBound(kLpMaxPivots, kMaxRunSteps), "", 0},
         SolveSimplex},
    };
    return rows;
}

}  // namespace

std::span<const LinearProgrammingRow> LinearProgrammingMethods() { return Rows(); }

const MethodList& LinearProgrammingMethodList() {
    static const MethodList list = ListOf(LinearProgrammingMethods());
    return list;
}

std::optional<MethodParameter> LinearProgrammingParameter(ParameterKind kind, int method) {
    return ParameterOf(LinearProgrammingMethods(), kind, method);
}

LinearProgrammingInput LinearProgrammingExample() {
    LinearProgrammingInput input;
    input.objective = {"2", "3"};
    // With Z = 2x1 + 3x2 maximised, the best plan is x1 = 2, x2 = 3 with Z = 13: the first two
    // constraints hold as equalities and the third, x1 ≤ 3, is slack.
    input.rows = {{{"1", "2"}, LpSign::LessEqual, "8"}, {{"3", "2"}, LpSign::LessEqual, "12"}, {{"1", "0"}, LpSign::LessEqual, "3"}};
    return input;
}

// Returns false for an unknown sign and leaves `sign` as it was, so the caller's earlier value
// survives a bad text.
bool ReadLpSign(const std::string& text, LpSign& sign) {
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    // The npos test is needed because substr with that position throws; an empty or blank text
    // thus ends as an unknown sign.
    const std::string core = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (core == "<=" || core == "≤") sign = LpSign::LessEqual;
    else if (core == ">=" || core == "≥") sign = LpSign::GreaterEqual;
    else if (core == "=") sign = LpSign::Equal;
    else return false;
    return true;
}

std::string LpSignText(LpSign sign) {
    switch (sign) {
    case LpSign::LessEqual: return "≤";
    case LpSign::GreaterEqual: return "≥";
    case LpSign::Equal: break;
    }
    return "=";
}

// Chooses the shortest readable form without touching the stored value: 3/4 stays "3/4", while
// 1/1000 reaches the denominator limit and goes through the decimal format. Other functions look
// for a slash in the result to learn which form they got, so the p/q form must keep it.
std::string LpNumberText(const Rational& value) {
    // Whole numbers below 10^15 are written in full, as the general format would; small fractions as p/q.
    static const mpz_class wholeLimit("1000000000000000"), numeratorLimit(1000000), denominatorLimit(1000);
    const mpz_class& num = value.get_num();
    const mpz_class& den = value.get_den();
    if (den == 1 && abs(num) < wholeLimit) return num.get_str();
    if (den != 1 && den < denominatorLimit && abs(num) < numeratorLimit) return num.get_str() + "/" + den.get_str();
    return FloatToStr(RationalToExtended(value));
}

std::optional<LpProblem> ReadLinearProgramming(const LinearProgrammingInput& input) {
    // Variables up to the last column with a number anywhere; rows with at least one.
    std::size_t n = 0;
    // The size comes from the last filled position, so a gap still counts as a variable: an
    // objective of "2", "", "3" gives n = 3 with coefficient 0 for x2.
    for (std::size_t j = 0; j < input.objective.size(); ++j)
        if (!Blank(input.objective[j])) n = std::max(n, j + 1);
    bool any = n > 0;
    for (const LinearProgrammingRowTexts& row : input.rows) {
        for (std::size_t j = 0; j < row.coefficients.size(); ++j)
            if (!Blank(row.coefficients[j])) n = std::max(n, j + 1), any = true;
        // A right side alone makes the input non-empty, although it adds no variable.
        any |= !Blank(row.rightSide);
    }
    if (!any) return std::nullopt;
    // Checked before a single cell is parsed, so too many columns are reported ahead of a mistyped
    // number.
    if (n > static_cast<std::size_t>(kMaxLineprogVariables))
        Raise(ErrorKind::CountTooLarge, std::to_string(kMaxLineprogVariables) + " змінних");

    LpProblem problem;
    problem.maximize = input.maximize;
    // Cells are parsed in reading order, the objective first and then row by row, so the first bad
    // one is the one reported. A column beyond the typed objective gets coefficient 0.
    for (std::size_t j = 0; j < n; ++j)
        problem.c.push_back(j < input.objective.size() ? ExactCell(input.objective[j], ObjectiveWhere(j)) : Rational(0));
    for (std::size_t i = 0; i < input.rows.size(); ++i) {
        const LinearProgrammingRowTexts& texts = input.rows[i];
        const bool blank = Blank(texts.rightSide) && std::all_of(texts.coefficients.begin(), texts.coefficients.end(), Blank);
        if (blank) continue;
        // Stands after the skip of blank rows, so these do not use up the limit; exactly
        // kMaxLineprogRows filled rows are accepted and the next one raises.
        if (problem.rows.size() == static_cast<std::size_t>(kMaxLineprogRows))
            Raise(ErrorKind::CountTooLarge, std::to_string(kMaxLineprogRows) + " обмежень");
        LpConstraint row;
        // The position in the typed table, counted from 1. It differs from the index in
        // problem.rows once a blank row has been skipped.
        row.number = static_cast<int>(i + 1);
        row.sign = texts.sign;
        for (std::size_t j = 0; j < n; ++j)
            row.a.push_back(j < texts.coefficients.size()
                                ? ExactCell(texts.coefficients[j], ConstraintWhere(i, "a" + std::to_string(j + 1)))
                                : Rational(0));
        // A blank right side in a row that has coefficients is read as 0.
        row.b = ExactCell(texts.rightSide, ConstraintWhere(i, "b"));
        problem.rows.push_back(std::move(row));
    }
    return problem;
}

void RunLinearProgramming(const LinearProgrammingInput& input) {
    const std::optional<LpProblem> read = ReadLinearProgramming(input);
    // An empty page ends quietly, even before the check that a method is chosen.
    if (!read) return;
    const LpProblem& problem = *read;
    // Guards the indexing on the next line against a position outside the list.
    CheckMethodChosen(input.method, LinearProgrammingMethods().size());
    const LinearProgrammingRow& method = LinearProgrammingMethods()[static_cast<std::size_t>(input.method)];
    const ParameterValues used = ReadParameters(input.parameters, LinearProgrammingParameter, input.method);
    // Everything is computed before the first line, as on every page: a stop leaves the box as it was.
    const LpSolution solution = method.solve(problem, MethodContext(run_control::CurrentRun()),
                                             {.maxPivots = static_cast<long>(used.maxIterations)});

    std::vector<int> leftOut;
    // Walks the typed rows and the read rows together; both are in ascending order, so one pass is
    // enough. If rows 1 and 3 of three are filled, k moves on at 1 and at 3, and 2 is recorded as
    // left out.
    for (std::size_t i = 0, k = 0; i < input.rows.size(); ++i) {
        if (k < problem.rows.size() && problem.rows[k].number == static_cast<int>(i + 1)) ++k;
        else leftOut.push_back(static_cast<int>(i + 1));
    }
    WriteStatement(problem, leftOut);
    if (!used.note.empty()) LogLine(used.note);
    WriteCanonicalForm(problem, solution);

    std::vector<std::string> artificial;
    for (const LpColumn& column : solution.columns)
        if (column.kind == LpColumnKind::Artificial) artificial.push_back(ColumnName(column));
    if (solution.twoPhases) {
        LogLine("Двоетапний симплекс-метод. Етап 1: мінімізуємо W = " + Join(artificial, " + ") + " (суму штучних змінних).");
        LogLine("Якщо мінімум W більший за 0, допустимих планів немає; інакше етап 2 починає з базису, знайденого на етапі 1.");
        // Phase 1 minimises W even for a maximisation problem; the rules for Z follow at the start
        // of phase 2 if they differ.
        WriteRules(true, "W");
    } else {
        WriteRules(!problem.maximize, "Z");
    }

    TableauWriter writer(problem, solution);
    // Guards the use of optimalTableau in the loop, which is consulted just for these two
    // outcomes.
    const bool solved = solution.outcome == LpOutcome::Optimal || solution.outcome == LpOutcome::SeveralOptima;
    bool phaseOneDone = false;
    // Without artificial variables the work starts directly in phase 2, so the phase change below
    // is not announced.
    int phase = solution.twoPhases ? 1 : 2;
    std::size_t next = 0;  // the number of the next tableau
    // Before a tableau or a step of `number` and `phase`: the count of tableaux left out, and the start of
    // phase 2 (with the end of phase 1 where its last tableau was left out).
    const auto before = [&](std::size_t number, int itsPhase) {
        // If tableau 3 is expected and 7 comes, 4 are reported as left out.
        if (number > next) LogLine("… пропущено таблиць: " + std::to_string(number - next) + " …");
        next = number + 1;
        if (itsPhase == 2 && phase == 1) {
            // The tableau that closed phase 1 may not have been kept, in which case its closing
            // line is still owed and is written here.
            if (!phaseOneDone) LogLine("Мінімум W = 0: допустимий план знайдено, штучні змінні виводимо з задачі.");
            phaseOneDone = true;
            for (const int row : solution.removedRows)
                LogLine("Обмеження " + std::to_string(row) + " випливає з інших: його рядок вилучено.");
            // Maximising reverses the signs of the rules printed for W, so they are written again;
            // minimising keeps them.
            if (problem.maximize) {
                LogLine("Етап 2: рядок Z за цільовою функцією, шукаємо максимум.");
                WriteRules(false, "Z");
            } else {
                LogLine("Етап 2: рядок Z за цільовою функцією, шукаємо мінімум за тими самими правилами.");
            }
        }
        phase = itsPhase;
    };
    // After a tableau or a step of phase 1 that ends it: its minimum W = 0.
    const auto phaseOneEnds = [&](int itsPhase, bool stepped, LpChoice choice) {
        // Phase 1 ends at a tableau from which no step is taken, or at the first step that drives
        // an artificial variable out, since W is 0 by then. The flag keeps the line from appearing
        // twice; an infeasible problem is excluded because its minimum is above 0.
        if (itsPhase == 1 && !phaseOneDone && solution.outcome != LpOutcome::Infeasible &&
            (!stepped || choice == LpChoice::DriveOut)) {
            LogLine("Мінімум W = 0: допустимий план знайдено, штучні змінні виводимо з задачі.");
            phaseOneDone = true;
        }
    };
    std::size_t s = 0;
    for (const LpTableau& t : solution.tableaux) {
        // Notes of tableaux older than this one come first, so the log follows the numbers
        // although the two lists are stored apart.
        for (; s < solution.steps.size() && solution.steps[s].number < t.number; ++s) {
            const LpStepNote& note = solution.steps[s];
            before(note.number, note.phase);
            writer.WriteNote(note);
            phaseOneEnds(note.phase, note.entering.has_value(), note.choice);
        }
        // The order of calls is the order of the text: gap and phase change, the table, the end of
        // phase 1, the optimality line, and last the step. The step comes after the optimality
        // line because it may lead on to a second optimal vertex.
        before(t.number, t.phase);
        writer.WriteTable(t);
        phaseOneEnds(t.phase, t.entering.has_value(), t.choice);
        if (solved && t.number == solution.optimalTableau)
            LogLine(std::string("Усі оцінки ") + (problem.maximize ? "≥ 0" : "≤ 0") + ": план оптимальний.");
        writer.WriteStep(t);
    }
    // Step tables repeat the tableaux for a listener, so the work is skipped when nobody is
    // tracing.
    if (trace::Tracing()) writer.TraceTables();

    const std::string extremum = problem.maximize ? "Zmax" : "Zmin";
    switch (solution.outcome) {
    case LpOutcome::Infeasible:
        // Uses the last kept tableau as the final one of phase 1, so the solver has to keep that
        // tableau for an infeasible problem.
        LogLine("Мінімум W = " + AnswerText(solution.tableaux.back().value) +
                " > 0: штучні змінні не зводяться до нуля. Обмеження несумісні: допустимих планів немає.");
        return;
    case LpOutcome::Unbounded:
        LogLine(std::string("Цільова функція необмежена ") + (problem.maximize ? "зверху" : "знизу") +
                ": оптимального плану немає. Z " + (problem.maximize ? "зростає" : "спадає") + " без меж уздовж променя x = " + VectorText(solution.x) + " + t·" +
                VectorText(solution.ray) + ", t ≥ 0.");
        return;
    case LpOutcome::Optimal:
    case LpOutcome::SeveralOptima: break;
    }
    LogLine("Оптимальний план: " + PlanText(solution.x, true));
    // There are two shapes of a non-unique optimum: between two vertices it is the segment joining
    // them, otherwise it is a ray from the first plan along solution.ray.
    if (solution.outcome == LpOutcome::SeveralOptima) {
        LogLine("Ще один оптимальний план: " + PlanText(solution.secondX, true));
        if (solution.secondIsVertex) LogLine("Оптимальні й усі плани на відрізку між ними.");
        else
            LogLine("Оптимальні й усі плани x = " + VectorText(solution.x) + " + t·" + VectorText(solution.ray) + ", t ≥ 0.");
    }
    LogLine(extremum + " = " + AnswerText(solution.value));
    std::vector<std::string> duals;
    // Dual values run parallel to problem.rows, and the label takes the typed row number: with
    // rows 1 and 3 filled they are y1 and y3. In the worked example, maximised, y1 is 5/4: raising
    // b1 from 8 to 9 moves the optimum from 13 to 14.25.
    for (std::size_t i = 0; i < solution.duals.size(); ++i)
        duals.push_back("y" + std::to_string(problem.rows[i].number) + " = " + AnswerText(solution.duals[i]));
    if (!duals.empty())
        LogLine("Двоїсті оцінки (на скільки зміниться Z, якщо bi збільшити на 1): " + Join(duals, ", "));
}

std::optional<LinearProgrammingPicture> LinearProgrammingGraph(const LinearProgrammingInput& input) {
    const std::optional<LpProblem> problem = ReadLinearProgramming(input);
    // The plane needs exactly two variables; an empty page or another count gives no picture.
    // Unreadable cells still raise from the reading above.
    if (!problem || problem->c.size() != 2) return std::nullopt;
    LinearProgrammingPicture picture;
    // Solved independently of the simplex run: the chosen method and its parameters are not
    // consulted here.
    picture.graph = GraphicalMethod(*problem);
    const LpGraph& graph = picture.graph;
    // Labels are stored by position: lineLabels follows problem->rows and vertexLabels follows
    // graph.vertices, so neither loop may skip an element.
    for (const LpConstraint& row : problem->rows) picture.lineLabels.push_back(RowText(row, 2));
    for (const LpGraphVertex& v : graph.vertices)
        picture.vertexLabels.push_back("(" + LpNumberText(v.x1) + "; " + LpNumberText(v.x2) + "), Z = " + LpNumberText(v.value));
    if (graph.levelDrawn) picture.levelLabel = ObjectiveText(problem->c) + " = " + LpNumberText(graph.levelValue);
    const std::string extremum = problem->maximize ? "Zmax" : "Zmin";
    switch (graph.outcome) {
    case LpOutcome::Infeasible: picture.note = "Допустимих планів немає: обмеження несумісні."; break;
    case LpOutcome::Unbounded:
        picture.note = std::string("Область необмежена, і Z ") + (problem->maximize ? "зростає" : "спадає") +
                       " без меж: оптимального плану немає.";
        break;
    case LpOutcome::Optimal:
    case LpOutcome::SeveralOptima: {
        // optimalVertices holds indices into graph.vertices and must not be empty for these
        // outcomes. The first one supplies the value and the coordinates for the note.
        const LpGraphVertex& best = graph.vertices[graph.optimalVertices.front()];
        picture.note = extremum + " = " + LpNumberText(best.value) + " у вершині (" + LpNumberText(best.x1) + "; " +
                       LpNumberText(best.x2) + ")";
        // Two optimal vertices mean that the whole side between them is optimal; with a single one
        // the optimal set runs along a ray from it.
        if (graph.outcome == LpOutcome::SeveralOptima)
            picture.note += graph.optimalVertices.size() > 1 ? " і в усіх точках сторони до сусідньої оптимальної вершини"
                                                             : " і в усіх точках променя з неї";
        picture.note += ".";
        if (graph.region == LpRegion::Unbounded) picture.note += " Область необмежена: показано її частину.";
        break;
    }
    }
    return picture;
}
