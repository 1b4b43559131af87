/*
 * Sorts one press at a time into a tap or a drag, by whether the pointer strays further than
 * tapSlop from where it went down. PressBegan is followed either by a Tap or by PressCancelled,
 * with drag events after the latter once the pointer has strayed. Moves and releases without a
 * press yield nothing.
 */
#include "ui/PointerGestures.hpp"

#include <cmath>

namespace ui {

std::vector<InputEvent> PointerGestures::down(double x, double y) {
    std::vector<InputEvent> events;
    if (press) events = cancel(); // a second button while one is held restarts the gesture
    press = Press{x, y, x, y, false};
    events.emplace_back(PressBegan{x, y});
    return events;
}

std::vector<InputEvent> PointerGestures::move(double x, double y) {
    if (!press) return {};
    std::vector<InputEvent> events;
    if (!press->dragging) {
        // Tested only until the drag starts; returning close to the start does not make it a tap
        // again.
        if (std::hypot(x - press->startX, y - press->startY) <= tapSlop) return {};
        press->dragging = true;
        events.emplace_back(PressCancelled{});
    }
    events.emplace_back(dragTo(x, y, Drag::Phase::changed));
    return events;
}

std::vector<InputEvent> PointerGestures::up(double x, double y) {
    if (!press) return {};
    std::vector<InputEvent> events;
    if (press->dragging || std::hypot(x - press->startX, y - press->startY) > tapSlop) {
        // The release itself can be the first event beyond the slop, so the cancellation has to be
        // sent here.
        if (!press->dragging) events.emplace_back(PressCancelled{});
        events.emplace_back(dragTo(x, y, Drag::Phase::ended));
    } else {
        events.emplace_back(Tap{press->startX, press->startY});
    }
    press.reset();
    return events;
}

std::vector<InputEvent> PointerGestures::cancel() {
    if (!press) return {};
    std::vector<InputEvent> events;
    if (press->dragging)
        events.emplace_back(dragTo(press->lastX, press->lastY, Drag::Phase::ended));
    else
        events.emplace_back(PressCancelled{});
    press.reset();
    return events;
}

Drag PointerGestures::dragTo(double x, double y, Drag::Phase phase) {
    // Deltas run from the last reported point, so the first drag includes the slop: from x 10 to
    // 30 and then 35 gives 20 and 5.
    Drag drag{phase, press->startX, press->startY, x, y, x - press->lastX, y - press->lastY};
    press->lastX = x;
    press->lastY = y;
    return drag;
}

} // namespace ui
