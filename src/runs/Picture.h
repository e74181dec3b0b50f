// What a run draws beside its output (the window's "Графік" tab, the command line's --plot): plain data
// with no drawing library behind it. Curves and broken lines as point lists, filled polygons, points with
// labels, axis titles and notes. A run adds its picture through the calling thread's collector, which is
// unbound by default: then nothing is sampled at all. Drawing only reads: a picture never changes a
// result, the random sequence or the run's count of passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "methods/Trace.h"

struct PlotPoint {
    double x = 0, y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// A point that breaks a line: the parts on either side are drawn apart (where f is not finite).
inline constexpr PlotPoint kPlotBreak{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
bool IsBreak(const PlotPoint& point);

// What a series shows; the view gives each role its colour and line, so every page looks alike.
enum class PlotRole : std::uint8_t {
    Function,   // the formula or the polynomial: the thick main line
    Axis,       // y = 0 or y = x: thin, grey
    Method,     // the method's own geometry: chords, tangents, the broken line, cells
    Second,     // a second geometry of the same method (the combined method's tangents)
    Guide,      // thin dashed helpers: verticals from the axis to the curve, level lines
    Positive,   // a filled area above the axis, points inside
    Negative,   // a filled area below the axis, points outside
    Region,     // a feasible region
    Result,     // the answer: the root, the optimum, the queries' values
    Node,       // given data: table points, vertices
};

enum class PlotShape : std::uint8_t {
    Line,     // a broken line through the points
    Dots,     // the points alone
    LineDots, // both
    Segments, // pairs of points: (0,1), (2,3), … each a segment of its own
    Polygons, // closed polygons separated by breaks, filled
};

struct PlotSeries {
    std::string name;  // in the legend; empty: left out of it
    PlotRole role = PlotRole::Function;
    PlotShape shape = PlotShape::Line;
    std::vector<PlotPoint> points;
};

struct PlotLabel {
    PlotLabel() = default;
    PlotLabel(PlotPoint point, std::string label, PlotRole labelRole = PlotRole::Method, bool under = false)
        : at(point), text(std::move(label)), role(labelRole), below(under) {}

    PlotPoint at;
    std::string text;
    PlotRole role = PlotRole::Method;
    bool below = false;  // under its point rather than over it: apart from the numbers over the same line
};

struct Picture {
    std::string title;
    std::string xTitle = "x", yTitle = "y";
    bool logY = false;  // the value axis logarithmic (changes per sweep)
    // Whether the axes have equal scales (a unit on x as long as a unit on y): a region's true shape.
    bool equalScales = false;
    std::deque<PlotSeries> series;  // a deque: a series added stays where it is while more are added
    std::vector<PlotLabel> labels;
    std::vector<std::string> notes;  // shown under the plot: what is drawn, what is left out

    bool Empty() const { return series.empty() && labels.empty() && notes.empty(); }
    // Adds a series and returns it, to fill its points (the reference stays good while more are added).
    PlotSeries& Add(std::string name, PlotRole role, PlotShape shape, std::vector<PlotPoint> points = {});
    // The series named `name`, or null.
    const PlotSeries* Find(const std::string& name) const;
    // The smallest box holding every finite point of the series and labels; nothing while there is none.
    struct Box {
        double xMin, xMax, yMin, yMax;
    };
    std::optional<Box> Bounds() const;
};

// Where the legend stands: a corner of the drawing where it covers nothing drawn, or outside, under it.
enum class LegendPlace : std::uint8_t { TopLeft, TopRight, BottomLeft, BottomRight, Outside };

// The first corner (top left, top right, bottom left, bottom right) whose box of `widthShare` × `heightShare`
// of `box` no line, dot, filled polygon or label of `picture` enters; Outside when each one is taken. A label's
// text counts where `characterShare` (a character's width as a share of the box's width) is given.
LegendPlace QuietLegendPlace(const Picture& picture, const Picture::Box& box, double widthShare, double heightShare,
                             double characterShare = 0);

// Binds the calling thread's collector to `picture` (nullptr: none) for the scope's lifetime.
class PictureScope {
public:
    explicit PictureScope(Picture* picture);
    ~PictureScope();
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;

private:
    Picture* previous_;
};

// Whether a run on this thread should draw.
bool CollectingPicture();
// Replaces the bound picture by `picture`; nothing while unbound.
void SetPicture(Picture picture);

// Builds the picture with `draw` as a check computes (the random sequence, the variable cells and the
// count of passes put back, no steps reported) and hands it to the collector; a fault of the formula while
// drawing leaves what was drawn with a note. Nothing at all while unbound.
void DrawPicture(const std::function<void(Picture&)>& draw);

// How many iterations a picture draws the geometry of, numbered (the roots' chords and tangents, an
// iterative linear method's path).
inline constexpr int kPictureIterations = 6;

// The most points of one sampled curve, and of a broken line from a long march.
inline constexpr int kCurveSamples = 400;
inline constexpr std::size_t kMostLinePoints = 2000;

// f sampled at kCurveSamples + 1 equally spaced points of [a; b]; where f is not finite or cannot be
// computed the line breaks.
std::vector<PlotPoint> SampleCurve(double a, double b, const std::function<double(double)>& f,
                                   int samples = kCurveSamples);

// The rows a method reports while a picture is collected, for the picture built after it: forwards every
// report to the listener bound before (the "Кроки" tab keeps its rows) and keeps the numbers of each table,
// a long table thinned to at most kMostLinePoints rows, always with its first and last. Binds nothing
// while no picture is collected.
class PictureSteps : private trace::Listener {
public:
    PictureSteps();
    ~PictureSteps() override;
    PictureSteps(const PictureSteps&) = delete;
    PictureSteps& operator=(const PictureSteps&) = delete;

    struct Table {
        std::string title;
        std::vector<std::vector<trace::Cell>> rows;
    };
    const std::vector<Table>& Tables();
    // The rows of the last table, or none.
    std::span<const std::vector<trace::Cell>> LastRows();

private:
    void BeginTable(const std::string& title, const std::vector<std::string>& headings) override;
    void Row(std::span<const trace::Cell> cells) override;
    void Skip(std::int64_t count) override;

    trace::Listener* forward_ = nullptr;
    bool bound_ = false;
    std::vector<Table> tables_;
    void ClosePending();

    std::int64_t stride_ = 1, seen_ = 0;  // rows kept: every stride_-th of those seen, and the last
    std::vector<trace::Cell> pending_;    // the newest row when it was not kept
    bool hasPending_ = false;
};

// A number cell as a double; NaN for text or empty cells and for a column the row does not have.
double CellNumber(std::span<const trace::Cell> row, std::size_t column);
