// Linear programming: its table of methods (today the simplex method alone), the problem read from the
// page's cells, the run ("Виконати") writing the method's tableaux and answer as lines, and the graphical
// method's picture for two variables.
//
// Reading: a blank cell (nothing or only blanks) in a row that has numbers is 0; a constraint row whose
// cells are all blank is left out; the variables are x1 up to the last column with a number anywhere
// (objective or constraints). While every cell is blank there is no problem and the run writes nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "methods/linear_programming.h"
#include "runs/MethodParameters.h"
#include "runs/linear_programming_picture.h"
#include "runs/topic.h"

// One method: its entry and its function.
struct LinearProgrammingRow {
    MethodEntry entry;
    LpSolution (*solve)(const LpProblem&, const MethodContext&, const SimplexOptions&);
};

// The methods in the order of the page's list (one method: the page shows no list and -m is not read).
std::span<const LinearProgrammingRow> LinearProgrammingMethods();
const MethodList& LinearProgrammingMethodList();
// What method `method` reads for `kind`: the simplex method reads its bound of pivots.
std::optional<MethodParameter> LinearProgrammingParameter(ParameterKind kind, int method);

inline const std::vector<std::string> kLineprogExtrema = {"Максимум", "Мінімум"};  // extremumList, in order

// The most variables and constraint rows a run takes; beyond them CountTooLarge.
inline constexpr int kMaxLineprogVariables = 50;
inline constexpr int kMaxLineprogRows = 50;

// One constraint row as typed: its coefficient cells a1 … (fewer cells: the rest blank), its sign and the
// cell b.
struct LinearProgrammingRowTexts {
    std::vector<std::string> coefficients;
    LpSign sign = LpSign::LessEqual;
    std::string rightSide;
};

struct LinearProgrammingInput {
    bool maximize = true;                 // extremumList: "Максимум" (true) or "Мінімум"
    std::vector<std::string> objective;   // the cells C1 … Cn
    std::vector<LinearProgrammingRowTexts> rows;   // the constraint rows in page order (their numbers are 1, 2, …)
    ParameterTexts parameters;            // the bound of pivots ("Найбільша кількість ітерацій"); nothing: kLpMaxPivots
    int method = 0;                       // the position in LinearProgrammingMethods()
};

// The help page's example: Z = 2x1 + 3x2 → max, x1 + 2x2 ≤ 8, 3x1 + 2x2 ≤ 12, x1 ≤ 3.
LinearProgrammingInput LinearProgrammingExample();

// "≤", "<=", "≥", ">=", "=" (blanks around allowed); false for anything else.
bool ReadLpSign(const std::string& text, LpSign& sign);
// "≤", "≥", "=".
std::string LpSignText(LpSign sign);

// A number as the page writes it: a whole number, a fraction p/q when it is small (q < 1000, |p| < 10^6),
// otherwise the general number format.
std::string LpNumberText(const Rational& value);

// The problem the cells hold, exactly (decimal cells become exact fractions: 0.1 is 1/10, and a cell may
// hold a fraction p/q: 1/3); nothing while every cell is blank. A cell that is no number raises NotANumber
// or NumberOutOfRange, a fraction with the denominator 0 ZeroDenominator, naming its table, row and
// column; more than kMaxLineprogVariables variables or kMaxLineprogRows rows raise CountTooLarge.
std::optional<LpProblem> ReadLinearProgramming(const LinearProgrammingInput& input);

// "Виконати": reads the problem and writes the statement, the canonical form, the simplex tableaux with the
// step taken from each (the first and the last ones in full, the steps between in a line each, a count
// where those were left out too; see SolveSimplex), and the answer (optimal plan, Zmax or Zmin, the dual
// estimates) or the outcome that there is none. Writes nothing while every cell is blank; a bad cell raises
// before anything is written. Reports the kept tableaux as step tables (one per tableau, and one of the
// steps between them) to whoever listens (trace).
void RunLinearProgramming(const LinearProgrammingInput& input);

// Nothing while every cell is blank or when the problem does not have exactly two variables (the page
// then says kLineprogNeedsTwoVariables); a bad cell raises as in RunLinearProgramming.
std::optional<LinearProgrammingPicture> LinearProgrammingGraph(const LinearProgrammingInput& input);
inline const std::string kLineprogNeedsTwoVariables = "Графічний метод потребує задачі з двома змінними";
