#pragma once

#include "ui/draw/Paint.hpp"

typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo cairo_t;

namespace ui::draw {

// A Cairo pattern for a gradient laid over `rect` (the caller destroys it). An angular gradient is
// computed as an image at `pixelsPerPoint` over the rectangle and a margin around it (for strokes
// that reach outside), and kept for the next frames.
cairo_pattern_t* makeLinearPattern(const LinearGradient& gradient, const Rect& rect);
// `cr` gives the transformation the pattern is painted with.
cairo_pattern_t* makeAngularPattern(const AngularGradient& gradient, const Rect& rect, cairo_t* cr);

} // namespace ui::draw
