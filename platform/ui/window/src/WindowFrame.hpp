#pragma once

#include "ui/HostedScene.hpp"

#include <SDL.h>
#include <cairo.h>
#include <optional>
#include <vector>

namespace ui {

// The Cairo image that a window's frames are drawn into: the window surface's own pixels when their
// layout is one of Cairo's, else an image of the same size copied onto the surface for presenting.
// The image keeps the last frame, so the scene redraws only what changed and only that is presented.
// The window's size comes in its own coordinates, `unitsPerPoint` of them to a point; the surface
// may have more pixels than that where the window system says so.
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
    void* targetPixels = nullptr;  // those of the window surface `image` was made for
    SDL_Surface* source = nullptr; // SDL's view of `image` when it has pixels of its own
    double unitsPerPoint;
    double pixelsPerPoint = 1;
    SDL_Surface* presentedOn = nullptr; // the window surface the image was copied to last

    bool present(SDL_Window* window, SDL_Surface* target, const std::vector<Rect>& areas);

    bool holds(const SDL_Surface& target) const;
    bool fit(SDL_Surface& target);
};

} // namespace ui
