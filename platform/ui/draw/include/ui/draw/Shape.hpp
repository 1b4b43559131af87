#pragma once

#include <ui/Geometry.hpp>

typedef struct _cairo cairo_t;

namespace ui::draw {

enum class ShapeKind { rectangle, roundedRectangle, circle, ellipse, capsule };

// A shape fitted into the rectangle it is drawn in. A circle is the largest circle centred in the
// rectangle; a capsule rounds the shorter side fully.
struct Shape {
    ShapeKind kind = ShapeKind::rectangle;
    double cornerRadius = 0;
    bool continuousCorners = false; // the smooth "squircle" corner rather than a circular arc
    bool operator==(const Shape&) const = default;

    static Shape rectangle() { return {}; }
    static Shape roundedRectangle(double radius, bool continuous = true) {
        return {ShapeKind::roundedRectangle, radius, continuous};
    }
    static Shape circle() { return {ShapeKind::circle}; }
    static Shape ellipse() { return {ShapeKind::ellipse}; }
    static Shape capsule() { return {ShapeKind::capsule}; }
};

// Appends the shape's outline in `rect` as a closed path of the Cairo context.
void appendShapePath(cairo_t* cr, const Shape& shape, const Rect& rect);

} // namespace ui::draw
