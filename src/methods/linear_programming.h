// Linear programming (was: uLineprog): the simplex method in exact rational arithmetic (GMP), step by step.
// Slack, surplus and artificial variables, two phases when artificial ones are needed, the largest-estimate
// rule with Bland's rule after a step that left the objective unchanged (so a degenerate problem cannot
// cycle), and the outcomes optimal, several optima, unbounded and infeasible. The first and the last tableaux
// are kept in full and the steps between them in a line each, the first and the last of those again, so that
// a run shows the method's path in bounded memory however many pivots it takes.
#pragma once

#include <gmpxx.h>

#include "methods/method_context.h"
#include "platform/Extended.h"

#include <cstddef>
#include <optional>
#include <vector>

using Rational = mpq_class;

enum class LpSign { LessEqual, GreaterEqual, Equal };

struct LpConstraint {
    std::vector<Rational> a;  // a1 … an; a shorter row has zeros for the rest
    LpSign sign = LpSign::LessEqual;
    Rational b;
    int number = 0;  // its row on the page: names its slack s_k, its artificial w_k and its dual y_k
};

struct LpProblem {
    bool maximize = true;
    std::vector<Rational> c;  // C1 … Cn; n is c.size()
    std::vector<LpConstraint> rows;
};

// Columns of a tableau in their fixed order (which Bland's rule also follows): x1 … xn, then the slack
// (≤) or surplus (≥) variable of each row in row order, then the artificial variable of each ≥ or = row.
enum class LpColumnKind { Decision, Slack, Surplus, Artificial };
struct LpColumn {
    LpColumnKind kind;
    int number;  // j of x_j; the row's number for s and w
};

// How the entering column of a step was chosen.
enum class LpChoice {
    LargestEstimate,     // the most negative estimate (most positive when minimising)
    Bland,               // the first improving column, as the step before left the objective unchanged
    DriveOut,            // an artificial variable left at zero after phase 1 taken out of the basis
    AlternativeOptimum,  // a zero estimate at the optimum: another optimal vertex
};

struct LpTableau {
    std::size_t number = 0;               // its place in the run: 0, 1, 2 …
    int phase = 2;                        // 1: minimising W, the sum of the artificial variables; 2: the objective
    std::vector<int> basis;               // the basic column of each row
    std::vector<std::vector<Rational>> a; // [row][column], every column (artificial ones too)
    std::vector<Rational> b;
    std::vector<Rational> estimates;      // Δj = Σ c_basis·a_ij − c_j of every column
    Rational value;                       // W or Z at this tableau's plan
    // The step from this tableau, if one was taken or tried.
    std::optional<int> entering;          // column
    std::optional<int> pivotRow;          // none with an entering column: no positive entry (unbounded)
    LpChoice choice = LpChoice::LargestEstimate;
};

// The step taken from a tableau that is not kept in full: enough for a line.
struct LpStepNote {
    std::size_t number = 0;         // the tableau's
    int phase = 2;
    Rational value;                 // W or Z at its plan
    std::optional<int> entering;    // column; none: the last tableau of phase 1, left without a step
    std::optional<int> leaving;     // column
    LpChoice choice = LpChoice::LargestEstimate;
    Rational pivot;
};

// The most tableaux kept in full (the first and the last ones) and the most steps noted between them.
inline constexpr std::size_t kKeptFirstTableaux = 5;
inline constexpr std::size_t kKeptLastTableaux = 5;
inline constexpr std::size_t kKeptFirstSteps = 100;
inline constexpr std::size_t kKeptLastSteps = 100;

// The default bound of pivots.
inline constexpr long kLpMaxPivots = 10000;

enum class LpOutcome { Optimal, SeveralOptima, Unbounded, Infeasible };

struct LpSolution {
    LpOutcome outcome = LpOutcome::Optimal;
    std::vector<LpColumn> columns;
    std::vector<LpConstraint> canonical;  // the rows as the tableaux hold them (negative b flipped)
    std::vector<int> flippedRows;         // numbers of the rows multiplied by −1
    bool twoPhases = false;
    // The tableaux kept in full, in order: the first kKeptFirstTableaux and the last kKeptLastTableaux of
    // the run; with several optima the last one is the second vertex.
    std::vector<LpTableau> tableaux;
    std::size_t tableauCount = 0;         // every tableau of the run, kept or not
    // The steps from the tableaux between the kept ones, in order: the first kKeptFirstSteps and the last
    // kKeptLastSteps of them. Where numbers jump, tableaux were left out.
    std::vector<LpStepNote> steps;
    std::size_t optimalTableau = 0;       // the number of the first optimal tableau (Optimal, SeveralOptima)
    std::vector<int> removedRows;         // constraint numbers of rows found redundant after phase 1
    std::vector<Rational> x;              // the optimal plan (decision variables)
    Rational value;                       // Z there
    std::vector<Rational> duals;          // ∂Z/∂b of each constraint, in row order
    // SeveralOptima: another optimal point, a vertex (secondIsVertex) or a point on an optimal ray.
    std::vector<Rational> secondX;
    bool secondIsVertex = false;
    // Unbounded, or SeveralOptima along a ray: Z improves (stays) along x + t·ray, t ≥ 0; the plan where
    // the ray starts is `x`.
    std::vector<Rational> ray;
};

struct SimplexOptions {
    bool blandAfterStall = true;   // off: the largest-estimate rule throughout, which can cycle
    long maxPivots = kLpMaxPivots; // more pivots raise PivotLimit
};

// Solves the problem; stoppable between pivots and within one (the context's run, which counts the pivots).
// Raises PivotLimit past maxPivots, and OutOfMemory when the exact numbers outgrow their budget (GmpMemory.h).
LpSolution SolveSimplex(const LpProblem& problem, const MethodContext& context, const SimplexOptions& options = {});

// The plan of the decision variables at a tableau's basis.
std::vector<Rational> TableauPlan(const LpSolution& solution, const LpTableau& tableau);

// The value of a rational as the nearest 80-bit real (ties to even).
Extended RationalToExtended(const Rational& value);
