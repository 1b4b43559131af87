#include "Clipping.hpp"

#include <algorithm>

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

// The part of the segment from a to b inside the box, as the fractions of it where it enters and
// leaves; false when none of it is.
bool clipSegment(Point a, Point b, const Rect& box, double& enter, double& leave) {
    enter = 0;
    leave = 1;
    const double d[] = {b.x - a.x, a.x - b.x, b.y - a.y, a.y - b.y};
    const double room[] = {box.maxX() - a.x, a.x - box.minX(), box.maxY() - a.y, a.y - box.minY()};
    for (int i = 0; i < 4; ++i) {
        if (d[i] == 0) {
            if (room[i] < 0)
                return false;
        } else if (d[i] > 0) {
            leave = std::min(leave, room[i] / d[i]);
        } else {
            enter = std::max(enter, room[i] / d[i]);
        }
    }
    return enter <= leave;
}

Point along(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

std::vector<std::vector<Point>> clipLine(const std::vector<Point>& line, const Rect& box) {
    std::vector<std::vector<Point>> runs;
    bool open = false; // the last run goes on from the previous segment's end
    for (std::size_t i = 1; i < line.size(); ++i) {
        double enter = 0, leave = 0;
        if (!clipSegment(line[i - 1], line[i], box, enter, leave)) {
            open = false;
            continue;
        }
        if (!open || enter > 0)
            runs.push_back({along(line[i - 1], line[i], enter)});
        runs.back().push_back(along(line[i - 1], line[i], leave));
        open = leave == 1;
    }
    return runs;
}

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
