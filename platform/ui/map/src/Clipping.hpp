#pragma once

#include "ui/Geometry.hpp"

#include <vector>

namespace ui::map {

// The part of a closed ring inside `box` (Sutherland-Hodgman, one edge of the box at a time).
// Concave rings may gain edges along the box's sides; they lie outside what is shown when the box
// reaches beyond the frame, and they cancel out under the even-odd rule.
std::vector<Point> clipRing(const std::vector<Point>& ring, const Rect& box);

// The parts of an open line inside `box`, each a run of points (Liang-Barsky, one segment at a time).
std::vector<std::vector<Point>> clipLine(const std::vector<Point>& line, const Rect& box);

} // namespace ui::map
