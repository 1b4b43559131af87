#include "Blur.hpp"
#include "ui/draw/Canvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui::draw {
namespace {

// The blur is computed on a mask this many pixels per standard deviation at most: a soft
// shadow has no detail finer than that, and the mask is scaled up smoothly when painted.
constexpr double maskPixelsPerSigma = 2.5;

struct DeviceBox {
    double x0, y0, x1, y1;
};

DeviceBox deviceBounds(cairo_t* cr, const Rect& r) {
    DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (double x : {r.x, r.maxX()})
        for (double y : {r.y, r.maxY()}) {
            double dx = x, dy = y;
            cairo_user_to_device(cr, &dx, &dy);
            box = {std::min(box.x0, dx), std::min(box.y0, dy), std::max(box.x1, dx), std::max(box.y1, dy)};
        }
    return box;
}

} // namespace

void Canvas::withShadow(const Rect& bounds, const ShadowStyle& shadow,
                        const std::function<void(Canvas&)>& content) {
    if (shadow.color.a <= 0 || bounds.isEmpty()) {
        content(*this);
        return;
    }
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    double deviceScale = std::sqrt(std::abs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
    double sigma = std::max(0.0, shadow.radius) * deviceScale;
    double spread = std::ceil(3 * sigma) + 1;

    DeviceBox box = deviceBounds(cr, bounds);
    double x0 = std::floor(box.x0 - spread), y0 = std::floor(box.y0 - spread);
    double factor = sigma > maskPixelsPerSigma ? maskPixelsPerSigma / sigma : 1.0;
    int width = int(std::ceil((box.x1 + spread - x0) * factor));
    int height = int(std::ceil((box.y1 + spread - y0) * factor));

    // The content's alpha at mask resolution.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    {
        cairo_matrix_t toMask{factor, 0, 0, factor, -factor * x0, -factor * y0};
        cairo_matrix_t maskMatrix;
        cairo_matrix_multiply(&maskMatrix, &ctm, &toMask);
        Canvas maskCanvas(cairo_create(mask), pixelScale, true);
        cairo_set_matrix(maskCanvas.cr, &maskMatrix);
        content(maskCanvas);
    }
    cairo_surface_flush(mask);
    blurAlpha(cairo_image_surface_get_data(mask), width, height, cairo_image_surface_get_stride(mask),
              sigma * factor);
    cairo_surface_mark_dirty(mask);

    double ox = shadow.x, oy = shadow.y;
    cairo_user_to_device_distance(cr, &ox, &oy);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t fromDevice{factor, 0, 0, factor, -factor * (x0 + ox), -factor * (y0 + oy)};
    cairo_pattern_set_matrix(pattern, &fromDevice);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a);
    cairo_mask(cr, pattern);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);

    content(*this);
}

} // namespace ui::draw
