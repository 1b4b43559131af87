#pragma once

#include "ui/Node.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Polygons of a TopoJSON topology (the format of the world-atlas package): quantised,
// delta-encoded arcs shared between rings, turned back into rings of coordinates.
//
//   auto land = ui::map::decodeTopology(json, "land"); // every polygon of objects.land
namespace ui::map {

struct TopologyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Ring = std::vector<MapCoordinate>;

// One polygon: its outer ring, then its holes; with its bounding box for culling. A ring that
// crosses the antimeridian continues beyond ±180° instead of jumping back.
struct Polygon {
    std::vector<Ring> rings;
    double west = 0;
    double east = 0;
    double south = 0;
    double north = 0;
};

// The polygons of the object `objectName` (a Polygon, a MultiPolygon or a GeometryCollection of
// them; other geometries are skipped). Throws TopologyError for text that is not such a topology,
// an arc index that is not an integer naming one of its arcs, or positions too large for doubles.
std::vector<Polygon> decodeTopology(std::string_view json, const std::string& objectName);

} // namespace ui::map
