#pragma once

#include "ui/Geometry.hpp"
#include "ui/Runtime.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::draw {
class Canvas;
}

namespace ui {

class TextEditingModel;

// The phone window's safe-area insets: the status bar above, the home indicator below.
inline constexpr EdgeInsets windowSafeArea{59, 0, 34, 0};

// Lays out a runtime's tree after every update, stores each element's frame (in window
// coordinates) in its layout slot, and draws the tree. Animated writes are interpolated on a
// clock that the host advances.
//
//   ui::TestHost host(ui::view<MainView>());
//   ui::Renderer renderer(host.runtime());      // frames from now on
//   host.find({.text = "IN-DOOR AIR QUALITY"}).frame();
//   renderer.finishAnimations();
//   renderer.snapshot("main.png");              // 2x PNG
class Renderer {
public:
    explicit Renderer(Runtime& tree, EdgeInsets safeArea = windowSafeArea);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A layout pass now (updates run one on their own).
    void layout();
    // Draws the window's content as of the clock, then its sheets and its alert (an AlertCard);
    // the canvas is in points.
    void draw(draw::Canvas& canvas);
    // The field that has the keyboard (by uid) and its editing state, which the host keeps alive
    // until the next call: drawn with its caret and selection in the tree's order, under whatever
    // is presented over it, its text scrolled to keep the caret in view. Null: no field.
    void setEditedField(std::uint64_t field, const TextEditingModel* editing);

    // For a target that keeps its pixels from one frame to the next: where the picture can differ
    // from the one as of the last call (window coordinates, a few rectangles), so that drawing
    // within them brings the target up to date. The whole window on the first call, after
    // forgetDrawn(), after a change of the window's size, while pictures of removed elements leave,
    // and when sheets or an alert come or go. Call it after setEditedField(), before draw().
    std::vector<Rect> takeDamage();
    // The target no longer holds the last frame: the next takeDamage() answers the whole window.
    void forgetDrawn();

    // Draws into a PNG at `scale` pixels per point; false when the file cannot be written.
    bool snapshot(const std::string& path, double scale = 2);

    // The animation clock, in seconds.
    double now() const;
    void advance(double seconds);
    // Runs every animation to its end.
    void finishAnimations();
    bool isAnimating() const;

private:
    struct State;
    Runtime& runtime;
    std::unique_ptr<State> state;
};

} // namespace ui
