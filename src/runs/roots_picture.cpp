/*
 * Turns a finished root search into a picture without rerunning the method: the lines drawn end at
 * the iterates recorded in the result. One callback collects those iterates, fits the horizontal
 * view to them, and then either draws the cobweb for simple iteration and returns, or draws f, the
 * axis and the geometry of the chosen method. The three helpers share one scheme, walking
 * consecutive iterates and appending a line, a guide up to the curve and a numbered label for each
 * step. Order matters: bisection reads the first series back as f's curve, and the root's label is
 * placed last, once the step labels are known.
 */
#include "runs/roots_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Extended.h"
#include "platform/FloatCheck.h"
#include "runs/Picture.h"
#include "runs/picture_support.h"

using namespace picture_support;

namespace {

// Chords from the fixed end c through (x_k, f(x_k)) down to x_{k+1}, numbered at the axis.
void AddChords(const CompiledFormula& f, Picture& picture, double c, const std::vector<double>& xs, std::size_t steps,
               PlotRole role, const std::string& name) {
    // Both references are filled after the second Add, so this relies on Add leaving earlier
    // series in place.
    PlotSeries& chords = picture.Add(name, role, PlotShape::Segments);
    PlotSeries& drops = picture.Add("", PlotRole::Guide, PlotShape::Segments);
    const double fc = ValueOrNan(f, c);
    // Writing k + 1 < size instead of k < size - 1 keeps an empty list from wrapping the unsigned
    // count; n + 1 iterates give n chords.
    for (std::size_t k = 0; k + 1 < xs.size() && k < steps; ++k) {
        const double fx = ValueOrNan(f, xs[k]), next = xs[k + 1];
        // A step with a missing value is dropped whole, so segments stay in pairs of points; later
        // steps keep their own numbers.
        if (!std::isfinite(fx) || !std::isfinite(fc) || !std::isfinite(next)) continue;
        chords.points.insert(chords.points.end(), {{c, fc}, {xs[k], fx}});
        drops.points.insert(drops.points.end(), {{next, 0}, {next, ValueOrNan(f, next)}});
        picture.labels.push_back({{next, 0}, std::to_string(k + 1), role});
    }
}

// The tangent at (x_k, f(x_k)) down to (x_{k+1}, 0), and the step up to the curve there.
void AddTangents(const CompiledFormula& f, Picture& picture, const std::vector<double>& xs, std::size_t steps,
                 PlotRole role, const std::string& name) {
    // The line goes to the recorded next iterate and no derivative is evaluated, which is why the
    // same helper also serves the multiple-root method. For f = x², m = 2 and x₀ = 1 the step
    // lands on 0, and the line from (1, 1) to (0, 0) has slope 2/2 = 1.
    PlotSeries& tangents = picture.Add(name, role, PlotShape::Segments);
    PlotSeries& drops = picture.Add("", PlotRole::Guide, PlotShape::Segments);
    for (std::size_t k = 0; k + 1 < xs.size() && k < steps; ++k) {
        const double fx = ValueOrNan(f, xs[k]), next = xs[k + 1];
        if (!std::isfinite(fx) || !std::isfinite(next)) continue;
        tangents.points.insert(tangents.points.end(), {{xs[k], fx}, {next, 0}});
        drops.points.insert(drops.points.end(), {{next, 0}, {next, ValueOrNan(f, next)}});
        picture.labels.push_back({{next, 0}, std::to_string(k + 1), role});
    }
}

// The secant through (x_{k−1}, f(x_{k−1})) and (x_k, f(x_k)), drawn from the older point down to (x_{k+1}, 0),
// and the step up to the curve there.
void AddSecants(const CompiledFormula& f, Picture& picture, const std::vector<double>& xs, std::size_t steps) {
    PlotSeries& secants = picture.Add("Січні", PlotRole::Method, PlotShape::Segments);
    PlotSeries& drops = picture.Add("", PlotRole::Guide, PlotShape::Segments);
    // Starts at 1 because each secant needs two earlier points: iterates x₀…x₃ give two secants,
    // labelled 2 and 3.
    for (std::size_t k = 1; k + 1 < xs.size() && k <= steps; ++k) {
        // The middle point x_k needs no value here, since it lies on the line already fixed by the
        // older point and the crossing with the axis.
        const double older = ValueOrNan(f, xs[k - 1]), next = xs[k + 1];
        if (!std::isfinite(older) || !std::isfinite(next)) continue;
        secants.points.insert(secants.points.end(), {{xs[k - 1], older}, {next, 0}});
        drops.points.insert(drops.points.end(), {{next, 0}, {next, ValueOrNan(f, next)}});
        picture.labels.push_back({{next, 0}, std::to_string(k + 1), PlotRole::Method});
    }
}

}  // namespace

