/*
 * Spreads colours evenly into gradient stops and finds the colour at a location between stops.
 */
#include "ui/draw/Paint.hpp"

namespace ui::draw {

// Three colours land at 0, 0.5 and 1. A single colour is put at 0, since the division would be 0 /
// 0.
std::vector<GradientStop> evenStops(const std::vector<Rgba>& colors) {
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        double location = colors.size() == 1 ? 0 : double(i) / double(colors.size() - 1);
        stops.push_back({location, colors[i]});
    }
    return stops;
}

// Expects stops in ascending order; locations outside them take the nearest end's colour. With
// stops at 0 and 0.5, location 0.125 gives t = 0.25.
Rgba colorAt(const std::vector<GradientStop>& stops, double location) {
    if (stops.empty())
        return colors::clear;
    if (location <= stops.front().location)
        return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const auto& a = stops[i - 1];
        const auto& b = stops[i];
        if (location <= b.location) {
            double span = b.location - a.location;
            double t = span > 0 ? (location - a.location) / span : 1;
            return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                    a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
        }
    }
    return stops.back().color;
}

} // namespace ui::draw
