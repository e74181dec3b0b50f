#include "runs/EvalRun.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <sstream>
#include <vector>

#include "formula/current_formula.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// A finite real; the caller has made sure the text holds no NUL.
double ReadReal(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(text.c_str(), &end, CLocale());
    if (end == text.c_str() || *end != '\0') Raise(ErrorKind::InvalidFloat, text);
    if (std::isnan(value)) Raise(ErrorKind::ValueNotFinite, text);
    // strtod gives infinity for a text that says so, and for one beyond the range with ERANGE.
    if (std::isinf(value)) Raise(errno == ERANGE ? ErrorKind::ValueTooLarge : ErrorKind::ValueNotFinite, text);
    return value;
}

std::string BitPattern(double value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return buffer;
}

}  // namespace

void CompileEvalFormula(const std::string& formula) {
    const int status = SetFormula(formula);
    if (status == 0) return;
    try {
        CheckFormulaCompiled();
    } catch (const Error& error) {
        LogLine("compile: " + std::to_string(status) + " " + error.what());
    }
}

std::optional<std::string> EvalLine(const std::string& line, bool bits) {
    try {
        // Before the fields: a NUL would end the text strtod sees and hide what follows it.
        if (line.find('\0') != std::string::npos) Raise(ErrorKind::LineHasNul);
        std::vector<std::string> fields;
        std::istringstream stream(line);
        for (std::string field; stream >> field;) fields.push_back(field);
        if (fields.empty()) return std::nullopt;
        if (fields.size() > 2) Raise(ErrorKind::InvalidFloat, line);
        const double x = ReadReal(fields[0]);
        const double y = fields.size() == 2 ? ReadReal(fields[1]) : 0;
        const double value = fields.size() == 2 ? FormulaValueXY(x, y) : FormulaValue(x);
        return bits ? BitPattern(value) : FloatToStr(value);
    } catch (const Error& error) {
        if (error.kind() == ErrorKind::Cancelled) throw;
        return std::string("error: ") + error.what();
    }
}
