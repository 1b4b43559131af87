#pragma once

#include "ui/WindowControls.hpp"
#include "ui/draw/Canvas.hpp"

namespace ui {

// What the window draws over the rendered tree for the user's interaction: the pressed control
// faded. The focused field's caret and selection and the scroll views' indicators are the
// renderer's, drawn with their elements under whatever is presented over them.
void drawControlOverlay(draw::Canvas& canvas, const WindowControls& controls);

} // namespace ui
