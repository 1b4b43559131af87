#include "Clipping.hpp"
#include "LandBins.hpp"
#include "LandOutlines.hpp"
#include "MapPins.hpp"
#include "TownLabels.hpp"
#include "Water.hpp"
#include "WorldShapes.hpp"
#include "ui/draw/Text.hpp"
#include "ui/layout/MapLayer.hpp"
#include "ui/map/MapView.hpp"
#include "ui/map/Projection.hpp"

#include <cairo.h>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace ui::map {
namespace {

constexpr draw::Rgba water = draw::Rgba::hex(0xAAD3DF);
constexpr draw::Rgba land = draw::Rgba::hex(0xF2EFE9);
constexpr draw::Rgba coast = draw::Rgba::hex(0x9DB8C2);
constexpr draw::Rgba river = draw::Rgba::hex(0x8FC1D2);
constexpr draw::Rgba border = draw::Rgba::hex(0xAE9FB8);
constexpr draw::Rgba labelInk = draw::Rgba::hex(0x3C3C43);
constexpr draw::Rgba townDot = draw::Rgba::hex(0x6E6E73);

void setColor(cairo_t* cr, draw::Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// How much of the world's width the frame shows: 1 for the whole world, 0.0001 for a town.
double worldsAcross(const Viewport& view) {
    return view.size().width / view.pointsPerWorld();
}

// The coarse outlines for views of a large part of the world, finer ones closer in.
Detail detailFor(const Viewport& view) {
    double across = worldsAcross(view);
    return across > 0.15 ? Detail::coarse : across > 0.02 ? Detail::fine : Detail::finest;
}

// From the scale of a country in, GSHHG's land, its shores some 200 m apart at their finest: Natural
// Earth's outlines stray visibly from the coast there.
bool showsShores(const Viewport& view) {
    return worldsAcross(view) <= 0.05;
}

// Lakes from the scale of a country in; the largest rivers there too, more of them closer in.
bool showsLakes(const Viewport& view) {
    return worldsAcross(view) <= 0.15;
}
int riverRanksShown(const Viewport& view) {
    double across = worldsAcross(view);
    return across > 0.05 ? 0 : across > 0.01 ? 1 : across > 0.002 ? 2 : 4;
}

// Far outside the frame the outline is cut away, which keeps the path small and within the range
// the rasteriser handles quickly at street-level zoom.
constexpr double clipMargin = 8;

Rect clipBox(const Viewport& view) {
    Size s = view.size();
    return {{-clipMargin, -clipMargin}, {s.width + 2 * clipMargin, s.height + 2 * clipMargin}};
}

// The frame's box of a world box in the copy of the world `worldOffset` turns to the east.
Rect frameBox(const WorldBox& box, const Viewport& view, double worldOffset) {
    Point nw = view.pointOfWorld({box.minX + worldOffset, box.minY});
    Point se = view.pointOfWorld({box.maxX + worldOffset, box.maxY});
    return {nw, {se.x - nw.x, se.y - nw.y}};
}

// Wholly beyond one side of the clip box: clipping would lay such a run flat along that side.
bool beyondOneSide(const Rect& run, const Rect& clip) {
    return run.maxX() < clip.minX() || run.minX() > clip.maxX() || run.maxY() < clip.minY() ||
           run.minY() > clip.maxY();
}

// Points closer than this to the last one kept add nothing visible and cost the rasteriser much
// where a detailed outline is seen from afar.
constexpr double finestStep = 1.0;

// The points of a line or ring less those that add nothing visible. The point before a longer step
// stays, so that such a step, like the edge closing a bin's land along its side, starts where it
// should instead of slanting away from its neighbour's.
class Thinning {
public:
    void add(Point p) {
        if (!points.empty() && !apart(p, points.back())) {
            skipped = p;
            return;
        }
        if (skipped && apart(p, *skipped))
            points.push_back(*skipped);
        skipped.reset();
        points.push_back(p);
    }
    std::vector<Point> take() {
        if (skipped)
            points.push_back(*skipped);
        skipped.reset();
        return std::exchange(points, {});
    }

private:
    static bool apart(Point a, Point b) {
        return std::abs(a.x - b.x) >= finestStep || std::abs(a.y - b.y) >= finestStep;
    }
    std::vector<Point> points;
    std::optional<Point> skipped;
};

struct Projector {
    const Viewport& view;
    double worldOffset;
    Rect clip;

    Point operator()(WorldPoint w) const { return view.pointOfWorld({w.x + worldOffset, w.y}); }

    // A run beyond one side of the box keeps only its ends: clipped, it would only go back and forth
    // along that side, which fills and strokes nothing inside the frame.
    std::vector<Point> ring(const WorldPath& path) const {
        Thinning points;
        for (const WorldPath::Run& run : path.runs) {
            if (beyondOneSide(frameBox(run.box, view, worldOffset), clip)) {
                points.add((*this)(path.points[run.first]));
                points.add((*this)(path.points[run.end - 1]));
            } else {
                for (std::size_t i = run.first; i < run.end; ++i)
                    points.add((*this)(path.points[i]));
            }
        }
        return clipRing(points.take(), clip);
    }

    // A line's runs beyond the box are left out, breaking it there.
    std::vector<std::vector<Point>> line(const WorldPath& path) const {
        std::vector<std::vector<Point>> pieces;
        Thinning current;
        bool joined = false;
        for (const WorldPath::Run& run : path.runs) {
            if (beyondOneSide(frameBox(run.box, view, worldOffset), clip)) {
                if (joined)
                    pieces.push_back(current.take());
                joined = false;
                continue;
            }
            for (std::size_t i = joined ? run.first + 1 : run.first; i < run.end; ++i)
                current.add((*this)(path.points[i]));
            joined = true;
        }
        if (joined)
            pieces.push_back(current.take());
        std::vector<std::vector<Point>> clipped;
        for (const auto& piece : pieces)
            for (auto& part : clipLine(piece, clip))
                clipped.push_back(std::move(part));
        return clipped;
    }
};

void addPoints(cairo_t* cr, const std::vector<Point>& points, Point origin) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, origin.x + points[i].x, origin.y + points[i].y);
        else
            cairo_line_to(cr, origin.x + points[i].x, origin.y + points[i].y);
    }
}

