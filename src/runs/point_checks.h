// What the checks of the two table topics, interpolation and the table derivative, share: the table and the
// query values read quietly, the equal spacing, the query values inside the table, the degree; after the
// run, the digits to trust from the data error and the change that leaving a node out makes. Each adds to
// the calling thread's check list (see Checks.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "methods/point_table.h"
#include "platform/Errors.h"
#include "platform/Extended.h"
#include "runs/LabelledGrid.h"

// What the checks before a run hand to those after it.
struct PointCheckState {
    bool active = false;
    std::vector<Extended> queries;  // those that could be read
};

namespace point_checks {

std::string Text(Extended value);

struct Table {
    NodeTable rows;  // the point table as the methods take it
    int n = 0;
};

// The table, or false when a cell is no number (the run then refuses it with its own message).
bool ReadTable(const LabelledGrid& points, Table& table);
// The query values that can be read.
std::vector<Extended> ReadQueries(const LabelledGrid& queries);

// "Вузли рівновіддалені" with the reason `why`; `kind` is the refusal the method gives. Returns whether the
// nodes are equally spaced.
bool SpacingCheck(const Table& t, ErrorKind kind, const std::string& why);
void InsideCheck(const Table& t, const std::vector<Extended>& queries);
// The degree, not met for more than a few equally spaced nodes (Runge's phenomenon).
void DegreeCheck(int n, bool equal);

// The data error the digits rest on: the student's, or the table's own rounding; with its source.
struct DataError {
    double value = 0;
    std::string source;
};
DataError ChooseDataError(const LabelledGrid& points, int n, std::optional<double> given);

// The first nodes only: the derivative's table must stay equally spaced.
Table WithoutLast(const Table& t);

// The digits to trust of the first few answers: `truncation(k, sensitivity)` gives the change without a
// node at query k and sets how strongly the y values' errors reach the answer.
void DigitsChecks(const PointCheckState& state, const std::vector<Extended>& results,
                  const std::function<double(std::size_t k, double& sensitivity)>& truncation, const DataError& data);

}  // namespace point_checks