// The kind must match the method that produced the result: Combined reads each iterate's tangent
// beside x, Bisection reads lo and hi beside x, and the others read x alone. A null ownPhi makes
// simple iteration build its φ from f.
void DrawRootPicture(const CompiledFormula& f, double a, double b, RootPicture kind, const RootResult& result,
                     const CompiledFormula* ownPhi) {
    // Leaves before any sampling of f when nobody collects a picture.
    if (!CollectingPicture()) return;
    const double root = result.x;
    DrawPicture([&](Picture& picture) {
        constexpr auto shown = static_cast<std::size_t>(kPictureIterations);
        picture.xTitle = "x";
        Range range;
        range.Take(a);
        range.Take(b);
        range.Take(root);
        std::vector<double> xs, ts;
        // How many steps the method took in all, for the note on those left out.
        std::size_t all = static_cast<std::size_t>(std::max<std::int64_t>(result.iterateCount - 1, 0));
        if (kind == RootPicture::Bisection) {
            // For bisection each iterate is a whole pass, while elsewhere the first one is the
            // starting point and is not counted. The list xs stays empty here, so a, b and the
            // root alone set the view.
            all = static_cast<std::size_t>(result.iterateCount);
        } else {
            for (const RootIterate& iterate : result.iterates) {
                xs.push_back(iterate.x);
                if (kind == RootPicture::Combined) ts.push_back(iterate.tangent);
            }
        }
        // One more point than steps, since the last drawn step ends at the iterate with index
        // shown.
        for (std::size_t k = 0; k < std::min(xs.size(), shown + 1); ++k) range.Take(xs[k]);
        for (std::size_t k = 0; k < std::min(ts.size(), shown + 1); ++k) range.Take(ts[k]);
        const Range view = range.Wider(0.05);

        if (kind == RootPicture::Iteration) {
            // x = φ(x) with the student's φ, or with φ(x) = x − f(x)/f′(A), as the method takes it.
            const double lambda = ownPhi ? 0 : SimpleIterationFactor(f, a, b);
            const auto phi = [&](double x) {
                // λ stands for −1/f′(A), so f(x)·λ + x is the φ of the title; with f′(A) = 4, λ =
                // −0.25. The product and sum are formed in Extended before being stored as a
                // double.
                return ownPhi ? ValueOrNan(*ownPhi, x) : StoreDouble(Extended(ValueOrNan(f, x)) * lambda + x);
            };
            picture.title = "Проста ітерація: x = φ(x)";
            picture.yTitle = "y";
            picture.Add(ownPhi ? "φ(x)" : "φ(x) = x − f(x)/f′(A)", PlotRole::Function, PlotShape::Line,
                        SampleCurve(view.lo, view.hi, phi));
            picture.Add("y = x", PlotRole::Axis, PlotShape::Line, {{view.lo, view.lo}, {view.hi, view.hi}});
            PlotSeries& web = picture.Add("Ітерації", PlotRole::Method, PlotShape::Line);
            // Each step goes vertically from the diagonal to φ, then horizontally back to the
            // diagonal. With x₀ = 1 and x₁ = 0.5 the points are (1, 1), (1, 0.5), (0.5, 0.5).
            for (std::size_t k = 0; k < xs.size() && k <= shown; ++k) {
                // Stops instead of skipping, because the web is one connected line and the next
                // point would need this one.
                if (!std::isfinite(xs[k])) break;
                if (k > 0) web.points.push_back({xs[k - 1], xs[k]});
                web.points.push_back({xs[k], xs[k]});
                picture.labels.push_back({{xs[k], xs[k]}, std::to_string(k), PlotRole::Method});
            }
            picture.Add("Корінь", PlotRole::Result, PlotShape::Dots, {{root, root}});
            // Recovers f′(A) from λ; the guard also keeps the zero λ of a given φ out of the
            // division.
            if (!ownPhi) picture.notes.push_back("φ(x) = x − f(x)/f′(A), f′(A) ≈ " + Short(-1 / lambda) + ".");
            if (std::string note = ShownNote(shown, all); !note.empty()) picture.notes.push_back(note);
            return;
        }

        picture.yTitle = "f(x)";
        picture.Add("f(x)", PlotRole::Function, PlotShape::Line, SampleCurve(view.lo, view.hi, [&](double x) { return f(x); }));
        AddAxis(picture, view.lo, view.hi);
        // Evaluated only by the methods that have a fixed end, Chords and Combined.
        const auto fixedEnd = [&] { return ChooseChordFixedEnd(f, a, b).atB ? b : a; };
        switch (kind) {
        case RootPicture::Chords:
            picture.title = "Метод хорд";
            AddChords(f, picture, fixedEnd(), xs, shown, PlotRole::Method, "Хорди");
            break;
        case RootPicture::Tangents:
            picture.title = "Метод дотичних";
            AddTangents(f, picture, xs, shown, PlotRole::Method, "Дотичні");
            break;
        case RootPicture::Combined:
            picture.title = "Комбінований метод";
            AddChords(f, picture, fixedEnd(), xs, shown, PlotRole::Method, "Хорди");
            AddTangents(f, picture, ts, shown, PlotRole::Second, "Дотичні");
            break;
        case RootPicture::Multiple:
            picture.title = "Метод дотичних для кратного кореня";
            // From (xₖ, f(xₖ)) to (xₖ₊₁, 0): the line of slope f′(xₖ)/m, m times as long a step as the tangent's.
            AddTangents(f, picture, xs, shown, PlotRole::Method, "Прямі з нахилом f′(xₖ)/m");
            break;
        case RootPicture::Secants:
            picture.title = "Метод січних";
            AddSecants(f, picture, xs, shown);
            all = all > 0 ? all - 1 : 0;  // x₀ and x₁ are the ends, not steps
            break;
        case RootPicture::Bisection: {
            picture.title = "Метод половинного поділу";
            // Nested intervals under the axis, one a line lower each pass.
            const auto curve = picture.series.front().points;
            Range values;
            for (const PlotPoint& p : curve) values.Take(p.y);
            // One row is 1/25 of the curve's height: values from −2 to 8 give 0.4, so the third
            // interval lies at −1.2. A flat or empty curve falls back to 0.1 to keep the rows
            // apart.
            const double gap = values.Valid() && values.hi > values.lo ? (values.hi - values.lo) / 25 : 0.1;
            PlotSeries& intervals = picture.Add("Відрізки [a; b]", PlotRole::Method, PlotShape::Segments);
            PlotSeries& middles = picture.Add("Середини", PlotRole::Second, PlotShape::Dots);
            for (std::size_t k = 0; k < result.iterates.size() && k < shown; ++k) {
                const RootIterate& iterate = result.iterates[k];
                const double y = -gap * static_cast<double>(k + 1);
                intervals.points.insert(intervals.points.end(), {{iterate.lo, y}, {iterate.hi, y}});
                middles.points.push_back({iterate.x, y});
                picture.labels.push_back({{iterate.lo, y}, std::to_string(k), PlotRole::Method});
            }
            break;
        }
        // Already drawn and returned above; listed so that the switch names every kind.
        case RootPicture::Iteration: break;
        }
        picture.Add("Корінь", PlotRole::Result, PlotShape::Dots, {{root, 0}});
        // The steps' numbers stand over the axis, where the iterates close in on the root: its label goes
        // under the axis then, so that no number covers it.
        const bool numbered = std::any_of(picture.labels.begin(), picture.labels.end(),
                                          [](const PlotLabel& label) { return label.at.y == 0; });
        picture.labels.push_back({{root, 0}, "x* ≈ " + Short(root), PlotRole::Result, numbered});
        if (std::string note = ShownNote(shown, all); !note.empty()) picture.notes.push_back(note);
    });
}
