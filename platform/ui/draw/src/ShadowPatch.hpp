#pragma once

#include "ui/draw/Paint.hpp"
#include "ui/draw/Shape.hpp"

namespace ui::draw {

// The shadow of an opaque rounded rectangle (or rectangle, or capsule) from a small blurred
// template: its corners are copied and its straight edges stretched, the covered middle left
// out. Templates are kept for the next frames. False when the transformation turns the shape or
// the shape is too small for a template, so the caller blurs the outline itself.
bool paintPatchedShadow(cairo_t* cr, const Shape& shape, const Rect& rect, const ShadowStyle& shadow);

} // namespace ui::draw
