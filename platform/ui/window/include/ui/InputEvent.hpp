#pragma once

#include <string>
#include <variant>

// Input as the toolkit sees it, independent of the window system. Coordinates are in points from
// the top-left corner of the scene.
namespace ui {

// Keys the controls react to; every other key arrives as `Key::other` (its text comes as TextInput).
enum class Key { left, right, up, down, home, end, backspace, forwardDelete, returnKey, tab, escape, a, v, other };

struct Modifiers {
    bool shift = false;
    bool control = false; // the command modifier: Ctrl on Linux
    bool operator==(const Modifiers&) const = default;
};

struct KeyPress {
    Key key = Key::other;
    Modifiers modifiers;
};

// Committed text from the keyboard or the input method, UTF-8.
struct TextInput {
    std::string text;
};

// Text taken from the clipboard for the focused field, UTF-8.
struct Paste {
    std::string text;
};

// A pointer went down: controls under it show their pressed look until a tap or a cancel.
struct PressBegan {
    double x = 0;
    double y = 0;
};

// The pressed look ends without a tap (the pointer started a drag or left the window).
struct PressCancelled {};

// Down and up without moving further than the tap slop.
struct Tap {
    double x = 0;
    double y = 0;
};

// A pointer moved beyond the tap slop while down; scroll views and the map follow it.
struct Drag {
    enum class Phase { changed, ended };
    Phase phase = Phase::changed;
    double startX = 0; // where the pointer went down
    double startY = 0;
    double x = 0; // where it is now
    double y = 0;
    double dx = 0; // movement since the previous drag event
    double dy = 0;
};

// Wheel or touchpad scrolling at a pointer position; dx/dy are how far the content offset moves in
// points (positive dy reveals content further down).
struct Wheel {
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    bool zoom = false; // Ctrl held (or a touchpad pinch): maps zoom instead of panning
};

using InputEvent = std::variant<KeyPress, TextInput, Paste, PressBegan, PressCancelled, Tap, Drag, Wheel>;

} // namespace ui
