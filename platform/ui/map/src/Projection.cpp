/*
 * Converts between coordinates, a Mercator world one unit wide whose y grows southwards, and
 * points of a frame. A viewport reduces a region to a centre and one scale, the points per world
 * width, which its conversions share. Panning and zooming build a viewport of the old region, move
 * the centre in world units and turn it back into a region.
 */
#include "ui/map/Projection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::map {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double minLongitudeDelta = 0.0005;

// Mercator's y runs to infinity at the poles, so latitudes are limited before they are projected.
double clampLatitude(double latitude) {
    return std::clamp(latitude, -maxLatitude, maxLatitude);
}

// The world's height between the two latitudes that bound a span around `center`.
double worldHeight(double center, double latitudeDelta) {
    double north = toWorld({clampLatitude(center + latitudeDelta / 2), 0}).y;
    double south = toWorld({clampLatitude(center - latitudeDelta / 2), 0}).y;
    return std::abs(south - north);
}

// Gives a value from -180 to 180, so 190 becomes -170.
double wrapLongitude(double longitude) {
    return std::remainder(longitude, 360.0);
}

// Stops the centre at the map's top and bottom edges, while x may leave 0 to 1 because the
// longitude is wrapped afterwards.
MapRegion centredAt(WorldPoint world, MapSpan span) {
    world.y = std::clamp(world.y, 0.0, 1.0);
    MapCoordinate c = fromWorld(world);
    c.longitude = wrapLongitude(c.longitude);
    return {c, span};
}

} // namespace

WorldPoint toWorld(MapCoordinate coordinate) {
    double phi = clampLatitude(coordinate.latitude) * pi / 180;
    return {(coordinate.longitude + 180) / 360, (1 - std::log(std::tan(pi / 4 + phi / 2)) / pi) / 2};
}

MapCoordinate fromWorld(WorldPoint point) {
    double latitude = std::atan(std::sinh(pi * (1 - 2 * point.y))) * 180 / pi;
    return {latitude, point.x * 360 - 180};
}

Viewport::Viewport(const MapRegion& region, Size size) : middle(toWorld(region.center)), frame(size) {
    double wide = std::max(region.span.longitudeDelta, minLongitudeDelta) / 360;
    double high = std::max(worldHeight(region.center.latitude, region.span.latitudeDelta), 1e-9);
    // The smaller scale fits the whole span both ways. In a 400 by 400 frame, a span 0.1 worlds
    // wide and 0.2 high gives min(4000, 2000) = 2000.
    scale = std::min(size.width / wide, size.height / high);
    // Catches an empty frame and NaN as well; other methods divide by the scale.
    if (!(scale > 0))
        scale = 1;
}

Point Viewport::pointOfWorld(WorldPoint world) const {
    return {frame.width / 2 + (world.x - middle.x) * scale, frame.height / 2 + (world.y - middle.y) * scale};
}

Point Viewport::point(MapCoordinate coordinate) const {
    // With the centre at 179° (x 0.997), a pin at -179° (x 0.003) moves to 1.003.
    WorldPoint world = toWorld(coordinate);
    // The copy of the world nearest the centre, so a pin across the antimeridian is still drawn.
    world.x -= std::round(world.x - middle.x);
    return pointOfWorld(world);
}

MapCoordinate Viewport::coordinate(Point p) const {
    WorldPoint world{middle.x + (p.x - frame.width / 2) / scale, middle.y + (p.y - frame.height / 2) / scale};
    world.y = std::clamp(world.y, 0.0, 1.0);
    MapCoordinate c = fromWorld(world);
    c.longitude = wrapLongitude(c.longitude);
    return c;
}

MapCoordinate Viewport::southWest() const {
    MapCoordinate c = coordinate({0, frame.height});
    // A frame a world wide or more has no meaningful edge longitude: 1.5 worlds centred on 0°
    // would start at -270°, wrapped to 90°.
    if (frame.width / scale >= 1)
        c.longitude = -180;
    return c;
}

MapCoordinate Viewport::northEast() const {
    MapCoordinate c = coordinate({frame.width, 0});
    if (frame.width / scale >= 1)
        c.longitude = 180;
    return c;
}

MapRegion panned(const MapRegion& region, Size size, double dx, double dy) {
    Viewport view(region, size);
    WorldPoint c = view.center();
    return centredAt({c.x - dx / view.pointsPerWorld(), c.y - dy / view.pointsPerWorld()}, region.span);
}

MapRegion zoomed(const MapRegion& region, Size size, double factor, Point anchor) {
    if (!(factor > 0))
        return region;
    double lonDelta = std::clamp(region.span.longitudeDelta / factor, minLongitudeDelta, 360.0);
    // The factor left after clamping, used for latitude and scale too: 180° zoomed by 0.25 stops
    // at 360°, so 0.5 applies.
    double applied = region.span.longitudeDelta / lonDelta;
    MapSpan span{std::clamp(region.span.latitudeDelta / applied, minLongitudeDelta, 180.0), lonDelta};
    Viewport before(region, size);
    MapCoordinate fixed = before.coordinate(anchor);
    WorldPoint anchorWorld = toWorld(fixed);
    // The coordinate came back wrapped, so return to the copy of the world nearest the centre.
    anchorWorld.x -= std::round(anchorWorld.x - before.center().x);
    double scale = before.pointsPerWorld() * applied;
    // Solves pointOfWorld for the centre that puts the anchor's place back at `anchor` under the
    // new scale.
    return centredAt({anchorWorld.x - (anchor.x - size.width / 2) / scale,
                      anchorWorld.y - (anchor.y - size.height / 2) / scale},
                     span);
}

} // namespace ui::map
