#pragma once

#include "ui/map/Topology.hpp"

#include <vector>

namespace ui::map {

// GSHHG's lakes and rivers from the water file the build converts, read on first use (main
// thread). Each polygon is one ring: a lake's shore, an island in a lake or a pond on such an
// island, which nest so that they fill under the even-odd rule. A river's rank is its class, 1 for
// the largest. Empty when the file cannot be read.
const std::vector<Polygon>& lakes();
const std::vector<Line>& rivers();

} // namespace ui::map
