/*
 * Solves a two-variable linear programme by enumerating corners: constraints become half-planes,
 * every pair of boundaries is intersected, and the points that satisfy all half-planes are the
 * vertices. Decisions are made in exact rationals; doubles appear only in the values handed over
 * for drawing. The vertices and the region's directions settle its kind first, then the view is
 * sized, and the lines, the shaded polygon and the level line are cut to that view. An empty
 * region returns before an optimum is sought.
 */
#include "methods/LineprogGeometry.h"

#include <algorithm>
#include <optional>

#include "platform/Errors.h"

namespace {

struct Exact {
    Rational x1, x2;
    bool operator==(const Exact&) const = default;
};

// p·x1 + q·x2 ≤ r.
struct HalfPlane {
    Rational p, q, r;
    bool Holds(const Exact& point) const { return p * point.x1 + q * point.x2 <= r; }
};

LpPoint ToPoint(const Exact& point) {
    return {static_cast<double>(RationalToExtended(point.x1)), static_cast<double>(RationalToExtended(point.x2))};
}

Rational Coefficient(const LpConstraint& row, std::size_t j) { return j < row.a.size() ? row.a[j] : Rational(0); }

// Cramer's rule on the two boundaries. x1 + x2 = 4 as (1, 1, 4) with (−1, 0, 0) has det 1 and
// gives (0, 4). Parallel or coinciding boundaries have det 0 and give no point.
std::optional<Exact> Intersection(const HalfPlane& a, const HalfPlane& b) {
    const Rational det = a.p * b.q - a.q * b.p;
    if (sgn(det) == 0) return std::nullopt;
    return Exact{(a.r * b.q - a.q * b.r) / det, (a.p * b.r - a.r * b.p) / det};
}

// The vertices of the intersection of the half-planes, counter-clockwise around their centroid.
std::vector<Exact> Vertices(const std::vector<HalfPlane>& planes) {
    std::vector<Exact> points;
    for (std::size_t i = 0; i < planes.size(); ++i)
        for (std::size_t k = i + 1; k < planes.size(); ++k) {
            const std::optional<Exact> point = Intersection(planes[i], planes[k]);
            // Where three or more boundaries meet, several pairs give the same point; a repeat
            // would become an extra vertex and pull the centre towards it.
            if (!point || std::find(points.begin(), points.end(), *point) != points.end()) continue;
            if (std::all_of(planes.begin(), planes.end(), [&](const HalfPlane& h) { return h.Holds(*point); }))
                points.push_back(*point);
        }
    if (points.size() < 3) return points;
    Exact centre{0, 0};
    for (const Exact& point : points) centre.x1 += point.x1, centre.x2 += point.x2;
    centre.x1 /= static_cast<unsigned long>(points.size());
    centre.x2 /= static_cast<unsigned long>(points.size());
    // By angle around the centre, exactly: the upper half-plane (from angle 0) first, then by cross product.
    const auto half = [&](const Exact& v) { return sgn(v.x2 - centre.x2) > 0 || (sgn(v.x2 - centre.x2) == 0 && sgn(v.x1 - centre.x1) > 0) ? 0 : 1; };
    // The centre of three or more corners lies strictly inside the region, so no two corners share
    // an angle. The halves are compared first because the sign of the cross product orders two
    // directions only when they are less than 180° apart.
    std::sort(points.begin(), points.end(), [&](const Exact& a, const Exact& b) {
        if (half(a) != half(b)) return half(a) < half(b);
        const Rational cross = (a.x1 - centre.x1) * (b.x2 - centre.x2) - (a.x2 - centre.x2) * (b.x1 - centre.x1);
        return sgn(cross) > 0;
    });
    return points;
}

// The part of p·x1 + q·x2 = r inside the box, if the line crosses it.
std::optional<std::pair<Exact, Exact>> Clip(const Rational& p, const Rational& q, const Rational& r, const Exact& low,
                                            const Exact& high) {
    if (sgn(p) == 0 && sgn(q) == 0) return std::nullopt;
    std::vector<Exact> points;
    // A line through a corner of the box meets two edges in one point. Keeping it once lets the
    // size test below tell a mere touch from a segment.
    const auto add = [&](const Exact& point) {
        if (point.x1 < low.x1 || point.x1 > high.x1 || point.x2 < low.x2 || point.x2 > high.x2) return;
        if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    };
    if (sgn(q) != 0)
        for (const Rational& x1 : {low.x1, high.x1}) add({x1, (r - p * x1) / q});
    if (sgn(p) != 0)
        for (const Rational& x2 : {low.x2, high.x2}) add({(r - q * x2) / p, x2});
    if (points.size() < 2) return std::nullopt;
    // The x2 tie-break gives a vertical segment two distinct ends, since all its points have the
    // same x1.
    const auto [first, last] = std::minmax_element(points.begin(), points.end(), [](const Exact& a, const Exact& b) {
        return a.x1 < b.x1 || (a.x1 == b.x1 && a.x2 < b.x2);
    });
    return std::make_pair(*first, *last);
}

}  // namespace

