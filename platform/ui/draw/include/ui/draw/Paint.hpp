#pragma once

#include "ui/draw/Color.hpp"

#include <ui/Geometry.hpp>
#include <variant>
#include <vector>

namespace ui::draw {

struct GradientStop {
    double location = 0; // 0..1 along the gradient
    Rgba color;
    bool operator==(const GradientStop&) const = default;
};

// Evenly spaced stops from a list of colours.
std::vector<GradientStop> evenStops(const std::vector<Rgba>& colors);

// Start and end are unit points of the painted rectangle ({0,0} top leading, {1,1} bottom trailing).
struct LinearGradient {
    std::vector<GradientStop> stops;
    Point start{0.5, 0};
    Point end{0.5, 1};
    bool operator==(const LinearGradient&) const = default;
};

// A conic sweep around a unit centre point. Angles are in degrees, 0 at 3 o'clock, growing
// clockwise; the colour between the start and end angles follows the stops, outside them it holds
// the first or last colour.
struct AngularGradient {
    std::vector<GradientStop> stops;
    Point center{0.5, 0.5};
    double startAngle = 0;
    double endAngle = 360;
    bool operator==(const AngularGradient&) const = default;
};

using Paint = std::variant<Rgba, LinearGradient, AngularGradient>;

// The colour a gradient shows at a location 0..1 (stops clamp at both ends).
Rgba colorAt(const std::vector<GradientStop>& stops, double location);

// A soft shadow: the content's alpha blurred by `radius` points, tinted, moved by the offset.
struct ShadowStyle {
    Rgba color = colors::shadow;
    double radius = 0;
    double x = 0;
    double y = 0;
};

} // namespace ui::draw
