#pragma once

#include "ui/InputEvent.hpp"

#include <optional>
#include <vector>

namespace ui {

// Turns raw pointer down/move/up into presses, taps and drags. A pointer that moves further than
// the slop from where it went down becomes a drag for the rest of that press, so a scroll started
// on a button never taps it.
//
//   PointerGestures gestures;
//   for (auto& e : gestures.down(10, 10)) scene.handle(e);
class PointerGestures {
public:
    static constexpr double tapSlop = 10; // points

    std::vector<InputEvent> down(double x, double y);
    std::vector<InputEvent> move(double x, double y);
    std::vector<InputEvent> up(double x, double y);
    // The window lost the pointer (focus loss, window closed) while a press was in progress.
    std::vector<InputEvent> cancel();

    bool pressed() const { return press.has_value(); }

private:
    struct Press {
        double startX, startY, lastX, lastY;
        bool dragging;
    };
    std::optional<Press> press;

    Drag dragTo(double x, double y, Drag::Phase phase);
};

} // namespace ui
