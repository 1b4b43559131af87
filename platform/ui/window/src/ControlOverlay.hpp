#pragma once

#include "ui/WindowControls.hpp"
#include "ui/draw/Canvas.hpp"

namespace ui {

// What the window draws over the rendered tree for the user's interaction: the pressed control
// faded, the focused field's caret and selection, and the indicators of scroll views whose
// content does not fit.
void drawControlOverlay(draw::Canvas& canvas, const WindowControls& controls);

} // namespace ui
