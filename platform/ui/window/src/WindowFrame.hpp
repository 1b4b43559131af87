#pragma once

#include "ui/HostedScene.hpp"

#include <SDL.h>
#include <cairo.h>
#include <vector>

namespace ui {

// The Cairo image that a window's frames are drawn into, sized to the window surface's pixels and
// copied onto it for presenting. The image keeps the last frame, so the scene redraws only what
// changed and only that is copied and presented. The window's size comes in its own coordinates, `unitsPerPoint` of
// them to a point; the surface may have more pixels than that where the window system says so.
class WindowFrame {
public:
    explicit WindowFrame(double units) : unitsPerPoint(units) {}
    ~WindowFrame() { release(); }
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Draws the scene and presents it, all of it with `whole` (the window lost what it showed);
    // false when the window has no surface to show it on.
    bool draw(SDL_Window* window, HostedScene& scene, bool whole);
    void release();

    cairo_surface_t* surface() const { return image; }
    double scale() const { return pixelsPerPoint; }

private:
    cairo_surface_t* image = nullptr;
    SDL_Surface* source = nullptr; // SDL's view of `image`
    double unitsPerPoint;
    double pixelsPerPoint = 1;
    SDL_Surface* presentedOn = nullptr; // the window surface the image was copied to last

    bool present(SDL_Window* window, SDL_Surface* target, const std::vector<Rect>& areas);

    bool fit(int width, int height);
};

} // namespace ui
