#pragma once

#include "WorldShapes.hpp"
#include "ui/map/Projection.hpp"

#include <optional>
#include <vector>

namespace ui::map {

// GSHHG's land within the sea shores, one shape for each bin the view shows, in the detail that
// strays at most half a point from the shore. The land of neighbouring bins meets along their
// sides, so filled together in one path it shows no seams. Each bin is read from the land file the
// build converts the first time a view shows it (main thread); the shapes stay valid for the
// process. Nothing when the file cannot be read.
std::optional<std::vector<const WorldShape*>> landIn(const Viewport& view);

} // namespace ui::map
