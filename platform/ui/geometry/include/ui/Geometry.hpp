/*
 * Holds plain value types that are passed by value and compared member by member with exact
 * floating-point equality. A rectangle is a point plus a size, and its far edges and centre are
 * computed on each call, so nothing can go stale when a field changes. Edge sets are bit masks
 * that pick the sides on which an inset is built. Alignments and unit points have named constants,
 * declared inside their type and defined after it.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numbers>

// Geometry value types shared by drawing, the tree, layout and the window. Units are points; the origin is
// the top-left corner and y grows downwards.
namespace ui {

// "As much as offered" for frame limits: `.frame({.maxWidth = ui::infinity})`.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // One side at zero or below is enough: 100 by 0 is empty, and so is a rectangle with a
    // negative width.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not.
    // With minX 0 and width 10, x = 0 is inside and x = 10 is not, so of two cells that share an
    // edge just one claims a point on it. An empty rectangle contains no point.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Smaller by `dx` on the left and right and `dy` on the top and bottom, never negative.
    Rect insetBy(double dx, double dy) const {
        // The origin moves by the full amount even when the size is clamped: a width of 10 at x =
        // 0 inset by 8 gives x = 8 and width 0. Negative amounts grow the rectangle.
        return {{origin.x + dx, origin.y + dy},
                {std::max(0.0, size.width - 2 * dx), std::max(0.0, size.height - 2 * dy)}};
    }
    Rect offsetBy(double dx, double dy) const { return {{origin.x + dx, origin.y + dy}, size}; }
    bool operator==(const Rect&) const = default;
};

// A set of edges, combinable with |: `ui::Edge::top | ui::Edge::leading`.
enum class Edge : std::uint8_t {
    // One bit for each edge, so that sets combine without overlap: horizontal is 2 + 8 = 10,
    // vertical is 1 + 4 = 5, all is 15.
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = leading | trailing,
    vertical = top | bottom,
    all = top | leading | bottom | trailing,
};
constexpr Edge operator|(Edge a, Edge b) {
    // The bytes are promoted to int by the operator, so the result has to be cast back to Edge.
    return Edge(std::uint8_t(a) | std::uint8_t(b));
}
// True only when the whole of `e` is in the set: top | leading (3) does not contain horizontal
// (10), because 3 & 10 is 2.
constexpr bool contains(Edge set, Edge e) {
    return (std::uint8_t(set) & std::uint8_t(e)) == std::uint8_t(e);
}

// The field order matters to positional initialisers: {59, 0, 34, 0} means 59 at the top and 34 at
// the bottom.
struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    // `length` on each edge of `edges`, zero elsewhere.
    static constexpr EdgeInsets on(Edge edges, double length) {
        // on(Edge::horizontal, 16) gives {0, 16, 0, 16}: each single edge is tested against the
        // set on its own.
        return {contains(edges, Edge::top) ? length : 0, contains(edges, Edge::leading) ? length : 0,
                contains(edges, Edge::bottom) ? length : 0, contains(edges, Edge::trailing) ? length : 0};
    }
    bool operator==(const EdgeInsets&) const = default;
};

enum class HorizontalAlignment : std::uint8_t { leading, center, trailing };
enum class VerticalAlignment : std::uint8_t { top, center, bottom, firstTextBaseline, lastTextBaseline };

// Two-dimensional alignment: `ui::Alignment::topLeading`, `ui::Alignment::center`, ...
struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;
    bool operator==(const Alignment&) const = default;

    // The type is still incomplete here, so its own constants can only be declared; the inline
    // definitions below let several source files include the header without duplicate symbols.
    static const Alignment center, leading, trailing, top, bottom, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing,
                                                     VerticalAlignment::bottom};

// A point in a view's own unit square: (0,0) top-leading, (1,1) bottom-trailing.
struct UnitPoint {
    // The defaults are the middle, so UnitPoint{} equals UnitPoint::center.
    double x = 0.5;
    double y = 0.5;
    bool operator==(const UnitPoint&) const = default;

    static const UnitPoint center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};
inline constexpr UnitPoint UnitPoint::topLeading{0, 0};
inline constexpr UnitPoint UnitPoint::topTrailing{1, 0};
inline constexpr UnitPoint UnitPoint::bottomLeading{0, 1};
inline constexpr UnitPoint UnitPoint::bottomTrailing{1, 1};

// An angle; 0 points right (3 o'clock) and positive angles turn clockwise on screen.
struct Angle {
    // Aggregate initialisation takes radians: Angle{90} is 90 radians, while Angle::degrees(90)
    // stores about 1.5708.
    double radians = 0;
    static constexpr Angle degrees(double d) { return {d * std::numbers::pi / 180.0}; }
    static constexpr Angle fromRadians(double r) { return {r}; }
    constexpr double inDegrees() const { return radians * 180.0 / std::numbers::pi; }
    bool operator==(const Angle&) const = default;
};

// The values are bits, both being 1 | 2. Scroll layout only asks whether the axis differs from
// horizontal, so both is laid out there like vertical.
enum class Axis : std::uint8_t { horizontal = 1, vertical = 2, both = 3 };

} // namespace ui
