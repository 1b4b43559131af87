#include "Clipping.hpp"
#include "LandOutlines.hpp"
#include "MapPins.hpp"
#include "TownLabels.hpp"
#include "ui/draw/Text.hpp"
#include "ui/layout/MapLayer.hpp"
#include "ui/map/MapView.hpp"
#include "ui/map/Projection.hpp"

#include <cairo.h>
#include <cmath>
#include <numbers>

namespace ui::map {
namespace {

constexpr draw::Rgba water = draw::Rgba::hex(0xAAD3DF);
constexpr draw::Rgba land = draw::Rgba::hex(0xF2EFE9);
constexpr draw::Rgba coast = draw::Rgba::hex(0x9DB8C2);
constexpr draw::Rgba labelInk = draw::Rgba::hex(0x3C3C43);
constexpr draw::Rgba townDot = draw::Rgba::hex(0x6E6E73);

void setColor(cairo_t* cr, draw::Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The coarse outlines for views of a large part of the world, the finer ones closer in.
Detail detailFor(const Viewport& view) {
    return view.size().width / view.pointsPerWorld() > 0.15 ? Detail::coarse : Detail::fine;
}

// Far outside the frame the outline is cut away, which keeps the path small and within the range
// the rasteriser handles quickly at street-level zoom.
constexpr double clipMargin = 8;

void addRing(cairo_t* cr, const Ring& ring, const Viewport& view, double worldOffset, Point origin) {
    std::vector<Point> points;
    points.reserve(ring.size());
    for (const MapCoordinate& c : ring) {
        WorldPoint w = toWorld(c);
        w.x += worldOffset;
        points.push_back(view.pointOfWorld(w));
    }
    Size s = view.size();
    points =
        clipRing(points, {{-clipMargin, -clipMargin}, {s.width + 2 * clipMargin, s.height + 2 * clipMargin}});
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, origin.x + points[i].x, origin.y + points[i].y);
        else
            cairo_line_to(cr, origin.x + points[i].x, origin.y + points[i].y);
    }
    if (!points.empty())
        cairo_close_path(cr);
}

bool visible(const Polygon& polygon, const Viewport& view, double worldOffset) {
    Point nw = view.pointOfWorld(
        WorldPoint{toWorld({polygon.north, polygon.west}).x + worldOffset, toWorld({polygon.north, 0}).y});
    Point se = view.pointOfWorld(
        WorldPoint{toWorld({polygon.south, polygon.east}).x + worldOffset, toWorld({polygon.south, 0}).y});
    Size s = view.size();
    return se.x >= 0 && nw.x <= s.width && se.y >= 0 && nw.y <= s.height;
}

void drawLand(cairo_t* cr, const Viewport& view, Point origin) {
    const auto& polygons = landOutlines(detailFor(view));
    // Copies of the world to the left and right, for views across the antimeridian or wider than it.
    double half = view.size().width / 2 / view.pointsPerWorld();
    int from = int(std::floor(view.center().x - half)), to = int(std::floor(view.center().x + half));
    cairo_new_path(cr);
    for (int k = from; k <= to; ++k) {
        for (const Polygon& polygon : polygons) {
            if (!visible(polygon, view, k))
                continue;
            for (const Ring& ring : polygon.rings)
                addRing(cr, ring, view, k, origin);
        }
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, land);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.75);
    setColor(cr, coast);
    cairo_stroke(cr);
}

bool overlap(const draw::Rect& a, const draw::Rect& b) {
    return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

void drawLabels(draw::Canvas& canvas, const Viewport& view, Point origin) {
    std::vector<draw::Rect> taken;
    for (const TownLabel& town : townLabels(view)) {
        Point p = view.point(town.coordinate);
        draw::TextBlock text(town.name, {.size = 11, .weight = draw::weights::medium});
        draw::Rect box{origin.x + p.x - text.size().width / 2, origin.y + p.y + 4, text.size().width,
                       text.size().height};
        bool overlaps = false;
        for (const draw::Rect& other : taken)
            overlaps = overlaps || overlap(box, other);
        if (overlaps)
            continue; // larger towns come first and keep their place
        taken.push_back(box);
        cairo_t* cr = canvas.cairo();
        cairo_new_path(cr);
        cairo_arc(cr, origin.x + p.x, origin.y + p.y, 2, 0, 2 * std::numbers::pi);
        setColor(cr, townDot);
        cairo_fill(cr);
        canvas.drawText(text, {box.x, box.y}, labelInk);
    }
}

} // namespace

void drawMap(draw::Canvas& canvas, const MapProps& map, Rect frame) {
    if (frame.size.width <= 0 || frame.size.height <= 0)
        return;
    Viewport view(map.region.get(), frame.size);
    cairo_t* cr = canvas.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    cairo_clip(cr);
    setColor(cr, water);
    cairo_paint(cr);
    drawLand(cr, view, frame.origin);
    drawLabels(canvas, view, frame.origin);
    if (map.showsUserLocation && map.userLocation) {
        Point p = view.point(*map.userLocation);
        drawUserLocation(cr, {frame.origin.x + p.x, frame.origin.y + p.y});
    }
    for (const MapAnnotation& pin : map.annotations) {
        Point p = view.point(pin.coordinate);
        drawPin(cr, {frame.origin.x + p.x, frame.origin.y + p.y}, paintedColor(pin.tint));
    }
    cairo_restore(cr);
}

void install() {
    installMapLayer({.paint = [](draw::Canvas& canvas, const Element& map,
                                 Rect frame) { drawMap(canvas, map.props<MapProps>(), frame); },
                     .pan = panned,
                     .zoom = zoomed});
}

} // namespace ui::map
