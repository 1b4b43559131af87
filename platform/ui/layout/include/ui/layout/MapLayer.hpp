#pragma once

#include "ui/Element.hpp"
#include "ui/Geometry.hpp"
#include "ui/draw/Canvas.hpp"

#include <functional>

// The hooks through which the map layer (platform_ui_map) draws ui::Map elements, pans and zooms them.
// Without a painter a map is drawn as a plain land-coloured area.
//
//   ui::setMapPainter([](ui::draw::Canvas& c, const ui::Element& map, ui::Rect frame) { ... });
namespace ui {

// Draws one map element into `frame` (window coordinates, points); the canvas is not clipped.
using MapPainter = std::function<void(draw::Canvas& canvas, const Element& map, Rect frame)>;

// Installs the painter for every renderer of the process; main thread only.
void setMapPainter(MapPainter painter);
const MapPainter& mapPainter();

// The region after the content of a map of `size` points was dragged by (dx, dy) points; the
// window host pans maps through it. The map layer installs its projection's; without one the host
// moves the centre by the span's share of the drag.
using MapPan = std::function<MapRegion(const MapRegion& region, Size size, double dx, double dy)>;
void setMapPan(MapPan pan);
const MapPan& mapPan();

// The region after zooming by `factor` (above 1 zooms in) about `anchor`, in points from the
// map's corner; without one the host leaves the region as it is.
using MapZoom = std::function<MapRegion(const MapRegion& region, Size size, double factor, Point anchor)>;
void setMapZoom(MapZoom zoom);
const MapZoom& mapZoom();

// A style colour as the renderer paints it (named colours from the asset catalogue).
draw::Rgba paintedColor(const Color& color);

} // namespace ui
