#include "Blur.hpp"
#include "ShadowPatch.hpp"
#include "SurfaceCache.hpp"
#include "ui/draw/Canvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui::draw {
namespace {

// The blur is computed on a mask this many pixels per standard deviation at most: a soft
// shadow has no detail finer than that, and the mask is scaled up smoothly when painted.
constexpr double maskPixelsPerSigma = 1.5;

struct DeviceBox {
    double x0, y0, x1, y1;
};

DeviceBox deviceBounds(cairo_t* cr, const Rect& r) {
    DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (double x : {r.origin.x, r.maxX()})
        for (double y : {r.origin.y, r.maxY()}) {
            double dx = x, dy = y;
            cairo_user_to_device(cr, &dx, &dy);
            box = {std::min(box.x0, dx), std::min(box.y0, dy), std::max(box.x1, dx), std::max(box.y1, dy)};
        }
    return box;
}

// Premultiplied ARGB pixels of one colour with the image's alpha.
void tintAlpha(AlphaImage alpha, Rgba color, std::uint32_t* out, int outStride) {
    // Channels of the colour at full coverage, premultiplied, in 1/255 steps.
    auto level = [&](double c) { return std::uint32_t(std::clamp(c * color.a, 0.0, 1.0) * 255 + 0.5); };
    const std::uint32_t a = level(1), r = level(color.r), g = level(color.g), b = level(color.b);
    for (int y = 0; y < alpha.height; ++y)
        for (int x = 0; x < alpha.width; ++x) {
            std::uint32_t m = alpha.pixels[y * alpha.stride + x];
            auto scaled = [m](std::uint32_t v) { return (v * m + 127) / 255; };
            out[y * outStride + x] = scaled(a) << 24 | scaled(r) << 16 | scaled(g) << 8 | scaled(b);
        }
}

// A shadow as it is painted: its mask's pixels, the blur on them, its colour, and where it falls
// within the first device pixel it covers.
struct BlurKey {
    std::vector<unsigned char> mask;
    int width, height; // of the mask
    double sigma;      // in mask pixels
    Rgba color;
    double phaseX, phaseY;
    double factor; // mask pixels per device pixel
    bool operator==(const BlurKey&) const = default;
};

// The mask blurred, in the shadow's colour, scaled up to device pixels. The blur runs on the mask,
// then the colour is painted scaled up once: a scaled colour image is one of the compositor's fast
// paths (a scaled alpha mask is not).
cairo_surface_t* blurredShadow(cairo_surface_t* mask, const BlurKey& key) {
    blurAlpha(cairo_image_surface_get_data(mask), key.width, key.height, cairo_image_surface_get_stride(mask),
              key.sigma);
    cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.width, key.height);
    cairo_surface_flush(tinted);
    tintAlpha({cairo_image_surface_get_data(mask), key.width, key.height, cairo_image_surface_get_stride(mask)},
              key.color, reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tinted)),
              cairo_image_surface_get_stride(tinted) / 4);
    cairo_surface_mark_dirty(tinted);

    int width = int(std::ceil(key.width / key.factor + key.phaseX));
    int height = int(std::ceil(key.height / key.factor + key.phaseY));
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(picture);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tinted);
    cairo_matrix_t toMask{key.factor, 0, 0, key.factor, -key.factor * key.phaseX, -key.factor * key.phaseY};
    cairo_pattern_set_matrix(pattern, &toMask);
    cairo_pattern_set_filter(pattern, key.factor < 1 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(tinted);
    return picture;
}

} // namespace

void Canvas::withShadow(const Rect& bounds, const ShadowStyle& shadow, const std::function<void(Canvas&)>& content) {
    settle();
    paintShadow(bounds, shadow, content, std::nullopt);
    content(*this);
}

