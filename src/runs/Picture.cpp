/*
 * Collects the drawing that accompanies a run, finds a free corner for its legend, and gathers the
 * steps a method reports so that they can be plotted. A PictureScope binds a Picture to the
 * current thread; while one is bound, DrawPicture and SetPicture fill it and a PictureSteps
 * listens to the trace, and otherwise they do nothing. Scopes and listeners each restore what they
 * replaced, so they must end in the reverse order of their start. A NaN coordinate marks a break
 * in a series, and both the sampling and the legend search rely on it.
 */
#include "runs/Picture.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "runs/Checks.h"

namespace {
// One pointer per thread, so runs on different threads do not draw into each other's picture.
thread_local constinit Picture* boundPicture = nullptr;
}  // namespace

bool IsBreak(const PlotPoint& point) { return std::isnan(point.x) || std::isnan(point.y); }

PlotSeries& Picture::Add(std::string name, PlotRole role, PlotShape shape, std::vector<PlotPoint> points) {
    series.push_back(PlotSeries{std::move(name), role, shape, std::move(points)});
    return series.back();
}

const PlotSeries* Picture::Find(const std::string& name) const {
    // When names repeat, the first series added wins.
    for (const PlotSeries& s : series)
        if (s.name == name) return &s;
    return nullptr;
}

std::optional<Picture::Box> Picture::Bounds() const {
    std::optional<Box> box;
    const auto take = [&](const PlotPoint& p) {
        // Breaks and infinities would spoil the minima and maxima, and a value of 0 or less has no
        // place on a logarithmic axis. If nothing remains, the result is empty.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || (logY && p.y <= 0)) return;
        if (!box) box = Box{p.x, p.x, p.y, p.y};
        box->xMin = std::min(box->xMin, p.x);
        box->xMax = std::max(box->xMax, p.x);
        box->yMin = std::min(box->yMin, p.y);
        box->yMax = std::max(box->yMax, p.y);
    };
    for (const PlotSeries& s : series)
        for (const PlotPoint& p : s.points) take(p);
    for (const PlotLabel& label : labels) take(label.at);
    return box;
}

