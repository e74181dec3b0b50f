/*
 * Solves f(x) = 0 on [A; B] with methods taken from one table, either a single method with a full
 * report or all of them side by side. Both paths read the ends and parameters, gather the method's
 * own fields with ReadOwnInputs, pack them with ProblemOf and call the row's solve function. The
 * single run surrounds that call with checks, log lines and a picture, while the comparison keeps
 * each answer and its residual. A method is identified by its position in the table, so the order
 * of the rows gives input.method its meaning.
 */
#include "topics/roots.h"

#include <cmath>
#include <limits>
#include <vector>

#include "formula/FormulaCheck.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/ResultLog.h"
#include "runs/WorkLine.h"

namespace {

// The empty value after the tolerance is the step's place: no method here takes a step h, so the
// rows differ only in names and order of convergence.
MethodEntry Entry(std::string name, std::string alias, double order, std::string older = "") {
    return {std::move(name), std::move(alias), std::move(older), Tolerance(RootEps), std::nullopt,
            IterationBound(RootMaxIterations, kMaxRunSteps), kIterationsWord, order};
}

const std::vector<RootsMethod>& Rows() {
    // Built once on the first call and kept until the program ends, so the spans and references
    // handed out below stay valid. A row added here reaches the list, the run and the comparison
    // together. The secant method's order is the golden ratio, (1 + √5) / 2 ≈ 1.618.
    static const std::vector<RootsMethod> rows = {
        {Entry("хорд", "chord", 1), ChordMethod,
         {.bracketRequired = true, .firstDerivativeSign = true, .secondDerivativeSign = true, .fixedEnd = true},
         RootPicture::Chords},
        {Entry("дотичних", "tangent", 2), TangentMethod,
         {.firstDerivativeSign = true, .secondDerivativeSign = true, .fourier = true, .suggestMultiple = true},
         RootPicture::Tangents},
        {Entry("комбінований", "combined", 2, "Комбінований"), CombinedMethod,
         {.bracketRequired = true, .firstDerivativeSign = true, .secondDerivativeSign = true, .fixedEnd = true,
          .fourier = true, .bracketsAnswer = true, .orderFromTangents = true},
         RootPicture::Combined},
        {Entry("половинного поділу", "bisection", 1), BisectionMethod,
         {.bracketRequired = true, .bracketsAnswer = true, .halving = true}, RootPicture::Bisection},
        {Entry("простої ітерації", "iteration", 1), SimpleIterationMethod,
         {.firstDerivativeSign = true, .iteration = true}, RootPicture::Iteration, RootsField::Phi},
        {Entry("січних", "secant", (1 + std::sqrt(5.0)) / 2), SecantMethod,
         {.firstDerivativeSign = true, .secondDerivativeSign = true}, RootPicture::Secants},
        {Entry("дотичних для кратного кореня", "newton-multiple", 2), NewtonMultipleMethod,
         {.firstDerivativeSign = true, .secondDerivativeSign = true, .fourier = true, .multiplicity = true},
         RootPicture::Multiple, RootsField::Multiplicity},
    };
    return rows;
}

// The multiplicity as typed: nothing (estimated) or a whole number from 1 to kMaxMultiplicity.
int ReadMultiplicity(const std::string& text) {
    // Spaces and tabs alone count as empty. The 0 returned lies outside the accepted range, so it
    // can mean "estimate it" without clashing with a typed value.
    if (text.find_first_not_of(" \t") == std::string::npos) return 0;
    const double value = ReadNumberField(text, kMultiplicityLabel);
    // A fraction such as 2.5 differs from its truncation 2 and is refused; NaN is refused too, as
    // it equals nothing, and an infinity fails the upper bound. The cast below therefore gets a
    // whole number in range.
    if (value != std::trunc(value) || value < 1 || value > kMaxMultiplicity)
        Raise(ErrorKind::ParameterNotWhole,
              std::string(kMultiplicityLabel) + ": «" + text + "»\n1\n" + std::to_string(kMaxMultiplicity));
    return static_cast<int>(value);
}

// The student's φ, checked as the formula field is and compiled for this run; nothing where the field is empty.
std::optional<CompiledFormula> ReadPhi(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    for (const FormulaFinding& finding : CheckFormula(text, {.hasY = false})) {
        // The check only warns that y is 0 off the ODE page; in φ(x) a y would silently make another function.
        const bool usesY = finding.message.find("y дорівнює 0") != std::string::npos;
        // The y finding is refused whatever its level. It is recognised by the wording of its
        // message, so that text in the formula check and the search above must change together.
        if (finding.level == FindingLevel::Error || usesY)
            Raise(ErrorKind::FormulaSlip, std::string(kPhiLabel) + " — " +
                                              (usesY ? std::string("формула від x, без y") : DescribeFinding(finding)));
    }
    return CompileRunFormula(text);
}

// What the run reads besides A, B and the parameters: the method's own fields.
struct OwnInputs {
    int multiplicity = 0;
    std::optional<CompiledFormula> phi;
};

// Only the field the chosen method reads is parsed, so a malformed φ left on the page does not
// stop bisection, for example.
OwnInputs ReadOwnInputs(const RootsInput& input, const RootsMethod& method) {
    OwnInputs own;
    if (method.field == RootsField::Multiplicity) own.multiplicity = ReadMultiplicity(input.multiplicity);
    if (method.field == RootsField::Phi) own.phi = ReadPhi(input.phi);
    return own;
}

// The problem holds a plain pointer into own.phi, null when there is no φ, so `own` must outlive
// both the problem and the solve call that uses it.
RootProblem ProblemOf(const IntervalEnds& ends, const ParameterValues& used, const OwnInputs& own) {
    return {ends.a, ends.b, {used.eps, static_cast<int>(used.maxIterations)}, own.multiplicity,
            own.phi ? &*own.phi : nullptr};
}

}  // namespace

