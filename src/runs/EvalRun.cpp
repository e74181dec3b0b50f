#include "runs/EvalRun.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <sstream>
#include <vector>

#include "formula/Pohidna.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

double ReadReal(const std::string& text) {
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, CLocale());
    if (end == text.c_str() || *end != '\0') Raise(ErrorKind::InvalidFloat, text);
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
    if (const int status = SetFormula(formula); status != 0) LogLine("compile: " + std::to_string(status));
}

std::optional<std::string> EvalLine(const std::string& line, bool bits) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; stream >> field;) fields.push_back(field);
    if (fields.empty()) return std::nullopt;
    try {
        if (fields.size() > 2) Raise(ErrorKind::InvalidFloat, line);
        const double x = ReadReal(fields[0]);
        const double value = fields.size() == 2 ? FormulaValueXY(x, ReadReal(fields[1])) : FormulaValue(x);
        return bits ? BitPattern(value) : FloatToStr(value);
    } catch (const Error& error) {
        return std::string("error: ") + error.what();
    }
}
