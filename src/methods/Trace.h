// The steps of a method as it takes them, for whoever listens on the calling thread (a page's "Кроки" tab,
// the command line's --steps): tables of rows a teacher would write on the board, and the count of
// iterations, sweeps, passes or steps at the end. Each thread binds its own listener, so a page's worker
// and the command line never see each other's steps. With none bound a report costs one thread-local
// test: the methods compute a row only when Tracing() is true, and a report never changes a value, a
// stored rounding or a random draw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Extended.h"

namespace trace {

// One cell of a row: nothing, a number (kept as a number: the reader writes it in its own format) or a
// short text.
class Cell {
public:
    enum class Kind : std::uint8_t { Empty, Number, Text };

    Cell() = default;
    Cell(Extended number) : kind_(Kind::Number), number_(number) {}
    Cell(double number) : Cell(Extended(number)) {}
    Cell(std::int64_t number) : Cell(Extended(number)) {}
    Cell(int number) : Cell(Extended(number)) {}
    Cell(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    Cell(const char* text) : Cell(std::string(text)) {}

    Kind kind() const { return kind_; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsText() const { return kind_ == Kind::Text; }
    Extended Number() const { return number_; }
    const std::string& Text() const { return text_; }

    bool operator==(const Cell&) const = default;

private:
    Kind kind_ = Kind::Empty;
    Extended number_ = 0;
    std::string text_;
};

// Receives the steps of the methods run on the thread it is bound to.
class Listener {
public:
    virtual ~Listener() = default;
    // A table starts; the rows reported next belong to it.
    virtual void BeginTable(const std::string& title, const std::vector<std::string>& headings) = 0;
    virtual void Row(std::span<const Cell> cells) = 0;
    // `count` rows of the current table were left out here (the middle terms of a long sum).
    virtual void Skip(std::int64_t count) = 0;
};

namespace detail {
extern thread_local constinit Listener* listener;
extern thread_local constinit std::int64_t* work;
}  // namespace detail

// Someone listens on the calling thread: only then is a step's row worth computing.
inline bool Tracing() noexcept { return detail::listener != nullptr; }
// Who listens on the calling thread (nullptr: nobody), for a run to hand to its method.
inline Listener* BoundListener() noexcept { return detail::listener; }

inline void BeginTable(const std::string& title, const std::vector<std::string>& headings) {
    if (Listener* listener = detail::listener) listener->BeginTable(title, headings);
}
inline void Row(std::initializer_list<Cell> cells) {
    if (Listener* listener = detail::listener) listener->Row(std::span<const Cell>(cells.begin(), cells.size()));
}
inline void Row(std::span<const Cell> cells) {
    if (Listener* listener = detail::listener) listener->Row(cells);
}
inline void Skip(std::int64_t count) {
    if (Listener* listener = detail::listener; listener && count > 0) listener->Skip(count);
}

// The iterations, sweeps, passes or steps a method took, reported once as it returns its answer.
inline void ReportWork(std::int64_t count) noexcept {
    if (std::int64_t* work = detail::work) *work = count;
}

// Binds `listener` (nullptr: none) on the calling thread for the scope's lifetime.
class ListenerScope {
public:
    explicit ListenerScope(Listener* listener) noexcept : previous_(detail::listener) { detail::listener = listener; }
    ~ListenerScope() { detail::listener = previous_; }
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;

private:
    Listener* previous_;
};

// Keeps the work count of the method run on the calling thread in the scope's lifetime (a topic run's
// closing line), whether or not anyone listens to the rows.
class WorkScope {
public:
    WorkScope() noexcept : previous_(detail::work) { detail::work = &count_; }
    ~WorkScope() { detail::work = previous_; }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
    // -1 until a method reported.
    std::int64_t Count() const noexcept { return count_; }

private:
    std::int64_t count_ = -1;
    std::int64_t* previous_;
};

// Runs `action` with no listener and its work count kept apart: the methods a check or a comparison runs
// on the side are no steps of the run being shown.
template <typename Action>
decltype(auto) Unheard(Action&& action) {
    const ListenerScope noListener(nullptr);
    const WorkScope sideWork;
    return action();
}

}  // namespace trace
