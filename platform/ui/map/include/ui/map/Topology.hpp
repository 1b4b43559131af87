#pragma once

#include "ui/Node.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Polygons of a TopoJSON topology (the format of the world-atlas package): quantised,
// delta-encoded arcs shared between rings, turned back into rings of coordinates; and the arcs
// that two of its geometries share, the borders between countries.
//
//   auto land = ui::map::decodeTopology(json, "land");          // every polygon of objects.land
//   auto borders = ui::map::decodeSharedArcs(json, "countries"); // lines between two countries
namespace ui::map {

struct TopologyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Ring = std::vector<MapCoordinate>;

// A bounding box for culling; `west` lies within [-180, 180) and `east` may lie beyond 180.
struct Bounds {
    double west = 180;
    double east = -180;
    double south = 90;
    double north = -90;
    void include(const Ring& ring);
};

// One polygon: its outer ring, then its holes; boxed by its outer ring. A ring that crosses the
// antimeridian continues beyond ±180° instead of jumping back.
struct Polygon : Bounds {
    std::vector<Ring> rings;
};

// An open line such as a border or a river, continued beyond ±180° like a ring; `rank` orders
// lines of one kind by importance (1 the most important).
struct Line : Bounds {
    Ring points;
    int rank = 1;
};

// The polygons of the object `objectName` (a Polygon, a MultiPolygon or a GeometryCollection of
// them; other geometries are skipped). Throws TopologyError for text that is not such a topology,
// an arc index that is not an integer naming one of its arcs, or positions too large for doubles.
std::vector<Polygon> decodeTopology(std::string_view json, const std::string& objectName);

// The arcs of the object `objectName` that two different geometries of it use, each once; errors
// as for decodeTopology.
std::vector<Line> decodeSharedArcs(std::string_view json, const std::string& objectName);

} // namespace ui::map
