#pragma once

#include "ui/HostedScene.hpp"

#include <SDL.h>
#include <cairo.h>

namespace ui {

// The Cairo image that a window's frames are drawn into, sized to the window surface's pixels and
// copied onto it for presenting.
class WindowFrame {
public:
    WindowFrame() = default;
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
    double pixelsPerPoint = 1;

    bool fit(int width, int height);
};

} // namespace ui
