#pragma once

#include "ui/draw/Text.hpp"
#include "ui/map/Projection.hpp"

#include <string>
#include <vector>

namespace ui::map {

// A town's name set below its dot; `box` (points from the frame's corner) holds both.
struct TownLabel {
    std::string name;
    MapCoordinate coordinate;
    draw::TextBlock text;
    Rect box;
};

// The towns of the gazetteer in the view that can be labelled without one label touching another:
// the more populous first, smaller towns as the map zooms in, as many as find room. None when the
// gazetteer is not available. Main thread; the result stays valid until the next call.
const std::vector<TownLabel>& townLabels(const Viewport& view);

// Where a label's dot sits in its box, and its size.
Point dotOf(const TownLabel& label);
inline constexpr double townDotRadius = 2;

} // namespace ui::map
