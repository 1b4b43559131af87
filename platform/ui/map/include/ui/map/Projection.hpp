#pragma once

#include "ui/Geometry.hpp"
#include "ui/Node.hpp"

// Web Mercator for the map view: a region shown in a frame, and the region after a pan or a zoom.
//
//   ui::map::Viewport view(region, frame.size);
//   ui::Point p = view.point({51.5, -0.12});           // points from the frame's top-left corner
//   region = ui::map::panned(region, frame.size, 40, 0); // the content follows a drag 40 points right
namespace ui::map {

// Mercator is unbounded at the poles; the map stops where the square world ends.
inline constexpr double maxLatitude = 85.0511287798;

// A position on the unit square of the world: x from 0 (180° W) to 1 (180° E), y from 0 (north
// edge) to 1 (south edge).
struct WorldPoint {
    double x = 0;
    double y = 0;
};
WorldPoint toWorld(MapCoordinate coordinate);
MapCoordinate fromWorld(WorldPoint point);

// A region fitted into a frame: the scale is the largest at which both of the region's spans fit,
// and the region's centre is the frame's centre.
class Viewport {
public:
    Viewport(const MapRegion& region, Size size);

    Point point(MapCoordinate coordinate) const;
    Point pointOfWorld(WorldPoint world) const; // no wrapping to the nearest copy of the world
    MapCoordinate coordinate(Point point) const;
    double pointsPerWorld() const { return scale; }
    WorldPoint center() const { return middle; }
    Size size() const { return frame; }
    // The visible box; its west longitude is above the east one when it crosses the antimeridian.
    MapCoordinate southWest() const;
    MapCoordinate northEast() const;

private:
    WorldPoint middle;
    double scale;
    Size frame;
};

// The region after the content was dragged by (dx, dy) points: what lay under the pointer stays
// under it. Longitudes wrap around; the centre stays within the Mercator square.
MapRegion panned(const MapRegion& region, Size size, double dx, double dy);

// The region after zooming by `factor` (above 1 zooms in) about `anchor` (points from the frame's
// corner), which keeps its coordinate. Spans stay between a few metres and the whole world.
MapRegion zoomed(const MapRegion& region, Size size, double factor, Point anchor);

} // namespace ui::map
