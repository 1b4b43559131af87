/*
 * Paints the map's markers in the canvas's own coordinates as stacked shapes, where each later one
 * covers part of those before it. Both entry points save and restore the cairo state, so line
 * width, cap and colour do not leak into the caller's drawing.
 */
#include "MapPins.hpp"

#include <cairo.h>
#include <numbers>

namespace ui::map {
namespace {

constexpr double turn = 2 * std::numbers::pi;
constexpr double needle = 14; // from the tip to the head's lowest point
constexpr double headRadius = 8;

void setColor(cairo_t* cr, draw::Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void disc(cairo_t* cr, Point centre, double radius, draw::Rgba color) {
    // Without a fresh path, cairo_arc would join any leftover current point to the arc's start
    // with a line.
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, turn);
    setColor(cr, color);
    cairo_fill(cr);
}

} // namespace

void drawPin(cairo_t* cr, Point at, draw::Rgba tint) {
    // y grows downwards: for a tip at y = 100 the head's centre is at 78 and its lowest point at
    // 86.
    Point head{at.x, at.y - needle - headRadius};
    cairo_save(cr);
    disc(cr, {at.x, at.y}, 2.5, draw::Rgba::hex(0x000000, 0.25)); // where the needle enters the ground
    cairo_new_path(cr);
    cairo_move_to(cr, at.x, at.y);
    // Runs on to the head's centre; the head, painted later, lies over that upper part.
    cairo_line_to(cr, head.x, head.y);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, draw::Rgba::hex(0x5A5A5A));
    cairo_stroke(cr);
    disc(cr, {head.x, head.y + 1}, headRadius + 0.5, draw::Rgba::hex(0x000000, 0.2));
    disc(cr, head, headRadius, tint);
    disc(cr, {head.x - 2.5, head.y - 2.5}, 2.5, draw::Rgba::hex(0xFFFFFF, 0.6)); // the highlight
    cairo_restore(cr);
}

void drawUserLocation(cairo_t* cr, Point at) {
    cairo_save(cr);
    // Largest first: the 6.5 disc over the 9 one leaves a white ring 2.5 wide.
    disc(cr, at, 18, draw::Rgba::hex(0x007AFF, 0.15));
    disc(cr, at, 9, draw::Rgba::hex(0xFFFFFF));
    disc(cr, at, 6.5, draw::Rgba::hex(0x007AFF));
    cairo_restore(cr);
}

} // namespace ui::map
