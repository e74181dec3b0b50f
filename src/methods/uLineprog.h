// Linear programming: the simplex method in exact rational arithmetic (GMP), step by step. Slack,
// surplus and artificial variables, two phases when artificial ones are needed, the largest-estimate rule
// with Bland's rule after a step that left the objective unchanged (so a degenerate problem cannot
// cycle), and the outcomes optimal, several optima, unbounded and infeasible. Every tableau is kept so
// that a run can show the method's whole path.
#pragma once

#include <gmpxx.h>

#include "platform/Extended.h"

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
    int phase = 2;                        // 1: minimising W, the sum of the artificial variables; 2: the objective
    std::vector<int> basis;               // the basic column of each row
    std::vector<std::vector<Rational>> a; // [row][column], every column (artificial ones too)
    std::vector<Rational> b;
    std::vector<Rational> estimates;      // Δj = Σ c_basis·a_ij − c_j of every column
    Rational value;                       // W or Z at this tableau's plan
    std::vector<int> removedRows;         // constraint numbers of rows found redundant just before this tableau
    // The step from this tableau, if one was taken or tried.
    std::optional<int> entering;          // column
    std::optional<int> pivotRow;          // none with an entering column: no positive entry (unbounded)
    LpChoice choice = LpChoice::LargestEstimate;
};

enum class LpOutcome { Optimal, SeveralOptima, Unbounded, Infeasible };

struct LpSolution {
    LpOutcome outcome = LpOutcome::Optimal;
    std::vector<LpColumn> columns;
    std::vector<LpConstraint> canonical;  // the rows as the tableaux hold them (negative b flipped)
    std::vector<int> flippedRows;         // numbers of the rows multiplied by −1
    bool twoPhases = false;
    std::vector<LpTableau> tableaux;      // in order; with several optima the last one is the second vertex
    std::size_t optimalTableau = 0;       // the first optimal tableau (Optimal, SeveralOptima)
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
    bool blandAfterStall = true;  // off: the largest-estimate rule throughout, which can cycle
    long maxPivots = 0;           // 0: no bound; otherwise more pivots raise NoConvergence
};

// Solves the problem; stoppable between pivots (run_control). Raises NoConvergence only past maxPivots.
LpSolution SolveSimplex(const LpProblem& problem, const SimplexOptions& options = {});

// The plan of the decision variables at a tableau's basis.
std::vector<Rational> TableauPlan(const LpSolution& solution, const LpTableau& tableau);

// The value of a rational as the nearest 80-bit real (ties to even).
Extended RationalToExtended(const Rational& value);
