#include "WindowFrame.hpp"

namespace ui {

bool WindowFrame::draw(SDL_Window* window, HostedScene& scene) {
    // The window surface is looked up every frame: SDL replaces it after a resize.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target || !fit(target->w, target->h)) return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    double pointsWide = width / unitsPerPoint;
    pixelsPerPoint = width > 0 ? target->w / pointsWide : unitsPerPoint;

    cairo_t* cr = cairo_create(image);
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    scene.draw(cr, pointsWide, target->h / pixelsPerPoint, pixelsPerPoint);
    cairo_destroy(cr);
    cairo_surface_flush(image);

    return SDL_BlitSurface(source, nullptr, target, nullptr) == 0 && SDL_UpdateWindowSurface(window) == 0;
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
}

} // namespace ui
