/*
 * Composes the help text of one command-line topic and supplies the method lists that go with it.
 * The prose and the option lines are kept here by topic name, while method names, aliases and
 * parameter defaults are read from the topics' own tables, so a method added there shows up in the
 * help by itself. TopicHelp joins the two: it lays out the options in aligned, wrapped columns,
 * then asks TopicMethods for the list and ParameterColumn for each method's defaults. Widths are
 * counted in characters, not bytes, because the texts mix Latin, Greek and Cyrillic letters.
 */
#include "cli/TopicHelp.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>

#include "platform/NumberText.h"
#include "topics/ode.h"
#include "topics/differentiation.h"
#include "topics/interpolation.h"
#include "topics/linear_systems.h"
#include "topics/quadrature.h"
#include "topics/roots.h"

namespace {

// One option line: the option as typed and what it means for this topic.
using OptionLines = std::vector<std::pair<std::string, std::string>>;

// The hand-written part of a topic's help. The methods are not held here: an option text that says
// "(below)" points to the list TopicHelp prints after the options, so that wording suits only a
// topic for which TopicMethods gives a list.
struct TopicText {
    std::string page;     // the page's item in the menu "Теми"; "" for eval, which has no page
    std::string summary;  // what the topic computes
    OptionLines options;
    std::string example;
};

// The option lines from here to kSeparatorOption are shared, so that topics taking the same option
// describe it in the same words. A change to one shows in the help of each topic that joins it.
const OptionLines kMethodOption = {{"-m, --method M", "the method (below): its position, list text or alias (default 0)"}};
const OptionLines kEndOptions = {{"-a TEXT, -b TEXT",
                                  "A and B: numbers or constant formulas such as pi/2 (default 0 and 10)"}};
// For topics whose methods may take any of the three. `linear` and `ode` write their own lines
// instead, since `linear` names no --step and `ode` names only --step.
const OptionLines kParameterOptions = {
    {"--eps X, --step X, --max-iter N", "the method's tolerance, step and bound of passes (below)"}};
const OptionLines kPointOptions = {
    {"--x \"X1 X2 ...\", --y \"Y1 Y2 ...\"", "the table's nodes and values (default: the help page's sine table)"},
    {"--at \"X1 X2 ...\"", "the points asked for (default: the help page's points)"},
    {"--data-error X", "the bound on the error of the y values that the checks' digits rest on (default: half a "
                       "unit of the last digit of the most precise y; whole numbers are exact)"}};
// `lp` lists --steps and --steps-csv by itself instead of joining these, because its help offers
// no --checks and its steps are tableaux.
const OptionLines kReportOptions = {
    {"--checks", "the method's conditions after the page's lines: met ✓, not met ✗, unknown ?"},
    {"--steps", "the method's steps after the page's lines, as tab-separated tables"},
    {"--steps-csv FILE", "the same tables written to FILE as CSV"}};
const OptionLines kCompareOption = {{"--compare", "every method on the same input, as a table"}};
// `ode` has its own text for --exact, as the exact answer there is the value y(B).
const OptionLines kExactOption = {{"--exact TEXT", "with --compare: the exact answer, a number or a constant formula"}};
const OptionLines kSeparatorOption = {
    {"--decimal-separator C", "',' or '.' in cells and in the numbers written (default: the locale's)"}};

// Keeps the order of the parts, which is the order the help prints the options in. Nothing is
// merged, so an option present in two parts would be printed twice.
OptionLines Join(std::initializer_list<OptionLines> parts) {
    OptionLines all;
    for (const OptionLines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The keys are the topic names as typed on the command line. The map is built on the first call
// and copies the option constants above, so that call must not come from another file's static
// initialiser, which could run before those constants are filled.
const std::map<std::string, TopicText>& Topics() {
    static const std::map<std::string, TopicText> topics = {
        {"equation",
         {"Наближене розв'язування рівнянь", "A root of f(x) = 0 on the interval [A; B].",
          Join({{{"-f, --formula TEXT", "the function f(x) (default x*x)"}}, kMethodOption, kEndOptions,
                kParameterOptions,
                {{"--multiplicity M", "with -m newton-multiple: the root's multiplicity m, a whole number from 1 to "
                                      "100 (default: estimated from the steps, as the checks show)"},
                 {"--phi TEXT", "with -m iteration: your own φ(x), iterated as x = φ(x) from A; the checks test "
                                "|φ′| ≤ q < 1 and φ([A; B]) ⊂ [A; B] (default: φ(x) = x − f(x)/f′(A) from the "
                                "midpoint)"}},
                kReportOptions, kCompareOption, kExactOption, kSeparatorOption}),
          "tervalan-cli equation -f \"sin(x)-0.5\" -a 0 -b pi/2 -m tangent"}},
        {"linear",
         {"Системи лінійних рівнянь", "The solution of a system of linear equations.",
          Join({kMethodOption,
                {{"--row \"C1 C2 ... B\"", "one equation: its coefficients, then the right-hand side; one per "
                                           "equation (default: the page's 3×3 system)"},
                 {"--eps X, --max-iter N", "the method's tolerance and bound of sweeps (below)"},
                 {"--omega X", "the relaxation factor ω of -m sor, in (0; 2) (below)"},
                 {"--pivoting 1|0", "-m lu: the largest pivot of each column (1) or the diagonal order (0) (below)"}},
                kReportOptions, kCompareOption, kSeparatorOption}),
          "tervalan-cli linear -m gauss --row \"2 1 3\" --row \"1 3 5\""}},
        {"interpolate",
         {"Інтерполяція", "The interpolation polynomial of a table, at the points asked for.",
          Join({kMethodOption, kPointOptions, kReportOptions, kCompareOption, kSeparatorOption}),
          "tervalan-cli interpolate -m newton-forward --x \"0 1 2\" --y \"1 3 7\" --at 1.5"}},
        {"integral",
         {"Обчислення визначених інтегралів", "The definite integral of f(x) from A to B.",
          Join({{{"-f, --formula TEXT", "the integrand f(x) (default x*x)"}}, kMethodOption, kEndOptions,
                kParameterOptions, kReportOptions, kCompareOption, kExactOption, kSeparatorOption}),
          "tervalan-cli integral -f \"sin(x)\" -m simpson -a 0 -b pi"}},
        {"differentiate",
         {"Наближене диференціювання",
          "The first derivative, at the points asked for, of the polynomial through a table of equally spaced "
          "nodes.",
          Join({kPointOptions, kReportOptions, kSeparatorOption}),
          "tervalan-cli differentiate --x \"0 0.1 0.2 0.3\" --y \"0 0.01 0.04 0.09\" --at 0.1"}},
        {"ode",
         {"Розв'язування диференціальних рівнянь", "The solution of y' = f(x, y), y(A) = y0, on [A; B].",
          Join({{{"-f, --formula TEXT", "the right-hand side f(x, y) (default x*x)"}}, kMethodOption, kEndOptions,
                {{"--y0 TEXT", "the initial value y(A), read like a grid cell (default 0)"},
                 {"--exact-solution TEXT", "the exact solution y(x), a formula in x: its value at B and the error"},
                 {"--step X", "the step h (below)"}},
                kReportOptions, kCompareOption,
                {{"--exact TEXT", "with --compare: the exact y(B), a number or a constant formula"}},
                kSeparatorOption}),
          "tervalan-cli ode -f \"y\" --y0 1 -a 0 -b 1 -m runge-kutta --step 0.1"}},
        {"lp",
         {"Задачі лінійного програмування", "A linear programming problem by the simplex method, in exact fractions.",
          Join({{{"--max, --min", "maximise (default) or minimise the objective"},
                 {"--objective \"C1 C2 ...\"", "the objective's coefficients"},
                 {"--row \"A1 A2 ... <= B\"", "one constraint: as many coefficients as the objective, its "
                                              "sign <=, >= or = (also ≤, ≥) and B; repeat per constraint. Cells are "
                                              "decimals (either separator, an exponent) or fractions p/q such as "
                                              "1/3, read exactly"},
                 {"--max-iter N", "the bound of the simplex method's pivots (default 10000)"},
                 {"--steps", "the kept tableaux after the page's lines, as tab-separated tables"},
                 {"--steps-csv FILE", "the same tables written to FILE as CSV"}},
                kSeparatorOption}),
          "tervalan-cli lp --max --objective \"3 2\" --row \"1 1 <= 4\" --row \"1 3 <= 6\"\n"
          "  (without --objective and --row: the help page's example)"}},
        {"eval",
         {"", "The formula's value at each line of standard input: x, or x and y separated by blanks.",
          {{"-f, --formula TEXT", "the formula, in x and y (default x*x)"},
           {"--bits", "print each value as its 64-bit pattern, 16 hexadecimal digits"},
           {"--check", "also print the formula check's findings on standard error"}},
          "echo 2 | tervalan-cli eval -f \"x^3-2*x-5\""}},
    };
    return topics;
}

// "--eps 0.0001, --max-iter 1000000 (Найбільша кількість ітерацій)": each parameter the method takes with
// its default, the bound named as its field names it; numbers as the English text writes them.
std::string ParameterColumn(ParameterTable table, int method) {
    // A topic without parameters gives an empty column, which TopicHelp takes as the sign to print
    // the method's name alone.
    if (!table) return "";
    // Needs an entry for each of kParameterKinds, because names.at throws for a missing one.
    // ParameterOptions in CliCommand.cpp keeps the same pairs for its messages, so a new kind or a
    // renamed option has to be entered in both.
    static const std::map<ParameterKind, std::string> names = {
        {ParameterKind::Eps, "--eps"},           {ParameterKind::Step, "--step"},
        {ParameterKind::MaxIterations, "--max-iter"}, {ParameterKind::Relaxation, "--omega"},
        {ParameterKind::Pivoting, "--pivoting"}};
    // The separator is a setting of the whole program, so it is remembered here and put back once
    // the defaults are written. Without that, numbers printed after the help would keep the point
    // even where the user chose a comma.
    const std::string separator = DecimalSeparator();
    SetDecimalSeparator(".");
    std::string column;
    // The entries follow the order of kParameterKinds, and a kind the method does not take is
    // skipped. The comma goes before each entry but the first. Only the iteration bound and the
    // pivoting switch carry their field's label in brackets.
    for (const ParameterKind kind : kParameterKinds)
        if (const auto parameter = table(kind, method))
            column += (column.empty() ? "" : ", ") + names.at(kind) + " " + DefaultText(*parameter) +
                      (kind == ParameterKind::MaxIterations || kind == ParameterKind::Pivoting ? " (" + parameter->label + ")"
                                                                                          : "");
    SetDecimalSeparator(separator);
    return column;
}

// A table whose methods take no parameter gives none: --eps and the others are refused as not the topic's.
template <typename Row>
ParameterTable ParametersOf(std::span<const Row> rows, ParameterTable table) {
    // Asks the table about each method and kind until one answer is found; a single method with a
    // single parameter is enough to keep the table. With nullptr, ParameterOptions refuses a
    // parameter by naming the topic alone, without blaming the chosen method.
    for (std::size_t m = 0; m < rows.size(); ++m)
        for (const ParameterKind kind : kParameterKinds)
            if (table(kind, static_cast<int>(m))) return table;
    return nullptr;
}

// The limit that the option meanings are wrapped to. The method rows are not wrapped and may run
// past it.
constexpr std::size_t kHelpColumns = 100;

// The width of a text in characters as a terminal shows them: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
    std::size_t columns = 0;
    // Counts the bytes that begin a character. For example, ω is stored as CF 89: CF masked with
    // C0 gives C0 and is counted, 89 gives 80 and is not, so the letter takes one column. The cast
    // makes the byte's value the same whether char is signed or not.
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++columns;
    return columns;
}

// Pads by columns, since setw or a byte count would leave Cyrillic names short of their column. A
// text already as wide as `width` comes back unchanged; the comparison comes before the
// subtraction because the unsigned difference would otherwise wrap to a huge count.
std::string Padded(const std::string& text, std::size_t width) {
    const std::size_t columns = Columns(text);
    return text + std::string(columns < width ? width - columns : 0, ' ');
}

}  // namespace

// The pointer refers to a static list that lives until the program ends, so the caller neither
// frees it nor needs to copy it. Null means the topic has no method list, which is also the answer
// for a name that is no topic at all.
const CliMethodList* TopicMethods(const std::string& topic) {
    // Built on first use, from the topics' tables (never while the program's constants are still being made).
    static const CliMethodList kEquationList{RootsMethodList().names, RootsMethodList().aliases,
                                             RootsMethodList().older, RootsParameter};
    static const CliMethodList kLinearList{LinearSystemsMethodList().names, LinearSystemsMethodList().aliases,
                                           LinearSystemsMethodList().older, LinearSystemsParameter};
    static const CliMethodList kInterpolList{InterpolationMethodList().names, InterpolationMethodList().aliases,
                                             InterpolationMethodList().older,
                                             ParametersOf(InterpolationMethods(), InterpolationParameter)};
    // Built even when there is only one differentiation method; the map below decides whether it
    // is handed out.
    static const CliMethodList kDifferentiateList{DifferentiationMethodList().names, DifferentiationMethodList().aliases,
                                                  DifferentiationMethodList().older,
                                                  ParametersOf(DifferentiationMethods(), DifferentiationParameter)};
    static const CliMethodList kIntegralList{QuadratureMethodList().names, QuadratureMethodList().aliases,
                                            QuadratureMethodList().older, QuadratureParameter};
    static const CliMethodList kOdeList{OdeMethodList().names, OdeMethodList().aliases, OdeMethodList().older,
                                        OdeParameter};
    // `lp` and `eval` are absent, so the search misses them and gives nullptr. `differentiate` is
    // present but may itself map to nullptr, and the caller cannot tell the two cases apart. A
    // second differentiation method would make its list appear here without further change.
    static const std::map<std::string, const CliMethodList*> lists = {
        {"equation", &kEquationList}, {"linear", &kLinearList}, {"interpolate", &kInterpolList},
        {"integral", &kIntegralList}, {"ode", &kOdeList},
        {"differentiate", DifferentiationMethods().size() > 1 ? &kDifferentiateList : nullptr}};
    // A topic of one method has no list: -m is not read and its help names no methods.
    const auto found = lists.find(topic);
    return found == lists.end() ? nullptr : found->second;
}

// An unknown topic gives nullopt, so the caller can tell it from a real one and word the refusal
// itself. Nothing is printed here: the whole text is returned as one string.
std::optional<std::string> TopicHelp(const std::string& topic) {
    const auto found = Topics().find(topic);
    if (found == Topics().end()) return std::nullopt;
    const TopicText& text = found->second;
    std::ostringstream help;
    help << "Usage: tervalan-cli " << topic << " [OPTIONS]\n" << text.summary << "\n";
    if (!text.page.empty()) help << "The page \"" << text.page << "\": it prints the lines the page writes.\n";
    help << "\nOptions:\n";
    std::size_t width = 0;
    // The widest option sets the column for all the meanings, so it has to be known before the
    // first line is written.
    for (const auto& [option, meaning] : text.options) width = std::max(width, Columns(option));
    for (const auto& [option, meaning] : text.options) {
        // Long meanings go on under themselves, within a terminal's usual 100 columns.
        std::string line = "  " + Padded(option, width) + " ";
        // Where the meanings start, less the space put before each word. For `eval` the widest
        // option, "-f, --formula TEXT", has 18 columns, so indent is 2 + 18 + 1 = 21 and the first
        // word stands after 22. A continuation line begins with 21 blanks and gets the same space,
        // so its words line up.
        const std::size_t indent = Columns(line);
        std::istringstream words(meaning);
        for (std::string word; words >> word;) {
            // The 1 is the space before the word, so a line may fill exactly 100 columns. The
            // second condition holds only once the line has a word of its meaning; without it, a
            // word too long for the column would first send out a line with no meaning on it.
            if (Columns(line) + 1 + Columns(word) > kHelpColumns && Columns(line) > indent) {
                help << line << "\n";
                line = std::string(indent, ' ');
            }
            line += " " + word;
        }
        help << line << "\n";
    }
    // Skipped for a topic without a list, whose help goes straight from the options to the
    // example.
    if (const CliMethodList* list = TopicMethods(topic)) {
        help << "\nMethods (-m takes the position, the list text or the alias):\n";
        // A method added to a page's list before its alias shows none here (and -m finds it by the others).
        const auto alias = [&](std::size_t i) { return i < list->aliases.size() ? list->aliases[i] : std::string(); };
        std::size_t aliasWidth = 0, itemWidth = 0;
        // Both widths are taken over the whole list before any row is written, so that the rows
        // agree. A missing alias counts as zero columns.
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            aliasWidth = std::max(aliasWidth, Columns(alias(i)));
            itemWidth = std::max(itemWidth, Columns(list->items[i]));
        }
        // Positions right-aligned, so that a list of ten or more keeps its columns.
        const std::size_t positionWidth = std::to_string(list->items.size() - 1).size();
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            // The row number doubles as the method number in the parameter table, so the names and
            // the table must keep the same order.
            const std::string parameters = ParameterColumn(list->parameters, static_cast<int>(i));
            const std::string position = std::to_string(i);
            // The last position is the widest, so the subtraction cannot go below zero: with 11
            // methods the width is 2 and positions 0 to 9 get one extra blank. The name is padded
            // only when parameters follow it, which keeps trailing blanks off the other rows.
            help << "  " << std::string(positionWidth - position.size(), ' ') << position << "  " << Padded(alias(i), aliasWidth) << "  "
                 << (parameters.empty() ? list->items[i] : Padded(list->items[i], itemWidth) + "  " + parameters) << "\n";
        }
    }
    // Only the first line of the example is indented here; an example of several lines, such as
    // that of `lp`, carries the indent of its further lines in its own text.
    help << "\nExample:\n  " << text.example << "\n";
    help << "\nAll topics and options: tervalan-cli --help; the manual: man tervalan-cli\n";
    return help.str();
}
