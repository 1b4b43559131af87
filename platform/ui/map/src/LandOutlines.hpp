#pragma once

#include "ui/map/Topology.hpp"

#include <vector>

namespace ui::map {

enum class Detail { coarse, fine }; // Natural Earth 1:110m and 1:50m

// The land polygons of the installed world-atlas package, decoded on first use (main thread).
// Empty when the file cannot be read, so the map still shows water and its overlays.
const std::vector<Polygon>& landOutlines(Detail detail);

} // namespace ui::map
