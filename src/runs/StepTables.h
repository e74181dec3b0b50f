// The step tables of a run: what a method reported through the trace, kept for the window's "Кроки" tab
// and the command line's --steps and --steps-csv. A table keeps at most kKeptRows rows, its first and its
// last ones, and records where rows were left out and how many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "methods/Trace.h"

using StepCell = trace::Cell;

struct StepRow {
    std::vector<StepCell> cells;  // may be shorter than the headings: the cells after it are empty
    std::int64_t leftOutBefore = 0;  // rows left out between the row kept before this one and this one
};

struct StepTable {
    std::string title;
    std::vector<std::string> headings;
    std::vector<StepRow> rows;
    std::int64_t leftOutAtEnd = 0;  // rows left out after the last kept row

    // Rows were left out somewhere (by the method, or by the limit of kept rows).
    bool Shortened() const;
    // Every row the method reported or left out: kept ones and left-out ones.
    std::int64_t AllRows() const;
};

// A table keeps its first kKeptFirstRows and its last kKeptLastRows rows.
inline constexpr std::size_t kKeptFirstRows = 1500;
inline constexpr std::size_t kKeptLastRows = 1500;
inline constexpr std::size_t kKeptRows = kKeptFirstRows + kKeptLastRows;

// Collects the tables of the methods run on the thread it is bound to (trace::ListenerScope).
class StepTables : public trace::Listener {
public:
    void BeginTable(const std::string& title, const std::vector<std::string>& headings) override;
    void Row(std::span<const StepCell> cells) override;
    void Skip(std::int64_t count) override;

    // The tables so far, the last one complete with the rows reported until now.
    const std::vector<StepTable>& Tables();
    void Clear();

private:
    void CloseTable();
    StepTable& Current();

    std::vector<StepTable> tables_;
    bool open_ = false;
    // The last rows of the open table once its first ones are kept: a ring of kKeptLastRows rows whose
    // oldest one is at ringStart_.
    std::vector<StepRow> ring_;
    std::size_t ringStart_ = 0;
    std::int64_t pendingLeftOut_ = 0;  // left out since the last row kept
};

// A cell as the command line and the copied text write it: numbers in the general format with the
// program's decimal separator, texts as they are, empty cells empty.
std::string StepCellText(const StepCell& cell);

// The line written where rows were left out.
std::string LeftOutLine(std::int64_t count);

// The tables as text: per table its title line, its headings and its rows, cells separated by tabs, a
// left-out line where rows were left out; an empty line before every table.
std::string StepTablesText(const std::vector<StepTable>& tables);

// The tables as CSV for a spreadsheet: fields separated by ';' when the decimal separator is a comma (the
// text then begins with the UTF-8 byte order mark), else by ','; a title line per table, then its headings
// and rows, every line of a table padded with empty fields to the same count; an empty line between
// tables; fields quoted where they hold the separator, a quote or a line break.
std::string StepTablesCsv(const std::vector<StepTable>& tables);
