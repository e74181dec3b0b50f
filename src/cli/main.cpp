// tervalan-cli: runs a topic page's computation without a window and prints the page's lines.
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage: tervalan-cli TOPIC [OPTIONS]\n"
    "Runs the computation of a page of Тервалан and prints the lines the page writes.\n"
    "\n"
    "Topics: equation, linear, interpolate, integral, differentiate, ode, eval\n"
    "\n"
    "Options:\n"
    "  -f, --formula TEXT         the formula field (default x*x)\n"
    "  -m, --method M             the method: list position, list text or English alias (default 0)\n"
    "  -a TEXT, -b TEXT           the fields A and B, whole numbers (default 0 and 10)\n"
    "  --row \"C1 C2 ...\"          one equation of a linear system (repeat per equation)\n"
    "  --x \"...\", --y \"...\"       the x row and the y row of the point grid\n"
    "  --at \"...\"                 the query values\n"
    "  --decimal-separator C      the decimal separator of cells and written numbers\n"
    "  --bits                     with eval: print each value as its 64-bit pattern\n"
    "  --help, --version\n";

class StdoutLines : public LineList {
public:
    void Clear() override {}
    void Add(const std::string& line) override { std::cout << line << '\n'; }
};

int UsageError(const std::string& message) {
    std::cout.flush();
    std::cerr << "tervalan-cli: " << message << "\n" << "Try 'tervalan-cli --help'.\n";
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tervalan-cli " << TERVALAN_VERSION << "\n";
            return 0;
        }
    }
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    if (args.empty()) return UsageError("no topic given");

    StdoutLines out;
    SetResultLog(out);
    try {
        return UsageError("unknown topic '" + args[0] + "'");
    } catch (const Error& error) {
        std::cout.flush();
        std::cerr << error.what() << "\n";
        return kExitFailure;
    }
}