// In the frame and at least a point across.
bool visible(const WorldShape& shape, const Viewport& view, double worldOffset) {
    Rect box = frameBox(shape.box, view, worldOffset);
    Size s = view.size();
    bool large = box.size.width >= 1 || box.size.height >= 1;
    return large && box.maxX() >= 0 && box.minX() <= s.width && box.maxY() >= 0 && box.minY() <= s.height;
}

const WorldShape& shapeOf(const WorldShape& shape) {
    return shape;
}
const WorldShape& shapeOf(const WorldShape* shape) {
    return *shape;
}

// Calls add(shape, projector) for every shape in view, in each copy of the world to the left and
// right that the frame shows (views across the antimeridian or wider than the world).
template <class Shapes, class Add> void eachVisible(const Shapes& shapes, const Viewport& view, Add add) {
    double half = worldsAcross(view) / 2;
    int from = int(std::floor(view.center().x - half)), to = int(std::floor(view.center().x + half));
    for (int k = from; k <= to; ++k)
        for (const auto& each : shapes)
            if (const WorldShape& shape = shapeOf(each); visible(shape, view, k))
                add(shape, Projector{view, double(k), clipBox(view)});
}

// Outlines a point wide or less with the rasteriser's quicker antialiasing: at 2x it looks the same
// and costs a fraction on a world of coasts and borders.
void strokeThin(cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_stroke(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

// Land, outlined along its coasts or not, or lakes with their islands.
template <class Shapes>
void fillAreas(cairo_t* cr, const Shapes& shapes, draw::Rgba fill, std::optional<draw::Rgba> outline,
               const Viewport& view, Point origin) {
    cairo_new_path(cr);
    eachVisible(shapes, view, [&](const WorldShape& shape, const Projector& project) {
        for (const WorldPath& path : shape.paths) {
            std::vector<Point> points = project.ring(path);
            addPoints(cr, points, origin);
            if (!points.empty())
                cairo_close_path(cr);
        }
    });
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, fill);
    if (!outline) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.75);
    setColor(cr, *outline);
    strokeThin(cr);
}

void strokeLines(cairo_t* cr, const std::vector<Line>& lines, int maxRank, draw::Rgba ink, double width,
                 const Viewport& view, Point origin) {
    cairo_new_path(cr);
    eachVisible(inWorld(lines), view, [&](const WorldShape& shape, const Projector& project) {
        if (shape.rank <= maxRank)
            for (const auto& piece : project.line(shape.paths.front()))
                addPoints(cr, piece, origin);
    });
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr,
                        CAIRO_LINE_JOIN_BEVEL); // round joins cost the rasteriser dearly on detailed lines
    setColor(cr, ink);
    strokeThin(cr);
}

void drawLand(cairo_t* cr, const Viewport& view, Point origin, Detail detail) {
    // Unlike Natural Earth's outlines, the shores are not outlined, as lakes are not: along fjords and
    // archipelagos a stroke would cost as much as the fill.
    if (auto shores = showsShores(view) ? landIn(view) : std::nullopt)
        fillAreas(cr, *shores, land, std::nullopt, view, origin);
    else
        fillAreas(cr, inWorld(landOutlines(detail)), land, coast, view, origin);
}

void drawGeography(cairo_t* cr, const Viewport& view, Point origin) {
    Detail detail = detailFor(view);
    drawLand(cr, view, origin, detail);
    if (showsLakes(view))
        fillAreas(cr, inWorld(lakes()), water, std::nullopt, view,
                  origin); // a shore line would double the cost
    if (int ranks = riverRanksShown(view))
        strokeLines(cr, rivers(), ranks, river, 1.2, view, origin);
    strokeLines(cr, countryBorders(detail), 1, border, 1, view, origin);
}

void drawLabels(draw::Canvas& canvas, const Viewport& view, Point origin) {
    cairo_t* cr = canvas.cairo();
    for (const TownLabel& town : townLabels(view)) {
        Point dot = dotOf(town);
        cairo_new_path(cr);
        cairo_arc(cr, origin.x + dot.x, origin.y + dot.y, townDotRadius, 0, 2 * std::numbers::pi);
        setColor(cr, townDot);
        cairo_fill(cr);
        double textTop = town.box.maxY() - town.text.size().height;
        canvas.drawText(town.text, {origin.x + dot.x - town.text.size().width / 2, origin.y + textTop},
                        labelInk);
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
    drawGeography(cr, view, frame.origin);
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
