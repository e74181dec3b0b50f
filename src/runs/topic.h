// What every method of every topic has, whatever the shape of its function: its list text, its command-line
// name, its parameters with their defaults and limits, the word its work is counted in, its order. A topic
// keeps its methods as one table of rows, each row this entry with the method's function, checks and
// picture; the page's list, its "Параметри", the command line's -m and help, the run and the comparison all
// read that one table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runs/MethodParameters.h"

struct MethodEntry {
    std::string name;   // the page's list item, also in the output line "Метод …"
    std::string alias;  // the command line's English name for -m
    std::string older;  // the list text as earlier versions spelt it, which -m still takes ("" where unchanged)
    std::optional<MethodParameter> eps = std::nullopt, step = std::nullopt, maxIterations = std::nullopt;
    std::string work;   // the closing line's word: "Ітерацій"
    double order = 0;   // the order of convergence or of accuracy; 0 where it has none
    std::optional<MethodParameter> relaxation = std::nullopt, pivoting = std::nullopt;

    std::optional<MethodParameter> Parameter(ParameterKind kind) const {
        switch (kind) {
        case ParameterKind::Eps: return eps;
        case ParameterKind::Step: return step;
        case ParameterKind::MaxIterations: return maxIterations;
        case ParameterKind::Relaxation: return relaxation;
        case ParameterKind::Pivoting: return pivoting;
        }
        return std::nullopt;
    }
};

// A topic's method list as the page and the command line read it, in the rows' order.
struct MethodList {
    std::vector<std::string> names, aliases, older;
};

template <typename Row>
MethodList ListOf(std::span<const Row> rows) {
    MethodList list;
    for (const Row& row : rows) {
        list.names.push_back(row.entry.name);
        list.aliases.push_back(row.entry.alias);
        list.older.push_back(row.entry.older);
    }
    return list;
}

// What row `method` reads for `kind`, or nothing (also for a position outside the rows).
template <typename Row>
std::optional<MethodParameter> ParameterOf(std::span<const Row> rows, ParameterKind kind, int method) {
    if (method < 0 || static_cast<std::size_t>(method) >= rows.size()) return std::nullopt;
    return rows[static_cast<std::size_t>(method)].entry.Parameter(kind);
}
