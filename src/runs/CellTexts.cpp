/*
 * Keeps grid cell texts in rows of uneven length and turns a text into a real, or into an error
 * that names the place. The four public readers share one template and differ only in the target
 * type and in whether an empty text counts as 0.
 */
#include "runs/CellTexts.h"

#include "platform/Errors.h"
#include "platform/NumberText.h"

const std::string& CellText(const CellRows& rows, int row, int column) {
    // Static, so the reference returned for a cell outside the rows stays valid after the call.
    static const std::string empty;
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows.size()) return empty;
    const auto& texts = rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)] : empty;
}

void PutCellText(CellRows& rows, int row, int column, const std::string& text) {
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    // Grows only the list and the row written to: (2, 3) put into empty rows leaves rows 0 and 1
    // empty and row 2 with four texts.
    if (r >= rows.size()) rows.resize(r + 1);
    if (c >= rows[r].size()) rows[r].resize(c + 1);
    rows[r][c] = text;
}

namespace {
template <typename Real>
Real ReadNumber(const std::string& text, const std::string& where, bool emptyIsZero) {
    Real value = 0;
    if (emptyIsZero && text.empty()) return 0;
    switch (ReadTypedReal(text, value)) {
    case TypedReal::Number: return value;
    case TypedReal::OutOfRange: Raise(ErrorKind::NumberOutOfRange, where + ": «" + text + "»");
    case TypedReal::NotANumber: break;
    }
    Raise(ErrorKind::NotANumber, where + ": «" + text + "»");
}
}  // namespace

double ReadCellNumber(const std::string& text, const std::string& where) { return ReadNumber<double>(text, where, true); }
Extended ReadCellExtended(const std::string& text, const std::string& where) {
    return ReadNumber<Extended>(text, where, true);
}
Extended ReadRequiredExtended(const std::string& text, const std::string& where) {
    return ReadNumber<Extended>(text, where, false);
}
double ReadRequiredNumber(const std::string& text, const std::string& where) {
    return ReadNumber<double>(text, where, false);
}
