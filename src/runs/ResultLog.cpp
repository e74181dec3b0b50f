/*
 * Passes lines to a list borrowed through one raw pointer per thread, null until bound.
 */
#include "runs/ResultLog.h"

namespace {
thread_local constinit LineList* boundLines = nullptr;
}

void SetResultLog(LineList& lines) {
    boundLines = &lines;
    lines.Clear();
}

void LogLine(const std::string& text) {
    if (boundLines) boundLines->Add(text);
}

void ReleaseResultLog(const LineList& lines) {
    // Releasing a list that another has since replaced leaves the newer binding alone.
    if (boundLines == &lines) boundLines = nullptr;
}

void LogAnswer(const std::string& text) {
    if (boundLines) boundLines->AddAnswer(text);
}

bool ResultLogBound() { return boundLines != nullptr; }

LineList* RebindResultLog(LineList* lines) {
    LineList* previous = boundLines;
    boundLines = lines;
    // Rebinding this value later restores the outer binding, so scopes nest.
    return previous;
}
