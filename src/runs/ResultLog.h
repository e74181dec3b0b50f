// The result log: the one binding through which a topic run writes its output lines. It is bound to
// the line list of the page shown (its output box) or to the command line's standard output.
#pragma once

#include <string>

// A list of text lines that the log can be bound to.
class LineList {
public:
    virtual ~LineList() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
};

// Binds the log to `lines` and removes every line from it.
void SetResultLog(LineList& lines);
// Appends `text` as one line to the bound list; does nothing while the log is unbound.
void LogLine(const std::string& text);
// Unbinds the log if it is bound to `lines` (called when the list's owner goes away).
void ReleaseResultLog(const LineList& lines);
bool ResultLogBound();
