#pragma once

#include "ui/map/Projection.hpp"

#include <string>
#include <vector>

namespace ui::map {

struct TownLabel {
    std::string name;
    MapCoordinate coordinate;
};

// The largest towns of the gazetteer in the view, more of the smaller ones as the map zooms in.
// None when the gazetteer is not available. Main thread.
std::vector<TownLabel> townLabels(const Viewport& view);

} // namespace ui::map
