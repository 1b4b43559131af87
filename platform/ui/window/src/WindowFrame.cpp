#include "WindowFrame.hpp"

#include <cmath>
#include <utility>

namespace ui {

bool WindowFrame::draw(SDL_Window* window, HostedScene& scene, bool whole) {
    // The window surface is looked up every frame: SDL replaces it after a resize.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    bool kept = image && cairo_image_surface_get_width(image) == target->w &&
                cairo_image_surface_get_height(image) == target->h;
    double drawnScale = pixelsPerPoint;
    if (!fit(target->w, target->h)) return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    double pointsWide = width / unitsPerPoint;
    pixelsPerPoint = width > 0 ? target->w / pointsWide : unitsPerPoint;

    cairo_t* cr = cairo_create(image);
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    double pointsHigh = target->h / pixelsPerPoint;
    kept = kept && pixelsPerPoint == drawnScale;
    std::vector<Rect> areas;
    if (kept)
        areas = scene.redraw(cr, pointsWide, pointsHigh, pixelsPerPoint);
    else
        scene.draw(cr, pointsWide, pointsHigh, pixelsPerPoint);
    cairo_destroy(cr);
    cairo_surface_flush(image);

    bool shown = target == std::exchange(presentedOn, target); // the surface still shows the image
    if (!kept || whole || !shown)
        return SDL_BlitSurface(source, nullptr, target, nullptr) == 0 && SDL_UpdateWindowSurface(window) == 0;
    return present(window, target, areas);
}

// Copies and presents only `areas` (points, on whole pixels).
bool WindowFrame::present(SDL_Window* window, SDL_Surface* target, const std::vector<Rect>& areas) {
    std::vector<SDL_Rect> rects;
    for (const Rect& r : areas) {
        auto pixel = [this](double points) { return int(std::lround(points * pixelsPerPoint)); };
        SDL_Rect rect{pixel(r.minX()), pixel(r.minY()), pixel(r.maxX()) - pixel(r.minX()),
                      pixel(r.maxY()) - pixel(r.minY())};
        SDL_Rect copy = rect; // SDL clips the destination rectangle it is given
        if (SDL_BlitSurface(source, &rect, target, &copy) != 0) return false;
        rects.push_back(rect);
    }
    return rects.empty() || SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size())) == 0;
}

bool WindowFrame::fit(int width, int height) {
    if (image && cairo_image_surface_get_width(image) == width && cairo_image_surface_get_height(image) == height)
        return true;
    release();
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        release();
        return false;
    }
    // Cairo's ARGB32 is a native-endian 32-bit word, which is SDL's ARGB8888.
    source = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(image), width, height, 32,
                                                cairo_image_surface_get_stride(image), SDL_PIXELFORMAT_ARGB8888);
    if (!source) {
        release();
        return false;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE); // a copy, not a blend over the old frame
    return true;
}

void WindowFrame::release() {
    if (source) SDL_FreeSurface(source);
    if (image) cairo_surface_destroy(image);
    source = nullptr;
    image = nullptr;
    presentedOn = nullptr;
}

} // namespace ui