std::span<const RootsMethod> RootsMethods() { return Rows(); }

const MethodList& RootsMethodList() {
    static const MethodList list = ListOf(RootsMethods());
    return list;
}

std::optional<MethodParameter> RootsParameter(ParameterKind kind, int method) {
    return ParameterOf(RootsMethods(), kind, method);
}

// The range is tested before the row is indexed. With the present table, position 4 reads Phi and
// position 6 Multiplicity, while -1 and 7 give false for either.
bool RootsMethodReads(RootsField field, int method) {
    return method >= 0 && static_cast<std::size_t>(method) < RootsMethods().size() &&
           RootsMethods()[static_cast<std::size_t>(method)].field == field;
}

void RunRoots(const RootsInput& input) { RunRoots(input, CompileRunFormula(input.formula)); }

void RunRoots(const RootsInput& input, const CompiledFormula& f) {
    const IntervalEnds ends = ReadEnds(input);
    const double a = ends.a, b = ends.b;
    // This must precede the indexing below, which has no bounds check of its own.
    CheckMethodChosen(input.method, RootsMethods().size());
    const RootsMethod& method = RootsMethods()[static_cast<std::size_t>(input.method)];
    const ParameterValues used = ReadParameters(input.parameters, RootsParameter, input.method);
    const OwnInputs own = ReadOwnInputs(input, method);
    // Points into `own`, which lives to the end of the function, so the checks and the picture can
    // still use φ after the solve.
    const CompiledFormula* phi = own.phi ? &*own.phi : nullptr;
    RootChecksBefore(f, a, b, method.checks, phi);
    const MethodContext context(run_control::CurrentRun(), trace::BoundListener());
    // The solve comes before the method's first log line, so an error raised in it leaves no
    // heading or answer behind.
    const RootResult result = method.solve(f, ProblemOf(ends, used, own), context);
    LogLine("Метод " + method.entry.name);
    if (!ends.note.empty()) LogLine(ends.note);
    if (!used.note.empty()) LogLine(used.note);
    if (phi) LogLine("  з φ(x)=" + input.phi + ", x₀=A");
    // A typed multiplicity wins, then an estimate the method settled on; otherwise the line says
    // that the steps were made with m=1.
    if (method.field == RootsField::Multiplicity) {
        if (own.multiplicity > 0) LogLine("  з кратністю m=" + std::to_string(own.multiplicity));
        else if (result.multiplicitySettledAt > 0) LogLine("  з оціненою кратністю m=" + std::to_string(result.multiplicity));
        else LogLine("  кратність не оцінено: усі кроки з m=1");
    }
    LogAnswer("  видає такий корінь x=" + ValueText(result.x));
    LogLine("  для рівняння: " + input.formula + " = " + ValueText(f(result.x)));
    LogWork(method.entry.work, result.iterations);
    // The last argument tells the checks whether the multiplicity was typed rather than estimated.
    RootChecksAfter(f, a, b, method.checks, used.eps, result, method.entry.order, own.multiplicity > 0);
    DrawRootPicture(f, a, b, method.picture, result, phi);
}

CompareTable CompareRoots(const RootsInput& input, const std::optional<std::string>& exact) {
    return CompareRoots(input, CompileRunFormula(input.formula), exact);
}

CompareTable CompareRoots(const RootsInput& input, const CompiledFormula& f,
                          const std::optional<std::string>& exactText) {
    // The ends and the exact value are shared by all rows, so they are read outside Measure and an
    // error in them ends the whole comparison.
    const IntervalEnds ends = ReadEnds(input);
    const std::optional<double> exact = compare::ReadExact(exactText);
    const std::span<const RootsMethod> methods = RootsMethods();
    const MethodContext context(run_control::CurrentRun());
    CompareTable table;
    std::vector<double> residuals;
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const MethodEntry& entry = methods[m].entry;
        // A row that fails before its residual is computed keeps NaN. It is still pushed below, so
        // residuals[m] always belongs to table.rows[m].
        double residual = std::numeric_limits<double>::quiet_NaN();
        table.rows.push_back(compare::Measure(entry.name, {compare::CellWord(entry.work)}, [&](CompareRow& row) {
            const ParameterValues used = compare::ComparedParameters(input.parameters, RootsParameter, input.method,
                                                                     static_cast<int>(m), methods.size());
            // Read inside the measured body, so a bad φ or multiplicity counts against the one row
            // that reads it.
            const OwnInputs own = ReadOwnInputs(input, methods[m]);
            const RootResult result = methods[m].solve(f, ProblemOf(ends, used, own), context);
            row.values = {result.x};
            row.result = ValueText(result.x);
            row.count = result.iterations;
            residual = std::fabs(f(result.x));
        }));
        residuals.push_back(residual);
    }
    // Newton's method polishes the answer with the smallest residual |f(x)|, the closest to a root.
    const int best = compare::Least(table, residuals);
    // With no usable row, Newton's method starts from the middle of the interval: A = 0 and B = 10
    // give 5.
    const double start = best >= 0 ? table.rows[static_cast<std::size_t>(best)].values[0] : ends.a + (ends.b - ends.a) / 2;
    compare::MeasureFromReference(table, exact, exactText.value_or(""),
                                  [&] { return RootReference(f, ends.a, ends.b, start); });
    return table;
}
