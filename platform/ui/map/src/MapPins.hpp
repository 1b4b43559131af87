#pragma once

#include "ui/Geometry.hpp"
#include "ui/draw/Color.hpp"

typedef struct _cairo cairo_t;

namespace ui::map {

// A map pin standing on `at`: a round head in `tint` above a short needle whose tip is the place.
void drawPin(cairo_t* cr, Point at, draw::Rgba tint);

// The user's position: a blue dot in a white ring with a soft halo.
void drawUserLocation(cairo_t* cr, Point at);

} // namespace ui::map
