#pragma once

#include "ui/Geometry.hpp"
#include "ui/Node.hpp"
#include "ui/draw/Canvas.hpp"

// The map view's drawing: water, Natural Earth land and country borders, GSHHG lakes and rivers,
// town labels from the gazetteer, the user's position and the annotation pins of a ui::Map, in Web
// Mercator (see ui/map/Projection.hpp). Each data set is read the first time a zoom shows it.
//
//   ui::map::install();                  // once, before the first frame: renderers draw maps
//   ui::Renderer renderer(host.runtime());
//   renderer.snapshot("map.png");
namespace ui::map {

// Makes every renderer of the process draw ui::Map elements with drawMap, and the window host pan and
// zoom them in Web Mercator. Main thread.
void install();

// Draws `map` into `frame` (points), clipped to it.
void drawMap(draw::Canvas& canvas, const MapProps& map, Rect frame);

} // namespace ui::map
