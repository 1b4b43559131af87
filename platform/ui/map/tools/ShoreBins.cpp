/*
 * Turns the shore pieces of one bin into closed land rings, and thins such rings for coarser
 * views. Both jobs rest on `around`, which gives a point on the bin's sides a single number along
 * the perimeter: `landRings` uses it to find the next run and the corners between, `simplified` to
 * tell which points must stay.
 */
#include "ShoreBins.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ui::map {
namespace {

constexpr std::int64_t side = binEdge;
constexpr std::int64_t perimeter = 4 * side;

// Where a point on the bin's sides lies along them, counter-clockwise from the south-west corner;
// -1 for a point inside.
std::int64_t around(BinPoint p) {
    // The order of the tests gives each corner one value, 0, side, 2 * side and 3 * side, and
    // keeps results below `perimeter`.
    if (p.y == 0)
        return p.x;
    if (p.x == binEdge)
        return side + p.y;
    if (p.y == binEdge)
        return 2 * side + (side - p.x);
    if (p.x == 0)
        return 3 * side + (side - p.y);
    return -1;
}

// Counter-clockwise distance, from 0 to perimeter - 1. The second modulo handles a negative
// difference: from 3.5 sides to 0.5 is 1 side, not -3.
std::int64_t ahead(std::int64_t from, std::int64_t to) {
    return ((to - from) % perimeter + perimeter) % perimeter;
}

// In the order of `around`, so a corner's index is its position divided by `side`.
constexpr BinPoint corners[] = {{0, 0}, {binEdge, 0}, {binEdge, binEdge}, {0, binEdge}};

// The corners passed going counter-clockwise from `from` to `to`, in that order.
void addCorners(BinRing& ring, std::int64_t from, std::int64_t to) {
    std::int64_t span = ahead(from, to);
    // From 2.5 sides to 0.5 the span is 2 sides, so the corners at 3 and 4 sides are added, the
    // latter as index 0. The strict comparisons leave out a corner on which a run itself ends or
    // starts, which is already in the ring.
    for (int k = 1; k <= 4; ++k) {
        std::int64_t corner = (from / side + k) * side; // the k-th corner ahead of `from`
        if (ahead(from, corner) > 0 && ahead(from, corner) < span)
            ring.push_back(corners[(corner / side) % 4]);
    }
}

// Distance to the segment from a to b, not to the endless line through them; when a and b
// coincide, it is the distance to that point.
double distance(BinPoint p, BinPoint a, BinPoint b) {
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y, px = double(p.x) - a.x, py = double(p.y) - a.y;
    double length = dx * dx + dy * dy;
    double t = length > 0 ? std::clamp((px * dx + py * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(px - t * dx, py - t * dy);
}

// Marks the points of ring[from..to] (indices modulo its size) that keep the stretch within
// `tolerance` of the original (Douglas-Peucker).
void keepWithin(const BinRing& ring, std::size_t from, std::size_t to, double tolerance,
                std::vector<bool>& kept) {
    std::size_t n = ring.size();
    // A stack of stretches still to check takes the place of recursion, so a long outline cannot
    // exhaust the call stack. The two ends are not marked here; the caller does that.
    std::vector<std::pair<std::size_t, std::size_t>> stretches{{from, to}};
    while (!stretches.empty()) {
        auto [a, b] = stretches.back();
        stretches.pop_back();
        double farthest = 0;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i)
            if (double d = distance(ring[i % n], ring[a % n], ring[b % n]); d > farthest) {
                farthest = d;
                at = i;
            }
        if (farthest > tolerance) {
            kept[at % n] = true;
            stretches.push_back({a, at});
            stretches.push_back({at, b});
        }
    }
}

BinRing simplifiedRing(const BinRing& ring, double tolerance) {
    std::size_t n = ring.size();
    std::vector<bool> kept(n, false);
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < n; ++i)
        if (around(ring[i]) >= 0)
            anchors.push_back(i);
    // Without points on the sides nothing is fixed, and two anchors are chosen so that the ring
    // falls into two stretches.
    if (anchors.empty()) { // an island: from its first point to the point farthest from it and back
        std::size_t far = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (distance(ring[i], ring[0], ring[0]) > distance(ring[far], ring[0], ring[0]))
                far = i;
        if (distance(ring[far], ring[0], ring[0]) <= tolerance)
            return {};
        anchors = {0, far};
    }
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        std::size_t from = anchors[k];
        // The last stretch wraps round to the first anchor: with anchors 2 and 5 in a ring of 8,
        // the stretches are 2 to 5 and 5 to 10, where 10 stands for point 2. A lone anchor gets
        // the whole ring as its stretch.
        std::size_t to = k + 1 < anchors.size() ? anchors[k + 1] : anchors[0] + n;
        kept[from] = true;
        keepWithin(ring, from, to, tolerance, kept);
    }
    BinRing out;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i])
            out.push_back(ring[i]);
    // Fewer than three points enclose no area; `simplified` drops the ring when it is empty.
    if (out.size() < 3)
        out.clear();
    return out;
}

} // namespace

BinLand simplified(const BinLand& land, double tolerance) {
    BinLand out;
    for (const BinRing& ring : land)
        if (BinRing simple = simplifiedRing(ring, tolerance); !simple.empty())
            out.push_back(std::move(simple));
    return out;
}

BinLand landRings(const std::vector<ShorePiece>& pieces, bool landAtCorners) {
    std::vector<const ShorePiece*> runs;
    BinLand rings;
    // An open piece that does not both start and end on the sides cannot be closed along them, so
    // it is left out.
    for (const ShorePiece& piece : pieces) {
        if (piece.closed)
            rings.push_back(piece.points);
        else if (piece.points.size() >= 2 && around(piece.points.front()) >= 0 &&
                 around(piece.points.back()) >= 0)
            runs.push_back(&piece);
    }
    if (runs.empty()) {
        if (landAtCorners)
            rings.insert(rings.begin(), BinRing(std::begin(corners), std::end(corners)));
        return rings;
    }
    std::vector<bool> used(runs.size(), false);
    for (std::size_t first = 0; first < runs.size(); ++first) {
        if (used[first])
            continue;
        BinRing ring;
        // The land lies left of a run, so its edge continues counter-clockwise to the nearest
        // start. A single run from 0.5 sides (south) to 2.5 (north) finds its own start again and
        // is closed through the two western corners.
        for (std::size_t run = first;;) {
            used[run] = true;
            ring.insert(ring.end(), runs[run]->points.begin(), runs[run]->points.end());
            std::int64_t leaves = around(runs[run]->points.back());
            std::size_t next = 0;
            // Used runs are compared too: meeting one is what ends the ring.
            for (std::size_t i = 1; i < runs.size(); ++i)
                if (ahead(leaves, around(runs[i]->points.front())) <
                    ahead(leaves, around(runs[next]->points.front())))
                    next = i;
            // Comes before the test below, since the closing stretch needs its corners as well.
            addCorners(ring, leaves, around(runs[next]->points.front()));
            if (used[next])
                break; // back at the first run, or a run taken twice in data that does not close
            run = next;
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

} // namespace ui::map
