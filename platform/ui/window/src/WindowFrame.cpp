#include "WindowFrame.hpp"

#include <cmath>
#include <utility>

namespace ui {
namespace {

// The Cairo format whose pixels are laid out as the surface's, if there is one. Cairo's formats are
// native-endian 32-bit words: ARGB32 is SDL's ARGB8888, RGB24 its XRGB8888 (RGB888). Colours come
// out the same in either: the frame's operators never read the alpha of what is under them.
std::optional<cairo_format_t> sharedFormat(const SDL_Surface& surface) {
    std::optional<cairo_format_t> format;
    if (surface.format->format == SDL_PIXELFORMAT_ARGB8888) format = CAIRO_FORMAT_ARGB32;
    if (surface.format->format == SDL_PIXELFORMAT_RGB888) format = CAIRO_FORMAT_RGB24;
    if (format && surface.pitch != cairo_format_stride_for_width(*format, surface.w)) format.reset();
    return format;
}

} // namespace

bool WindowFrame::draw(SDL_Window* window, HostedScene& scene, bool whole) {
    // The window surface is looked up every frame: SDL replaces it after a resize.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    bool kept = holds(*target); // the image still has the last frame in it
    double drawnScale = pixelsPerPoint;
    if (!kept && !fit(*target)) return false;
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
    if (!kept || whole || !shown) {
        if (source && SDL_BlitSurface(source, nullptr, target, nullptr) != 0) return false;
        return SDL_UpdateWindowSurface(window) == 0;
    }
    return present(window, target, areas);
}

// Copies (where the image has pixels of its own) and presents only `areas` (points, on whole pixels).
bool WindowFrame::present(SDL_Window* window, SDL_Surface* target, const std::vector<Rect>& areas) {
    std::vector<SDL_Rect> rects;
    for (const Rect& r : areas) {
        auto pixel = [this](double points) { return int(std::lround(points * pixelsPerPoint)); };
        SDL_Rect rect{pixel(r.minX()), pixel(r.minY()), pixel(r.maxX()) - pixel(r.minX()),
                      pixel(r.maxY()) - pixel(r.minY())};
        SDL_Rect copy = rect; // SDL clips the destination rectangle it is given
        if (source && SDL_BlitSurface(source, &rect, target, &copy) != 0) return false;
        rects.push_back(rect);
    }
    return rects.empty() || SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size())) == 0;
}

bool WindowFrame::holds(const SDL_Surface& target) const {
    return image && targetPixels == target.pixels && cairo_image_surface_get_width(image) == target.w &&
           cairo_image_surface_get_height(image) == target.h;
}

// Draws straight into the window surface's pixels where Cairo can; else into an image of its own
// that is copied onto the surface.
bool WindowFrame::fit(SDL_Surface& target) {
    release();
    auto format = sharedFormat(target);
    image = format ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(target.pixels), *format,
                                                         target.w, target.h, target.pitch)
                   : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target.w, target.h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        release();
        return false;
    }
    if (!format) {
        source = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(image), target.w, target.h, 32,
                                                    cairo_image_surface_get_stride(image), SDL_PIXELFORMAT_ARGB8888);
        if (!source) {
            release();
            return false;
        }
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE); // a copy, not a blend over the old frame
    }
    targetPixels = target.pixels;
    return true;
}

void WindowFrame::release() {
    if (source) SDL_FreeSurface(source);
    if (image) cairo_surface_destroy(image);
    source = nullptr;
    image = nullptr;
    targetPixels = nullptr;
    presentedOn = nullptr;
}

} // namespace ui
