#pragma once

#include "ui/map/Projection.hpp"
#include "ui/map/Topology.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace ui::map {

// A box on the unit square of the world.
struct WorldBox {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    void include(WorldPoint p);
};

// A ring or line projected to the world square once, in runs of points with their boxes, so that a
// frame moves only what it shows and passes over the rest of a continent's outline by run.
struct WorldPath {
    struct Run {
        std::size_t first = 0, end = 0; // [first, end) of points
        WorldBox box;
    };
    std::vector<WorldPoint> points;
    std::vector<Run> runs; // the runs of a line share their end points
};

struct WorldShape {
    std::vector<WorldPath> paths;
    WorldBox box;
    int rank = 1;
};

// An area of rings that fill under the even-odd rule, projected now.
WorldShape areaInWorld(std::span<const Ring> rings);

// The shapes of a data set that lives as long as the process (the map's land, borders, lakes and
// rivers), projected at the first call for it. Main thread.
const std::vector<WorldShape>& inWorld(const std::vector<Polygon>& polygons);
const std::vector<WorldShape>& inWorld(const std::vector<Line>& lines);

} // namespace ui::map
