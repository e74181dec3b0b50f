// The command line's options and its topics. Each topic's file registers a command that reads the
// options, calls the topic's run (the same one the window's page calls) and returns the exit status.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runs/MethodParameters.h"

struct CliOptions {
    std::string topic;
    std::string formula = "x*x";
    std::string method = "0";
    std::string a = "0";
    std::string b = "10";
    std::string y0 = "0";                  // ode --y0: y(A)
    std::string exactSolution;             // ode --exact-solution: y(x) to set the march against
    std::optional<std::string> multiplicity;  // equation --multiplicity: the multiple root's m
    std::optional<std::string> phi;           // equation --phi: simple iteration's own φ(x)
    std::vector<std::string> rows;         // --row, one equation each, in order
    std::optional<std::string> objective;  // lp --objective
    std::string extremum;                  // lp: "max" (--max), "min" (--min), or "" for neither
    std::optional<std::string> x, y, at;   // --x, --y, --at as typed
    std::optional<std::string> dataError;  // interpolate, differentiate --data-error: the y values' error bound
    ParameterTexts parameters;             // --eps, --step, --max-iter as typed
    bool bits = false;
    bool check = false;                    // eval --check
    bool checks = false;                   // --checks: the method's conditions after the page's lines
    bool steps = false;                    // --steps: the method's step tables after the page's lines
    std::optional<std::string> stepsCsv;   // --steps-csv FILE: the same tables written as CSV
    bool compare = false;                  // --compare: every method of the topic instead of the one run
    std::optional<std::string> exact;      // --exact: the exact value the compare measures against
};

// A usage error: unknown option, missing value, a method that is not in the list (exit status 2).
class CliUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using CliCommandFunction = int (*)(const CliOptions&);

// Called from a static initialiser in each topic's file; the table is built on first use.
bool RegisterCliCommand(const char* topic, CliCommandFunction run);
CliCommandFunction FindCliCommand(const std::string& topic);

// The method list position chosen by `-m`: a 0-based position, the item's text as the list shows it,
// the English alias, or the item's text as earlier versions spelt it (`legacy`, in list order, "" where
// the text never changed). Raises CliUsageError when it names no item.
int ResolveMethod(const std::string& method, const std::vector<std::string>& items,
                  const std::vector<std::string>& aliases, const std::vector<std::string>& legacy = {});

// --eps, --step and --max-iter for method `method` of a topic whose parameters `table` gives (nullptr: a
// topic without any). An option the method does not use raises CliUsageError, as its page has no such field.
ParameterTexts ParameterOptions(const CliOptions& options, ParameterTable table, int method);

// equation's --multiplicity and --phi, each refused (CliUsageError) unless method `method` reads it.
void CheckOwnFieldOptions(const CliOptions& options, int method);

// Blank-separated cells of --row, --x, --y, --at.
std::vector<std::string> SplitCells(const std::string& text);

// Prints the lines through the result log as the run writes them; on an Error, its text goes to
// standard error and the status is 1. Every command runs its topic through this.
template <typename Run>
int RunWithStatus(Run&& run);

int ReportFailure(const std::exception& error);

// The formula check of a formula page's -f: its warnings go to standard error and the run goes on; its
// first error is raised (standard error, exit 1, nothing on standard output). `hasY`: the ODE page.
void CheckFormulaText(const std::string& formula, bool hasY);
// eval --check: every finding on standard error.
void PrintFormulaFindings(const std::string& formula, bool hasY);

template <typename Run>
int RunWithStatus(Run&& run) {
    try {
        run();
        return 0;
    } catch (const std::exception& error) {
        return ReportFailure(error);
    }
}