LpGraph GraphicalMethod(const LpProblem& problem) {
    if (problem.c.size() != 2) Raise(ErrorKind::RangeCheck);
    LpGraph graph;
    std::vector<HalfPlane> planes = {{-1, 0, 0}, {0, -1, 0}};  // x1 ≥ 0, x2 ≥ 0
    bool contradiction = false;
    for (const LpConstraint& row : problem.rows) {
        const Rational a1 = Coefficient(row, 0), a2 = Coefficient(row, 1);
        LpGraphLine line;
        line.number = row.number;
        line.sign = row.sign;
        line.a1 = static_cast<double>(RationalToExtended(a1));
        line.a2 = static_cast<double>(RationalToExtended(a2));
        line.b = static_cast<double>(RationalToExtended(row.b));
        // Stored before the zero-row test can skip the rest, so that lines[i] stays matched with
        // problem.rows[i] for the clipping below.
        graph.lines.push_back(line);
        if (sgn(a1) == 0 && sgn(a2) == 0) {  // 0 (sign) b: always true or never
            const int s = sgn(row.b);
            contradiction |= row.sign == LpSign::LessEqual ? s < 0 : row.sign == LpSign::GreaterEqual ? s > 0 : s != 0;
            continue;
        }
        // An equality passes both tests and becomes two opposite half-planes: x1 + x2 = 4 gives
        // (1, 1, 4) and (−1, −1, −4).
        if (row.sign != LpSign::GreaterEqual) planes.push_back({a1, a2, row.b});
        if (row.sign != LpSign::LessEqual) planes.push_back({-a1, -a2, -row.b});
    }
    // With x1 ≥ 0 and x2 ≥ 0 the region cannot contain a whole line, so a region that is not empty
    // has a corner; no corners means no feasible point.
    const std::vector<Exact> corners = contradiction ? std::vector<Exact>{} : Vertices(planes);

    // Directions of the region (its recession cone); in the plane its extreme rays lie along the axes or
    // along the constraint lines.
    std::vector<Exact> rays;
    if (!corners.empty()) {
        std::vector<Exact> candidates = {{1, 0}, {0, 1}};
        for (const HalfPlane& h : planes) candidates.push_back({h.q, -h.p}), candidates.push_back({-h.q, h.p});
        for (const Exact& d : candidates) {
            if (sgn(d.x1) < 0 || sgn(d.x2) < 0 || (sgn(d.x1) == 0 && sgn(d.x2) == 0)) continue;
            // Moving along d must not raise any left side. For x1 − x2 ≤ 2 the direction (1, 1)
            // adds 0 and stays, while (1, 0) adds 1 and is dropped.
            if (std::all_of(planes.begin(), planes.end(), [&](const HalfPlane& h) { return sgn(h.p * d.x1 + h.q * d.x2) <= 0; }))
                rays.push_back(d);
        }
    }
    graph.region = corners.empty() ? LpRegion::Empty : rays.empty() ? LpRegion::Bounded : LpRegion::Unbounded;

    // Minimising is treated as maximising the negated objective, so one set of comparisons serves
    // both; the values stored for the vertices keep their own sign.
    const Rational sense = problem.maximize ? 1 : -1;
    const Exact gradient{problem.c[0] * sense, problem.c[1] * sense};
    graph.improvement = ToPoint(gradient);
    const auto gain = [&](const Exact& d) -> Rational { return gradient.x1 * d.x1 + gradient.x2 * d.x2; };

    // The view: every vertex and every line's crossing with a positive half-axis, a margin around them, and
    // more room beyond when the region goes on.
    Rational width = 1, height = 1;
    // Starting from 1 keeps the view from shrinking to nothing when the only corner is the origin.
    for (const Exact& v : corners) width = std::max(width, v.x1), height = std::max(height, v.x2);
    for (const HalfPlane& h : planes) {
        // The negation of a ≥ row cancels in the quotient: (−1, −1, −4) still gives the intercept
        // 4.
        if (sgn(h.p) != 0 && sgn(h.r / h.p) > 0) width = std::max(width, Rational(h.r / h.p));
        if (sgn(h.q) != 0 && sgn(h.r / h.q) > 0) height = std::max(height, Rational(h.r / h.q));
    }
    const Rational grow = graph.region == LpRegion::Unbounded ? Rational(3, 2) : Rational(6, 5);
    // A bounded region of width 10 is shown from −0.6 to 12, so the axes stay visible inside the
    // view.
    const Exact high{width * grow, height * grow}, low{-high.x1 / 20, -high.x2 / 20};
    graph.viewMin = ToPoint(low);
    graph.viewMax = ToPoint(high);

    for (std::size_t i = 0; i < problem.rows.size(); ++i) {
        const LpConstraint& row = problem.rows[i];
        const auto part = Clip(Coefficient(row, 0), Coefficient(row, 1), row.b, low, high);
        if (!part) continue;
        graph.lines[i].drawn = true;
        graph.lines[i].from = ToPoint(part->first);
        graph.lines[i].to = ToPoint(part->second);
    }

    if (graph.region == LpRegion::Empty) return graph;

    // Only upper sides are added, because the planes already hold x1 ≥ 0 and x2 ≥ 0.
    std::vector<HalfPlane> boxed = planes;
    boxed.push_back({1, 0, high.x1});
    boxed.push_back({0, 1, high.x2});
    for (const Exact& point : Vertices(boxed)) graph.shaded.push_back(ToPoint(point));

    std::optional<Rational> best;
    for (const Exact& v : corners) {
        LpGraphVertex vertex{v.x1, v.x2, problem.c[0] * v.x1 + problem.c[1] * v.x2, ToPoint(v), false};
        const Rational score = vertex.value * sense;
        if (!best || score > *best) best = score;
        graph.vertices.push_back(std::move(vertex));
    }
    // One improving direction rules out an optimum, so this returns before a vertex is marked or a
    // level line is set.
    for (const Exact& d : rays)
        if (sgn(gain(d)) > 0) {
            graph.outcome = LpOutcome::Unbounded;
            graph.ray = ToPoint(d);
            return graph;
        }
    // Exact values make equality a sound test for ties: both ends of an optimal edge match, and
    // with a zero objective every vertex does.
    for (std::size_t i = 0; i < graph.vertices.size(); ++i)
        if (graph.vertices[i].value * sense == *best) {
            graph.vertices[i].optimal = true;
            graph.optimalVertices.push_back(i);
        }
    graph.outcome = graph.optimalVertices.size() > 1 ? LpOutcome::SeveralOptima : LpOutcome::Optimal;
    // No ray improves at this point, so one with zero gain extends the optimum from the best
    // vertex. Maximising −x2 with no constraints has the single vertex (0, 0), yet all of (t, 0)
    // is optimal.
    for (const Exact& d : rays)
        if (sgn(gain(d)) == 0) {
            graph.outcome = LpOutcome::SeveralOptima;
            graph.ray = ToPoint(d);
            break;
        }
    graph.levelValue = graph.vertices[graph.optimalVertices.front()].value;
    // A zero objective has no level line: Clip returns nothing and levelDrawn stays false.
    if (const auto level = Clip(problem.c[0], problem.c[1], graph.levelValue, low, high)) {
        graph.levelDrawn = true;
        graph.levelFrom = ToPoint(level->first);
        graph.levelTo = ToPoint(level->second);
    }
    return graph;
}
