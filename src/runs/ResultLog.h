// The result log: the binding through which a topic run writes its output lines, to the line list of its
// page's output box or to the command line's standard output. Each thread has its own binding, so a page
// computing in the background writes into its own box, never into the box of the page shown.
#pragma once

#include <string>

// A list of text lines that the log can be bound to.
class LineList {
public:
    virtual ~LineList() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
    // The line with the run's answer: a list that shows it beside the checks may mark it (the window adds
    // the digits to trust); any other list takes it as a line.
    virtual void AddAnswer(const std::string& line) { Add(line); }
};

// Binds the calling thread's log to `lines` and removes every line from it.
void SetResultLog(LineList& lines);
// Appends `text` as one line to the list the calling thread's log is bound to; nothing while it is unbound.
void LogLine(const std::string& text);
// The same for the line that holds the run's answer.
void LogAnswer(const std::string& text);
// Unbinds the calling thread's log if it is bound to `lines` (called when the list's owner goes away).
void ReleaseResultLog(const LineList& lines);
bool ResultLogBound();
// Binds the calling thread's log to `lines` (nullptr: unbinds it) and leaves the lines as they are;
// returns the binding it replaced.
LineList* RebindResultLog(LineList* lines);

// The calling thread's log bound to `lines` for the scope's lifetime (a page's worker thread).
class ResultLogScope {
public:
    explicit ResultLogScope(LineList* lines) : previous_(RebindResultLog(lines)) {}
    ~ResultLogScope() { RebindResultLog(previous_); }
    ResultLogScope(const ResultLogScope&) = delete;
    ResultLogScope& operator=(const ResultLogScope&) = delete;

private:
    LineList* previous_;
};
