#include "runs/StepTables.h"

#include "platform/NumberText.h"

#include <algorithm>

bool StepTable::Shortened() const {
    if (leftOutAtEnd > 0) return true;
    for (const StepRow& row : rows)
        if (row.leftOutBefore > 0) return true;
    return false;
}

std::int64_t StepTable::AllRows() const {
    std::int64_t count = leftOutAtEnd;
    for (const StepRow& row : rows) count += 1 + row.leftOutBefore;
    return count;
}

StepTable& StepTables::Current() {
    if (!open_) BeginTable({}, {});  // rows before any table: an untitled one
    return tables_.back();
}

void StepTables::BeginTable(const std::string& title, const std::vector<std::string>& headings) {
    CloseTable();
    tables_.push_back({title, headings, {}, 0});
    open_ = true;
}

void StepTables::Row(std::span<const StepCell> cells) {
    StepTable& table = Current();
    const std::int64_t leftOut = pendingLeftOut_;
    pendingLeftOut_ = 0;
    if (table.rows.size() < kKeptFirstRows) {
        table.rows.push_back({{cells.begin(), cells.end()}, leftOut});
        return;
    }
    if (ring_.size() < kKeptLastRows) {
        ring_.push_back({{cells.begin(), cells.end()}, leftOut});
        return;
    }
    // The oldest of the last rows makes room: it and the rows left out before it now lie before the next one.
    StepRow& oldest = ring_[ringStart_];
    ring_[(ringStart_ + 1) % ring_.size()].leftOutBefore += oldest.leftOutBefore + 1;
    oldest.cells.assign(cells.begin(), cells.end());  // reuses the row's storage
    oldest.leftOutBefore = leftOut;
    ringStart_ = (ringStart_ + 1) % ring_.size();
}

void StepTables::Skip(std::int64_t count) {
    Current();
    pendingLeftOut_ += count;
}

void StepTables::CloseTable() {
    if (!open_) return;
    StepTable& table = tables_.back();
    for (std::size_t i = 0; i < ring_.size(); ++i) table.rows.push_back(std::move(ring_[(ringStart_ + i) % ring_.size()]));
    table.leftOutAtEnd = pendingLeftOut_;
    ring_.clear();
    ringStart_ = 0;
    pendingLeftOut_ = 0;
    open_ = false;
}

const std::vector<StepTable>& StepTables::Tables() {
    CloseTable();
    return tables_;
}

void StepTables::Clear() {
    CloseTable();
    tables_.clear();
}

std::string StepCellText(const StepCell& cell) {
    switch (cell.kind()) {
    case StepCell::Kind::Number: return ValueText(cell.Number());
    case StepCell::Kind::Text: return cell.Text();
    case StepCell::Kind::Empty: break;
    }
    return {};
}

std::string LeftOutLine(std::int64_t count) { return "… пропущено рядків: " + std::to_string(count) + " …"; }

namespace {

// Writes every table through `field` (one cell's text as written) with `separator` between fields, a cell
// as `cellText` writes it. With
// `rectangular`, every line of a table (its title, headings, rows and left-out lines) has as many fields
// as its widest line, the missing ones empty, as a spreadsheet expects of a table.
template <typename Field, typename CellText>
std::string WriteTables(const std::vector<StepTable>& tables, char separator, bool rectangular, Field field,
                        CellText cellText) {
    std::string text;
    std::size_t width = 0;  // the fields of each line of the table being written
    const auto end = [&](std::size_t fields) {
        if (rectangular)
            for (; fields < width; ++fields) text += separator;
        text += '\n';
    };
    const auto line = [&](const auto& items, const auto& textOf) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) text += separator;
            text += field(textOf(items[i]));
        }
        end(std::max<std::size_t>(items.size(), 1));
    };
    const auto single = [&](const std::string& s) {
        text += field(s);
        end(1);
    };
    const auto same = [](const std::string& s) -> const std::string& { return s; };
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const StepTable& table = tables[t];
        width = std::max<std::size_t>(table.headings.size(), 1);
        for (const StepRow& row : table.rows) width = std::max(width, row.cells.size());
        text += '\n';
        single(table.title);
        line(table.headings, same);
        for (const StepRow& row : table.rows) {
            if (row.leftOutBefore > 0) single(LeftOutLine(row.leftOutBefore));
            line(row.cells, cellText);
        }
        if (table.leftOutAtEnd > 0) single(LeftOutLine(table.leftOutAtEnd));
    }
    return text;
}

}  // namespace

std::string StepTablesText(const std::vector<StepTable>& tables) {
    return WriteTables(tables, '\t', false, [](const std::string& s) { return s; }, StepCellText);
}

std::string StepTablesCsv(const std::vector<StepTable>& tables) {
    const char separator = DecimalSeparator() == "," ? ';' : ',';
    std::string text = WriteTables(tables, separator, true, [separator](const std::string& s) {
        if (s.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) return s;
        std::string quoted = "\"";
        for (const char c : s) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + '"';
    }, [](const StepCell& cell) {
        // A file is read back by a spreadsheet: its numbers keep the plain form whatever the window's style.
        return cell.kind() == StepCell::Kind::Number ? FloatToStr(cell.Number()) : StepCellText(cell);
    });
    // The text version starts every table with an empty line; a file starts with its first title.
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    // Spreadsheets of a locale with the decimal comma read a file without the byte order mark in their
    // own 8-bit code page; with it, as UTF-8.
    if (separator == ';') text.insert(0, "\xEF\xBB\xBF");
    return text;
}