void Canvas::withShadow(const Shape& shape, const Rect& rect, const ShadowStyle& shadow,
                        const std::function<void(Canvas&)>& content) {
    settle();
    if (shadow.color.a > 0 && shadow.radius > 0 && paintPatchedShadow(cr, shape, rect, shadow)) {
        content(*this);
        return;
    }
    double inset = shape.kind == ShapeKind::rectangle ? 0
                   : shape.kind == ShapeKind::roundedRectangle
                       ? shape.cornerRadius
                       : std::min(rect.size.width, rect.size.height) / 2;
    paintShadow(rect, shadow, [&](Canvas& c) { c.fill(shape, rect, colors::black); }, rect.insetBy(inset, inset));
    content(*this);
}

void Canvas::paintShadow(const Rect& bounds, const ShadowStyle& shadow, const std::function<void(Canvas&)>& content,
                         std::optional<Rect> covered) {
    if (shadow.color.a <= 0 || bounds.isEmpty())
        return;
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

    double ox = shadow.x, oy = shadow.y;
    cairo_user_to_device_distance(cr, &ox, &oy);

    // Where the mask matters: a shadow pixel inside the clip depends on the mask within the blur's
    // reach of it, and a pixel more for the smooth scaling up. The rest of the content is not
    // drawn into the mask (a frame redrawn within a small area), which leaves the shadow inside
    // the clip as it would be with all of it.
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_restore(cr);
    int reach = blurReach(sigma * factor) + 2;
    int mx0 = std::max(0, int(std::floor((cx0 - x0 - ox) * factor)) - reach);
    int my0 = std::max(0, int(std::floor((cy0 - y0 - oy) * factor)) - reach);
    int mx1 = std::min(width, int(std::ceil((cx1 - x0 - ox) * factor)) + reach);
    int my1 = std::min(height, int(std::ceil((cy1 - y0 - oy) * factor)) + reach);
    if (mx1 <= mx0 || my1 <= my0)
        return; // none of it shows

    // The content's alpha at mask resolution.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    {
        cairo_matrix_t toMask{factor, 0, 0, factor, -factor * x0, -factor * y0};
        cairo_matrix_t maskMatrix;
        cairo_matrix_multiply(&maskMatrix, &ctm, &toMask);
        Canvas maskCanvas(cairo_create(mask), pixelScale, true);
        if (mx0 > 0 || my0 > 0 || mx1 < width || my1 < height) {
            cairo_rectangle(maskCanvas.cr, mx0, my0, mx1 - mx0, my1 - my0);
            cairo_clip(maskCanvas.cr);
        }
        cairo_set_matrix(maskCanvas.cr, &maskMatrix);
        content(maskCanvas);
    }
    cairo_surface_flush(mask);

    // The shadow at device pixels, painted from whole pixel `at`; kept for the same mask, since
    // the content of a shadow rarely changes between frames and the blur is the costly part.
    double atX = std::floor(x0 + ox), atY = std::floor(y0 + oy);
    const unsigned char* maskData = cairo_image_surface_get_data(mask);
    int maskStride = cairo_image_surface_get_stride(mask);
    BlurKey key{std::vector<unsigned char>(maskData, maskData + std::size_t(maskStride) * std::size_t(height)),
                width,
                height,
                sigma * factor,
                shadow.color,
                x0 + ox - atX,
                y0 + oy - atY,
                factor};
    static SurfaceCache<BlurKey> blurred(6);
    cairo_surface_t* picture = blurred.get(key, [&] { return blurredShadow(mask, key); });
    cairo_surface_destroy(mask);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
    cairo_matrix_t fromDevice;
    cairo_matrix_init_translate(&fromDevice, -atX, -atY);
    cairo_pattern_set_matrix(pattern, &fromDevice);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, x0 + ox, y0 + oy, width / factor, height / factor);
    if (covered && ctm.xy == 0 && ctm.yx == 0) {
        // Leave out what the content hides (a pixel in from its edges, for antialiasing).
        DeviceBox hidden = deviceBounds(cr, *covered);
        double hx = std::ceil(hidden.x0) + 1, hy = std::ceil(hidden.y0) + 1;
        double hw = std::floor(hidden.x1) - 1 - hx, hh = std::floor(hidden.y1) - 1 - hy;
        if (hw > 0 && hh > 0 && !covered->isEmpty()) {
            cairo_rectangle(cr, hx, hy, hw, hh);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        }
    }
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace ui::draw
