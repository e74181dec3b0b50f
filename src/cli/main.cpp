// tervalan-cli: runs a topic page's computation without a window and prints the page's lines.
#include <QLocale>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/StepOutput.h"
#include "cli/TopicHelp.h"
#include "cli/CompareCommand.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/RunControl.h"
#include "runs/Checks.h"
#include "runs/ResultLog.h"

namespace {

// Turns a command line into one run of a topic's computation and an exit status. main hands the
// arguments to Run, which answers help and version requests first, then sets the decimal separator
// and the result log, parses the options and calls the topic's command or the comparison of
// methods. A usage mistake travels as CliUsageError to Run's handler and ends with status 2.
// FinishOutput has the last word on the status, because output that could not be written turns a
// success into a failure.
constexpr int kExitUsage = 2;

// Defaults and limits are spelled out here as plain text, so a change to an option in ParseOptions
// needs a matching edit. Run prints this text when TopicHelp has none for the first argument.
const char* const kUsage =
    "Usage: tervalan-cli TOPIC [OPTIONS]\n"
    "Runs the computation of a page of Тервалан and prints the lines the page writes.\n"
    "\n"
    "Topics: equation, linear, interpolate, integral, differentiate, ode, lp, eval\n"
    "\n"
    "Options:\n"
    "  -f, --formula TEXT         the formula field (default x*x)\n"
    "  -m, --method M             the method: list position, list text or English alias (default 0)\n"
    "  -a TEXT, -b TEXT           the fields A and B: numbers (either decimal separator) or constant\n"
    "                             formulas such as pi/2 (default 0 and 10)\n"
    "  --y0 TEXT                  with ode: the initial value y(A), read like a grid cell (default 0)\n"
    "  --exact-solution TEXT      with ode: the exact solution y(x), a formula in x; adds its value at B\n"
    "                             and the error of the method's y(B)\n"
    "  --multiplicity M           with equation -m newton-multiple: the root's multiplicity m, a whole\n"
    "                             number from 1 to 100 (default: estimated from the steps)\n"
    "  --phi TEXT                 with equation -m iteration: your own φ(x), iterated as x = φ(x) from A\n"
    "                             (default: φ(x) = x - f(x)/f'(A) from the midpoint of [A; B])\n"
    "  --eps X                    the tolerance: equation (default 0.0001), linear -m seidel|iteration|sor\n"
    "                             (0.001), integral -m simpson|double-recount (0.0002)\n"
    "  --step X                   the step: integral -m left|right|middle|trapezoid|monte-carlo (0.0002),\n"
    "                             ode (0.1); at most 100000000 steps on [A; B]\n"
    "  --max-iter N               the bound of passes: equation (1000000), linear -m seidel|iteration|sor\n"
    "                             (100000), integral -m simpson (24) or double-recount (25), lp\n"
    "                             (10000 pivots);\n"
    "                             with integral -m monte-carlo the number of points (50000)\n"
    "  --omega X                  with linear -m sor: the relaxation factor ω, in (0; 2) (default 1.25)\n"
    "  --pivoting 1|0             with linear -m lu: the largest pivot of each column (1, the default) or\n"
    "                             the diagonal order (0)\n"
    "  --row \"C1 C2 ...\"          one equation of a linear system (repeat per equation)\n"
    "  --max, --min               with lp: maximise (default) or minimise the objective\n"
    "  --objective \"C1 C2 ...\"    with lp: the objective's coefficients\n"
    "  --row \"a1 a2 ... <= b\"     with lp: one constraint, sign <=, >= or = (also ≤, ≥); repeat per row.\n"
    "                             lp without --objective and --row solves its help page's example\n"
    "  --x \"...\", --y \"...\"       the x row and the y row of the point grid\n"
    "  --at \"...\"                 the query values\n"
    "  --data-error X             with interpolate, differentiate: the bound on the error of the y values\n"
    "                             that the checks' digits rest on (default: half a unit of the last digit\n"
    "                             of the most precise y; whole numbers exact)\n"
    "  --decimal-separator C      the decimal separator of cells and written numbers: ',' or '.'\n"
    "  --bits                     with eval: print each value as its 64-bit pattern\n"
    "  --check                    with eval: also print the formula check's findings on standard error\n"
    "  --checks                   after the page's lines, the method's conditions: met (✓), not met (✗)\n"
    "                             or unknown (?), with their numbers, and the digits of the answer to trust\n"
    "  --steps                    after the page's lines, the method's steps as tables (tab-separated)\n"
    "  --steps-csv FILE           the same tables written to FILE as CSV (';' and decimal commas where the\n"
    "                             decimal separator is ',', else ',' and points)\n"
    "  --compare                  every method of the topic on the same input, as a table (tab-separated)\n"
    "  --exact TEXT               with --compare: the exact answer, a number or a constant formula\n"
    "  --help, --version          TOPIC --help: the topic's own options and its methods\n";

// Passes the result log's lines on to std::cout as they are added and keeps none of them.
class StdoutLines : public LineList {
public:
    // Printed lines cannot be taken back, so clearing does nothing and new lines simply follow the
    // earlier ones.
    void Clear() override {}
    // Ends the line without flushing, which keeps long outputs cheap; FinishOutput does the final
    // flush.
    void Add(const std::string& line) override { std::cout << line << '\n'; }
};

// Takes the first argument as the topic and reads the rest from left to right. Values are stored
// as text, with only a few checked here. A repeated value option keeps its last value, so "-a 1 -a
// 2" leaves "2", while each --row adds another row.
CliOptions ParseOptions(const std::vector<std::string>& args) {
    CliOptions options;
    if (args.empty()) throw CliUsageError("не вказано тему");
    options.topic = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--bits") {
            options.bits = true;
            continue;
        }
        if (option == "--check") {
            options.check = true;
            continue;
        }
        if (option == "--max" || option == "--min") {
            // Dropping the two dashes leaves "max" or "min".
            const std::string extremum = option.substr(2);
            // An empty extremum means neither option has been given yet. Repeating the same one is
            // accepted; only the opposite one is refused.
            if (!options.extremum.empty() && options.extremum != extremum) throw CliUsageError("--max і --min не можна вказати разом");
            options.extremum = extremum;
            continue;
        }
        if (option == "--steps") {
            options.steps = true;
            continue;
        }
        // The conditional below yields a reference to one of the two flags, so the assignment sets
        // just that flag.
        if (option == "--checks" || option == "--compare") {
            (option == "--checks" ? options.checks : options.compare) = true;
            continue;
        }
        // Built once, on first use. A new option with a value must be listed here as well as in
        // the chain below, otherwise it is refused as unknown before its branch is reached.
        static const std::set<std::string> withValue = {
            "-f", "--formula", "-m", "--method", "-a", "-b", "--y0", "--exact-solution", "--multiplicity", "--phi",
            "--eps", "--step", "--max-iter", "--omega", "--pivoting", "--row", "--steps-csv", "--objective", "--x", "--y", "--at", "--data-error", "--exact",
            "--decimal-separator"};
        if (!withValue.contains(option)) throw CliUsageError("невідомий параметр «" + option + "»");
        // Guards the read of the next element: a value option standing last has nothing after it.
        if (i + 1 >= args.size()) throw CliUsageError("після " + option + " потрібне значення");
        // The increment steps over the value so the loop does not read it as an option. The value
        // may begin with a dash: "-a -5" stores "-5".
        const std::string& value = args[++i];
        if (option == "-f" || option == "--formula") options.formula = value;
        else if (option == "-m" || option == "--method") options.method = value;
        else if (option == "-a") options.a = value;
        else if (option == "-b") options.b = value;
        else if (option == "--y0") options.y0 = value;
        else if (option == "--exact-solution") {
            // The topic is already known here, being the first argument, so this check does not
            // depend on the order of the options.
            if (options.topic != "ode") throw CliUsageError("--exact-solution вказують лише з темою ode");
            options.exactSolution = value;
        }
        else if (option == "--multiplicity" || option == "--phi") {
            if (options.topic != "equation") throw CliUsageError(option + " вказують лише з темою equation");
            // Also true for an empty text, where the search finds nothing either. --multiplicity
            // gets no such test here.
            if (option == "--phi" && value.find_first_not_of(" \t") == std::string::npos)
                throw CliUsageError("після --phi потрібна формула φ(x), а не порожній текст");
            (option == "--phi" ? options.phi : options.multiplicity) = value;
        }
        else if (option == "--eps") options.parameters.eps = value;
        else if (option == "--step") options.parameters.step = value;
        else if (option == "--max-iter") options.parameters.maxIterations = value;
        else if (option == "--omega") options.parameters.relaxation = value;
        else if (option == "--pivoting") options.parameters.pivoting = value;
        else if (option == "--row") options.rows.push_back(value);
        else if (option == "--steps-csv") options.stepsCsv = value;
        else if (option == "--objective") options.objective = value;
        else if (option == "--x") options.x = value;
        else if (option == "--y") options.y = value;
        else if (option == "--at") options.at = value;
        else if (option == "--data-error") {
            if (options.topic != "interpolate" && options.topic != "differentiate")
                throw CliUsageError("--data-error вказують лише з темами interpolate і differentiate");
            options.dataError = value;
        }
        else if (option == "--exact") options.exact = value;
        else if (option == "--decimal-separator") {
            // Numbers are written with it, so only the two separators anyone reads are accepted.
            if (value != "," && value != ".") throw CliUsageError("--decimal-separator приймає лише ',' або '.'");
            // Takes effect at once instead of being kept in the options, replacing the system's
            // separator that Run has set.
            SetDecimalSeparator(value);
        }
        else throw CliUsageError("невідомий параметр «" + option + "»");
    }
    return options;
}

