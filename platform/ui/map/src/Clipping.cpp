#include "Clipping.hpp"

namespace ui::map {
namespace {

// Keeps the part of `ring` on the inner side of one edge of the box.
template <class Inside, class Cross>
std::vector<Point> clipEdge(const std::vector<Point>& ring, Inside inside, Cross cross) {
    std::vector<Point> out;
    if (ring.empty())
        return out;
    out.reserve(ring.size() + 4);
    Point previous = ring.back();
    for (const Point& p : ring) {
        bool in = inside(p), wasIn = inside(previous);
        if (in != wasIn)
            out.push_back(cross(previous, p));
        if (in)
            out.push_back(p);
        previous = p;
    }
    return out;
}

Point atX(Point a, Point b, double x) {
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}
Point atY(Point a, Point b, double y) {
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

} // namespace

std::vector<Point> clipRing(const std::vector<Point>& ring, const Rect& box) {
    const double left = box.minX(), right = box.maxX(), top = box.minY(), bottom = box.maxY();
    auto out = clipEdge(
        ring, [&](Point p) { return p.x >= left; }, [&](Point a, Point b) { return atX(a, b, left); });
    out = clipEdge(
        out, [&](Point p) { return p.x <= right; }, [&](Point a, Point b) { return atX(a, b, right); });
    out = clipEdge(
        out, [&](Point p) { return p.y >= top; }, [&](Point a, Point b) { return atY(a, b, top); });
    return clipEdge(
        out, [&](Point p) { return p.y <= bottom; }, [&](Point a, Point b) { return atY(a, b, bottom); });
}

} // namespace ui::map
