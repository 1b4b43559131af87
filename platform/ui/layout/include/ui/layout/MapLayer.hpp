#pragma once

#include "ui/Element.hpp"
#include "ui/Geometry.hpp"
#include "ui/draw/Canvas.hpp"

#include <functional>

// The one hook through which the map layer (platform_ui_map) draws ui::Map elements, pans and
// zooms them. Without it a map is drawn as a plain land-coloured area, a drag moves its centre by
// the span's share and the wheel leaves it as it is.
//
//   ui::installMapLayer({.paint = ..., .pan = ..., .zoom = ...});
namespace ui {

struct MapLayer {
    // Draws one map element into `frame` (window coordinates, points); the canvas is not clipped.
    std::function<void(draw::Canvas& canvas, const Element& map, Rect frame)> paint;
    // The region after the content of a map of `size` points was dragged by (dx, dy) points.
    std::function<MapRegion(const MapRegion& region, Size size, double dx, double dy)> pan;
    // The region after zooming by `factor` (above 1 zooms in) about `anchor`, in points from the
    // map's corner.
    std::function<MapRegion(const MapRegion& region, Size size, double factor, Point anchor)> zoom;
};

// Installs the layer for every renderer and window of the process; both are main thread only
// (asserted in debug builds), like everything that draws or handles input.
void installMapLayer(MapLayer layer);
const MapLayer& mapLayer();

// A style colour as the renderer paints it (named colours from the asset catalogue).
draw::Rgba paintedColor(const Color& color);

} // namespace ui