// Everything written to standard output is out by now, or the status says it is not: a full disk or a
// closed descriptor fails the run (status 1) with the message on standard error.
int FinishOutput(int status) {
    // Buffered text may fail to reach its target only when it is flushed, so the stream's state is
    // tested after this.
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "Не вдалося записати результат у стандартний вивід: можливо, диск заповнено або вивід закрито"
              << std::endl;
    // An earlier failure keeps its own status: 0 becomes 1, while 2 or 130 stays.
    return status == 0 ? 1 : status;
}

// Returns the status instead of ending the process, so main can still check that the output was
// written.
int Run(const std::vector<std::string>& args) {
    // Scanned before any parsing, so help and version work even beside options that ParseOptions
    // would refuse. The first such argument from the left decides.
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            // After a topic, that topic's own options and methods.
            const std::optional<std::string> topicHelp = TopicHelp(args.front());
            // The first argument exists here because the loop is holding one. For "ode --help" it
            // is "ode"; for a lone "--help" it is "--help" itself.
            std::cout << (topicHelp ? *topicHelp : kUsage);
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tervalan-cli " << TERVALAN_VERSION << "\n";
            return 0;
        }
    }
    // Must come before ParseOptions, where --decimal-separator overrides this default; set later,
    // it would undo the user's choice.
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    // Ctrl+C asks the computation to stop at its next check; it then ends with status 130. A second
    // Ctrl+C ends the process at once.
    std::signal(SIGINT, [](int) {
        run_control::RequestStop();
        // Restoring the default action is what lets the second Ctrl+C work even when the
        // computation never reaches a check.
        std::signal(SIGINT, SIG_DFL);
    });
    // Declared outside the try block so that it outlives the commands that write to it through the
    // result log.
    StdoutLines out;
    SetResultLog(out);
    try {
        // Parsing comes before the topic lookup, so with both an unknown topic and an unknown
        // option the option is reported.
        const CliOptions options = ParseOptions(args);
        const CliCommandFunction command = FindCliCommand(options.topic);
        if (!command) throw CliUsageError("невідома тема «" + options.topic + "»");
        // Checked only after parsing, since --compare may stand after --exact on the command line.
        if (options.exact && !options.compare) throw CliUsageError("--exact вказують лише разом із --compare");
        if (options.compare) {
            // The comparison is one table of every method: no one run's steps or conditions to show.
            for (const auto& [given, name] : {std::pair{options.steps, "--steps"},
                                              std::pair{options.stepsCsv.has_value(), "--steps-csv"},
                                              std::pair{options.checks, "--checks"}})
                if (given) throw CliUsageError(std::string("--compare не поєднується з ") + name);
            // Leaves before the check list and the step output are set up, as neither applies to a
            // comparison.
            return RunCompareCommand(options);
        }
        // Declared before the scope that points to it, so the list is destroyed after the scope.
        CheckList checks;
        // Without --checks the scope gets a null pointer, the list stays empty and the loop below
        // prints nothing.
        const ChecksScope collecting(options.checks ? &checks : nullptr);
        // The command is wrapped in a callable so that RunWithSteps decides when it runs; its
        // result becomes the exit status.
        const int status = RunWithSteps(options, [&] { return command(options); });
        // Runs after the command has returned, which places the conditions below the page's lines.
        for (const Check& check : checks) std::cout << CheckLine(check) << '\n';
        return status;
    } catch (const CliUsageError& error) {
        // Standard output is buffered, so flushing it first keeps lines already printed ahead of
        // the message when both streams share a terminal.
        std::cout.flush();
        std::cerr << "tervalan-cli: " << error.what() << "\n" << "Довідка: tervalan-cli --help\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        // Anything a command did not report itself (memory exhausted while reading the options).
        return ReportFailure(error);
    }
}

}  // namespace

// Skips the program's name. With no arguments the vector is empty, ParseOptions throws for the
// missing topic and the process ends with status 2.
int main(int argc, char** argv) {
    return FinishOutput(Run(std::vector<std::string>(argv + 1, argv + argc)));
}
