/*
 * Projects rings and lines to the world square, cuts their points into runs with a box each, and
 * joins those boxes into one per shape. Both `inWorld` overloads keep their results by the address
 * of the data set, while `areaInWorld` projects afresh at each call.
 */
#include "WorldShapes.hpp"

#include <algorithm>
#include <map>
#include <span>

namespace ui::map {
namespace {

constexpr std::size_t runLength = 64;

// `overlap` is 1 for lines, whose runs each end where the next begins so no segment is lost.
WorldPath pathOf(const Ring& ring, std::size_t overlap) {
    WorldPath path;
    path.points.reserve(ring.size());
    for (const MapCoordinate& c : ring)
        path.points.push_back(toWorld(c));
    // A line of 65 points gives the single run [0, 65), as a second one from 64 would hold no
    // segment; a ring of 65 gives [0, 64) and [64, 65).
    for (std::size_t first = 0; first + overlap < path.points.size(); first += runLength) {
        WorldPath::Run run{first, std::min(first + runLength + overlap, path.points.size()), {}};
        for (std::size_t i = run.first; i < run.end; ++i)
            run.box.include(path.points[i]);
        path.runs.push_back(run);
    }
    return path;
}

WorldShape shapeOf(std::span<const Ring> rings, std::size_t overlap, int rank) {
    WorldShape shape;
    shape.rank = rank;
    for (const Ring& ring : rings) {
        shape.paths.push_back(pathOf(ring, overlap));
        // Two opposite corners of a run's box stand for all its points. An empty ring has no runs,
        // so it leaves the shape's box alone.
        for (const WorldPath::Run& run : shape.paths.back().runs) {
            shape.box.include({run.box.minX, run.box.minY});
            shape.box.include({run.box.maxX, run.box.maxY});
        }
    }
    return shape;
}

} // namespace

void WorldBox::include(WorldPoint p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

WorldShape areaInWorld(std::span<const Ring> rings) {
    return shapeOf(rings, 0, 1);
}

const std::vector<WorldShape>& inWorld(const std::vector<Polygon>& polygons) {
    // The key is the vector's address, not its content: a vector changed later, or another one at
    // the same address, would get the old shapes. Map nodes do not move, so references handed out
    // survive later insertions.
    static std::map<const void*, std::vector<WorldShape>> projected;
    auto [it, added] = projected.try_emplace(&polygons);
    if (added)
        for (const Polygon& polygon : polygons)
            it->second.push_back(areaInWorld(polygon.rings));
    return it->second;
}

const std::vector<WorldShape>& inWorld(const std::vector<Line>& lines) {
    static std::map<const void*, std::vector<WorldShape>> projected;
    auto [it, added] = projected.try_emplace(&lines);
    if (added)
        for (const Line& line : lines)
            it->second.push_back(shapeOf({&line.points, 1}, 1, line.rank));
    return it->second;
}

} // namespace ui::map
