#pragma once

#include "ui/InputEvent.hpp"
#include "ui/PointerGestures.hpp"

#include <SDL.h>
#include <vector>

namespace ui {

// Turns SDL's input events into the toolkit's: the left button (and touches, which SDL reports as
// mouse events too) through the tap/drag recogniser, the wheel in points, editing keys, committed
// text, and Ctrl+V or Shift+Insert as a paste of the clipboard's text. Positions come in the
// window's coordinates, `unitsPerPoint` of them to a point.
class SdlInput {
public:
    explicit SdlInput(double units) : unitsPerPoint(units) {}
    std::vector<InputEvent> translate(const SDL_Event& event);

private:
    double unitsPerPoint;
    PointerGestures gestures;

    std::vector<InputEvent> key(const SDL_KeyboardEvent& event);
};

} // namespace ui
