#pragma once

#include "ui/Geometry.hpp"
#include "ui/InputEvent.hpp"

#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace ui {

// Where the focused field's caret is, in points, so the input method can place its window there.
struct TextInputArea {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// What a host shows: the host owns the window and the event wait, the scene owns the content.
// Every call comes on the main thread.
class HostedScene {
public:
    virtual ~HostedScene() = default;

    // Runs the work that is due (main-queue jobs, the update cycle) and reports whether what the
    // scene shows has changed since it was last drawn.
    virtual bool step() = 0;
    // Draws the whole scene. `cr` is scaled so that one unit is one point; `scale` is the number of
    // pixels per point, for pixel-aligned drawing and text rendering.
    virtual void draw(cairo_t* cr, double width, double height, double scale) = 0;
    // Brings the frame drawn last, which `cr`'s target still holds at the same size and scale, up
    // to date: draws only where the scene changed since and answers those areas in points (whole
    // pixels at `scale`), nothing when nothing changed. The default draws the whole scene.
    virtual std::vector<Rect> redraw(cairo_t* cr, double width, double height, double scale) {
        draw(cr, width, height, scale);
        return {{{0, 0}, {width, height}}};
    }
    virtual void handle(const InputEvent& event) = 0;
    // While true the host draws at the display's rate (an animation or a spinner is running).
    virtual bool animating() const = 0;
    // The app's name from the window's options, for system prompts that name the app.
    virtual void setAppName(const std::string& name) { static_cast<void>(name); }
    // The focused field's caret, or nothing while no field takes text.
    virtual std::optional<TextInputArea> textInputArea() const { return std::nullopt; }
};

} // namespace ui
