#pragma once

#include "ui/Element.hpp"
#include "ui/Geometry.hpp"
#include "ui/draw/Canvas.hpp"

#include <functional>

// The hook through which the map layer (platform_ui_map) draws ui::Map elements. Without a
// painter a map is drawn as a plain land-coloured area.
//
//   ui::setMapPainter([](ui::draw::Canvas& c, const ui::Element& map, ui::Rect frame) { ... });
namespace ui {

// Draws one map element into `frame` (window coordinates, points); the canvas is not clipped.
using MapPainter = std::function<void(draw::Canvas& canvas, const Element& map, Rect frame)>;

// Installs the painter for every renderer of the process; main thread only.
void setMapPainter(MapPainter painter);
const MapPainter& mapPainter();

// A style colour as the renderer paints it (named colours from the asset catalogue).
draw::Rgba paintedColor(const Color& color);

} // namespace ui
