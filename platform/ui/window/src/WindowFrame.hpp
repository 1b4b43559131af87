#pragma once

#include "ui/HostedScene.hpp"

#include <SDL.h>
#include <cairo.h>

namespace ui {

// The Cairo image that a window's frames are drawn into, sized to the window surface's pixels and
// copied onto it for presenting. The window's size comes in its own coordinates, `unitsPerPoint` of
// them to a point; the surface may have more pixels than that where the window system says so.
class WindowFrame {
public:
    explicit WindowFrame(double units) : unitsPerPoint(units) {}
    ~WindowFrame() { release(); }
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Draws the scene and presents it; false when the window has no surface to show it on.
    bool draw(SDL_Window* window, HostedScene& scene);
    void release();

    cairo_surface_t* surface() const { return image; }
    double scale() const { return pixelsPerPoint; }

private:
    cairo_surface_t* image = nullptr;
    SDL_Surface* source = nullptr; // SDL's view of `image`
    double unitsPerPoint;
    double pixelsPerPoint = 1;

    bool fit(int width, int height);
};

} // namespace ui
