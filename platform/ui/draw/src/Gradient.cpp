#include "Gradient.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::draw {
namespace {

// Sectors of the conic sweep; small enough that the interpolation inside one looks continuous.
constexpr int angularSectors = 120;

void setCorner(cairo_pattern_t* mesh, unsigned corner, Rgba c) {
    cairo_mesh_pattern_set_corner_color_rgba(mesh, corner, c.r, c.g, c.b, c.a);
}

} // namespace

cairo_pattern_t* makeLinearPattern(const LinearGradient& gradient, const Rect& rect) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(
        rect.x + gradient.start.x * rect.width, rect.y + gradient.start.y * rect.height,
        rect.x + gradient.end.x * rect.width, rect.y + gradient.end.y * rect.height);
    for (const auto& stop : gradient.stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.r, stop.color.g, stop.color.b,
                                          stop.color.a);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
}

// A conic gradient as a mesh of thin wedges around the centre, each wedge interpolating between
// the colours at its two edges. The wedges reach past every corner of `rect`.
cairo_pattern_t* makeAngularPattern(const AngularGradient& gradient, const Rect& rect) {
    double cx = rect.x + gradient.center.x * rect.width;
    double cy = rect.y + gradient.center.y * rect.height;
    double reach = 1;
    for (double x : {rect.x, rect.maxX()})
        for (double y : {rect.y, rect.maxY()})
            reach = std::max(reach, std::hypot(x - cx, y - cy) * 1.1 + 1);

    double span = gradient.endAngle - gradient.startAngle;
    auto colorAtAngle = [&](double degrees) {
        double t = span != 0 ? (degrees - gradient.startAngle) / span : 0;
        return colorAt(gradient.stops, std::clamp(t, 0.0, 1.0));
    };
    auto pointAt = [&](double degrees) {
        double radians = degrees * std::numbers::pi / 180;
        return std::pair{cx + reach * std::cos(radians), cy + reach * std::sin(radians)};
    };

    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    for (int i = 0; i < angularSectors; ++i) {
        double a0 = gradient.startAngle + 360.0 * i / angularSectors;
        double a1 = gradient.startAngle + 360.0 * (i + 1) / angularSectors;
        auto [x0, y0] = pointAt(a0);
        auto [x1, y1] = pointAt(a1);
        Rgba c0 = colorAtAngle(a0);
        Rgba c1 = colorAtAngle(a1);
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, cx, cy);
        cairo_mesh_pattern_line_to(mesh, x0, y0);
        cairo_mesh_pattern_line_to(mesh, x1, y1);
        cairo_mesh_pattern_line_to(mesh, cx, cy);
        setCorner(mesh, 0, c0);
        setCorner(mesh, 1, c0);
        setCorner(mesh, 2, c1);
        setCorner(mesh, 3, c1);
        cairo_mesh_pattern_end_patch(mesh);
    }
    return mesh;
}

} // namespace ui::draw