namespace {

struct Corner {
    double x0, x1, y0, y1;
    bool Holds(const PlotPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Whether the segment a–b enters `box` (Liang and Barsky's clipping).
bool Crosses(const Corner& box, PlotPoint a, PlotPoint b) {
    // t0 and t1 bound the part of the segment still inside the box, as fractions of the way from a
    // to b. For the unit box and a segment from (-1, 0.5) to (1, 0.5), the left edge raises t0 to
    // 0.5, the right edge leaves t1 at 1, and the segment crosses.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside it, or the edge sets
        // no limit and the division must be skipped.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether `p` lies inside the closed polygon `ring` (even–odd rule).
bool Inside(const std::vector<PlotPoint>& ring, const PlotPoint& p) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the ring. The test on y also
    // keeps horizontal edges out of the division.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            inside = !inside;
    return inside;
}

// Characters of UTF-8 text: the bytes that begin one.
double CharacterCount(const std::string& text) {
    return static_cast<double>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `labelWidth` is a character's width in x units: a label's text runs that many per character from its point,
// to the left of a point in the right part of the drawing, else to the right (as the view draws it).
bool Taken(const Picture& picture, const Corner& box, const std::function<PlotPoint(PlotPoint)>& place,
           double labelWidth) {
    const auto bounds = picture.Bounds();
    for (const PlotLabel& label : picture.labels) {
        const PlotPoint at = place(label.at);
        if (box.Holds(at)) return true;
        const double run = labelWidth * CharacterCount(label.text);
        // `place` leaves x unchanged, so the raw x can be compared with the raw bounds. For bounds
        // from 0 to 10, a label beyond 6 runs to the left.
        const bool rightSide = bounds && label.at.x > bounds->xMin + 0.6 * (bounds->xMax - bounds->xMin);
        const PlotPoint end{rightSide ? at.x - run : at.x + run, at.y};
        if (run > 0 && (box.Holds(end) || Crosses(box, at, end))) return true;
    }
    for (const PlotSeries& series : picture.series) {
        std::vector<PlotPoint> part;  // the points since the last break
        const auto partTaken = [&] {
            if (part.empty()) return false;
            for (const PlotPoint& p : part)
                if (box.Holds(p)) return true;
            switch (series.shape) {
            case PlotShape::Dots: return false;
            case PlotShape::Segments:
                // Points are taken in pairs, so k moves by two and the gap between one segment and
                // the next is not tested.
                for (std::size_t k = 0; k + 1 < part.size(); k += 2)
                    if (Crosses(box, part[k], part[k + 1])) return true;
                return false;
            case PlotShape::Polygons:
                // The remainder joins the last point back to the first. If no edge crosses the
                // box, the box lies entirely inside or entirely outside, which is why testing one
                // corner afterwards is enough.
                for (std::size_t k = 0; k < part.size(); ++k)
                    if (Crosses(box, part[k], part[(k + 1) % part.size()])) return true;
                // A corner wholly inside the filled polygon.
                return Inside(part, {box.x0, box.y0});
            case PlotShape::Line:
            case PlotShape::LineDots:
                for (std::size_t k = 0; k + 1 < part.size(); ++k)
                    if (Crosses(box, part[k], part[k + 1])) return true;
                return false;
            }
            return false;
        };
        for (const PlotPoint& raw : series.points) {
            const PlotPoint p = place(raw);
            // Tested after `place`, so a value that a logarithmic axis cannot show also ends the
            // part, just like a break in the data.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                if (partTaken()) return true;
                part.clear();
                continue;
            }
            part.push_back(p);
        }
        // The last part has no break after it and needs its own test.
        if (partTaken()) return true;
    }
    return false;
}

}  // namespace

LegendPlace QuietLegendPlace(const Picture& picture, const Picture::Box& box, double widthShare, double heightShare,
                             double characterShare) {
    // On a logarithmic value axis the shares are of the decades shown.
    const auto place = [&picture](PlotPoint p) {
        if (picture.logY) p.y = p.y > 0 ? std::log10(p.y) : std::numeric_limits<double>::quiet_NaN();
        return p;
    };
    // The corners are built in placed coordinates. On a logarithmic axis from 1 to 10000 these are
    // 0 and 4, so a height share of 0.25 covers one decade.
    const double yMin = place({0, box.yMin}).y, yMax = place({0, box.yMax}).y;
    const double w = (box.xMax - box.xMin) * widthShare, h = (yMax - yMin) * heightShare;
    const Corner corners[] = {{box.xMin, box.xMin + w, yMax - h, yMax},
                              {box.xMax - w, box.xMax, yMax - h, yMax},
                              {box.xMin, box.xMin + w, yMin, yMin + h},
                              {box.xMax - w, box.xMax, yMin, yMin + h}};
    const LegendPlace places[] = {LegendPlace::TopLeft, LegendPlace::TopRight, LegendPlace::BottomLeft,
                                  LegendPlace::BottomRight};
    // The order of the corners is the order of preference, and `places` must match it index by
    // index. Outside is returned only when all four are taken.
    for (std::size_t k = 0; k < std::size(corners); ++k)
        if (!Taken(picture, corners[k], place, characterShare * (box.xMax - box.xMin))) return places[k];
    return LegendPlace::Outside;
}

PictureScope::PictureScope(Picture* picture) : previous_(boundPicture) { boundPicture = picture; }
PictureScope::~PictureScope() { boundPicture = previous_; }

bool CollectingPicture() { return boundPicture != nullptr; }

void SetPicture(Picture picture) {
    if (boundPicture) *boundPicture = std::move(picture);
}

void DrawPicture(const std::function<void(Picture&)>& draw) {
    if (!boundPicture) return;
    Picture picture;
    // A fault in `draw` does not reach the caller: whatever was drawn before it is kept, with the
    // fault added as a note.
    const std::string fault = checks::Quietly([&] { trace::Unheard([&] { draw(picture); }); });
    if (!fault.empty()) picture.notes.push_back("Малюнок неповний: " + fault);
    SetPicture(std::move(picture));
}

std::vector<PlotPoint> SampleCurve(double a, double b, const std::function<double(double)>& f, int samples) {
    std::vector<PlotPoint> points;
    points.reserve(static_cast<std::size_t>(samples) + 1);
    for (int k = 0; k <= samples; ++k) {
        // The last sample is b itself, not a rounded sum. From 0 to 10 with 4 samples, x takes 0,
        // 2.5, 5, 7.5 and 10.
        const double x = k == samples ? b : a + (b - a) * k / samples;
        // Stays NaN if f raises. A run of failed samples adds a single break, and none at the
        // start of the curve; a trailing one is removed after the loop.
        double y = std::numeric_limits<double>::quiet_NaN();
        // A point where f cannot be computed (a pole, a root of a negative number) breaks the line.
        if (checks::Quietly([&] { y = f(x); }).empty() && std::isfinite(y)) points.push_back({x, y});
        else if (!points.empty() && !IsBreak(points.back())) points.push_back(kPlotBreak);
    }
    while (!points.empty() && IsBreak(points.back())) points.pop_back();
    return points;
}

double CellNumber(std::span<const trace::Cell> row, std::size_t column) {
    // A missing or textual cell gives NaN, so a point made from it acts as a break.
    if (column >= row.size() || !row[column].IsNumber()) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(row[column].Number());
}

PictureSteps::PictureSteps() {
    if (!CollectingPicture()) return;
    // The listener already in place is remembered and still receives each call, so collecting for
    // a picture does not silence it. The trace holds a raw pointer to this object, which must
    // therefore stay where it is until its destructor runs.
    forward_ = trace::detail::listener;
    trace::detail::listener = this;
    bound_ = true;
}

PictureSteps::~PictureSteps() {
    if (bound_) trace::detail::listener = forward_;
}

const std::vector<PictureSteps::Table>& PictureSteps::Tables() {
    ClosePending();
    return tables_;
}

std::span<const std::vector<trace::Cell>> PictureSteps::LastRows() {
    // The newest row may still be pending and has to be stored first. The span points into
    // `tables_`, so it should be used before further rows or tables arrive.
    ClosePending();
    if (tables_.empty()) return {};
    return tables_.back().rows;
}

void PictureSteps::ClosePending() {
    if (hasPending_ && !tables_.empty()) tables_.back().rows.push_back(std::move(pending_));
    hasPending_ = false;
    pending_.clear();
}

void PictureSteps::BeginTable(const std::string& title, const std::vector<std::string>& headings) {
    if (forward_) forward_->BeginTable(title, headings);
    // Must precede the new table, or the pending row would be appended to the wrong one.
    ClosePending();
    tables_.push_back({title, {}});
    stride_ = 1;
    seen_ = 0;
}

void PictureSteps::Row(std::span<const trace::Cell> cells) {
    if (forward_) forward_->Row(cells);
    // Rows that arrive before any heading get an untitled table.
    if (tables_.empty()) tables_.push_back({});
    auto& rows = tables_.back().rows;
    // With a stride of 4, rows 0, 4, 8 and so on are kept.
    const bool keep = seen_ % stride_ == 0;
    ++seen_;
    if (!keep) {
        // The newest row closes the table if no kept one follows.
        pending_.assign(cells.begin(), cells.end());
        hasPending_ = true;
        return;
    }
    // This row is newer than the pending one and is stored itself, so the pending one can be
    // dropped.
    hasPending_ = false;
    rows.emplace_back(cells.begin(), cells.end());
    if (rows.size() < 2 * kMostLinePoints) return;
    // Too many: keep every other row and take every other one from here on; the newest stays pending.
    pending_ = std::move(rows.back());
    hasPending_ = true;
    std::size_t kept = 1;  // the first row stays where it is
    // Keeps the even positions, so the survivors are again multiples of the doubled stride: rows
    // 0, 1, 2, 3 become 0, 2, and row 4 is the next one kept. The row moved out above sits at an
    // odd position and is not copied.
    for (std::size_t i = 2; i < rows.size(); i += 2) rows[kept++] = std::move(rows[i]);
    rows.resize(kept);
    stride_ *= 2;
}

void PictureSteps::Skip(std::int64_t count) {
    if (forward_) forward_->Skip(count);
}
