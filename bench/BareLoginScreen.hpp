#pragma once

#include <cairo.h>

// The login screen drawn with Cairo and Pango alone, without the toolkit: the same picture as the
// app's login screen at the same places (worked out by hand from the same layout rules): the sky
// with its clouds, the veil, the white card, and the form with its soft shadow. Everything is drawn
// anew on each call, as a bare program redraws.
namespace bare {

constexpr int windowWidth = 393, windowHeight = 852;

void drawLoginScreen(cairo_t* cr);

} // namespace bare
