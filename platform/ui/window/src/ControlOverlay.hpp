#pragma once

#include "ui/WindowControls.hpp"
#include "ui/draw/Canvas.hpp"

namespace ui {

// What the window draws over the rendered tree for the user's interaction: the pressed control
// faded and the indicators of scroll views whose content does not fit. The focused field's caret
// and selection are the renderer's, drawn with the field.
void drawControlOverlay(draw::Canvas& canvas, const WindowControls& controls);

} // namespace ui
