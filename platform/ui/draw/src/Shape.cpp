#include "ui/draw/Shape.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::draw {
namespace {

// A continuous corner reaches this many radii along each edge (the curvature eases in instead of
// jumping from the straight edge to a circular arc).
constexpr double continuousReach = 1.52866483;

void appendCircularRoundedRect(cairo_t* cr, const Rect& r, double radius) {
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.maxX() - radius, r.origin.y + radius, radius, -quarter, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, quarter);
    cairo_arc(cr, r.origin.x + radius, r.maxY() - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, r.origin.x + radius, r.origin.y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

// One continuous corner as three cubic segments, drawn in a frame where the corner sits at the
// origin, the incoming edge runs along -x and the outgoing edge along +y; `map` places the frame.
template <typename Map> void appendContinuousCorner(cairo_t* cr, double r, Map map) {
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        auto [ax, ay] = map(x1 * r, y1 * r);
        auto [bx, by] = map(x2 * r, y2 * r);
        auto [cx, cy] = map(x3 * r, y3 * r);
        cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
    };
    auto [sx, sy] = map(-continuousReach * r, 0);
    cairo_line_to(cr, sx, sy);
    curve(-1.08849296, 0, -0.86840694, 0, -0.63149379, 0.07491139);
    curve(-0.37282383, 0.16905956, -0.16905956, 0.37282383, -0.07491139, 0.63149379);
    curve(0, 0.86840694, 0, 1.08849296, 0, continuousReach);
}

void appendContinuousRoundedRect(cairo_t* cr, const Rect& r, double radius) {
    double limit = std::min(r.size.width, r.size.height) / 2;
    if (radius * continuousReach > limit) {
        // Too tight for the eased curve: fall back to arcs, as a capsule would be drawn.
        appendCircularRoundedRect(cr, r, std::min(radius, limit));
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, r.origin.x + continuousReach * radius, r.origin.y);
    appendContinuousCorner(cr, radius, [&](double u, double v) {
        return std::pair{r.maxX() + u, r.origin.y + v};
    });
    appendContinuousCorner(cr, radius, [&](double u, double v) { return std::pair{r.maxX() - v, r.maxY() + u}; });
    appendContinuousCorner(cr, radius, [&](double u, double v) {
        return std::pair{r.origin.x - u, r.maxY() - v};
    });
    appendContinuousCorner(cr, radius, [&](double u, double v) {
        return std::pair{r.origin.x + v, r.origin.y - u};
    });
    cairo_close_path(cr);
}

void appendEllipse(cairo_t* cr, const Rect& r) {
    if (r.isEmpty())
        return;
    cairo_save(cr);
    cairo_translate(cr, r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    cairo_scale(cr, r.size.width / 2, r.size.height / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

} // namespace

void appendShapePath(cairo_t* cr, const Shape& shape, const Rect& rect) {
    switch (shape.kind) {
    case ShapeKind::rectangle:
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        return;
    case ShapeKind::roundedRectangle: {
        double radius = std::clamp(shape.cornerRadius, 0.0, std::min(rect.size.width, rect.size.height) / 2);
        if (radius <= 0)
            cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        else if (shape.continuousCorners)
            appendContinuousRoundedRect(cr, rect, radius);
        else
            appendCircularRoundedRect(cr, rect, radius);
        return;
    }
    case ShapeKind::circle: {
        double side = std::min(rect.size.width, rect.size.height);
        appendEllipse(cr, {{rect.origin.x + (rect.size.width - side) / 2,
                            rect.origin.y + (rect.size.height - side) / 2},
                           {side, side}});
        return;
    }
    case ShapeKind::ellipse:
        appendEllipse(cr, rect);
        return;
    case ShapeKind::capsule:
        appendCircularRoundedRect(cr, rect, std::min(rect.size.width, rect.size.height) / 2);
        return;
    }
}

} // namespace ui::draw
