#pragma once

#include "ui/map/Topology.hpp"

#include <vector>

namespace ui::map {

enum class Detail { coarse, fine, finest }; // Natural Earth 1:110m, 1:50m and 1:10m

// The land polygons and the borders between countries of the installed world-atlas package, each
// detail decoded on first use (main thread). Empty when the file cannot be read, so the map still
// shows water and its other overlays.
const std::vector<Polygon>& landOutlines(Detail detail);
const std::vector<Line>& countryBorders(Detail detail);

} // namespace ui::map
