/*
 * Builds the cairo patterns that paint linear and angular gradients over a rectangle. A linear
 * gradient maps straight onto a cairo pattern. An angular one is drawn pixel by pixel into an
 * image, which a cache shared by all calls can return for an equal key, and the pattern's matrix
 * then places that image under the current transformation. The image is laid out relative to the
 * rectangle, so the rectangle's position matters only for the matrix.
 */
#include "Gradient.hpp"

#include "SurfaceCache.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ui::draw {

cairo_pattern_t* makeLinearPattern(const LinearGradient& gradient, const Rect& rect) {
    // Start and end are fractions of the rectangle: with origin x 10, width 200 and start x 0.25,
    // the line starts at x = 60.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(
        rect.origin.x + gradient.start.x * rect.size.width,
        rect.origin.y + gradient.start.y * rect.size.height, rect.origin.x + gradient.end.x * rect.size.width,
        rect.origin.y + gradient.end.y * rect.size.height);
    for (const auto& stop : gradient.stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.r, stop.color.g, stop.color.b,
                                          stop.color.a);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
}

namespace {

struct ConicKey {
    std::vector<GradientStop> stops;
    Point center;
    double start, end;
    int width, height;
    double margin;
    bool operator==(const ConicKey&) const = default;
};

std::uint32_t premultiplied(Rgba c) {
    // Scales by alpha and rounds to the nearest step: a full channel at alpha 0.5 gives 127.5 +
    // 0.5, so 128. Passing 1 yields alpha itself.
    auto channel = [&](double v) { return std::uint32_t(std::clamp(v * c.a, 0.0, 1.0) * 255 + 0.5); };
    return channel(1) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// One pixel's colour per angle step: the sweep is looked up, not interpolated per pixel.
cairo_surface_t* renderConic(const ConicKey& key, double pixelsPerPoint, const Rect& local) {
    // Four entries per degree, plus one so that index 1440, a full turn, is valid too.
    constexpr int steps = 1440;
    std::vector<std::uint32_t> table(steps + 1);
    double span = key.end - key.start;
    for (int i = 0; i <= steps; ++i) {
        // Entry i stands for i / 4 degrees past the start angle. With a sweep from 90 to 270,
        // entry 180 is 45 degrees in, so t = 0.25; entries beyond 720 clamp to 1 and hold the last
        // colour. A zero span would divide by zero and takes t = 0 instead.
        double t = span != 0 ? (360.0 * i / steps) / span : 0;
        table[i] = premultiplied(colorAt(key.stops, std::clamp(t, 0.0, 1.0)));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.width, key.height);
    cairo_surface_flush(surface);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the stride in bytes; the loop indexes whole 32-bit pixels.
    int stride = cairo_image_surface_get_stride(surface) / 4;
    double cx = (key.margin + key.center.x * local.size.width) * pixelsPerPoint;
    double cy = (key.margin + key.center.y * local.size.height) * pixelsPerPoint;
    for (int y = 0; y < key.height; ++y)
        for (int x = 0; x < key.width; ++x) {
            // The angle is taken at the pixel's centre, hence the 0.5. Since y grows downwards,
            // angles increase clockwise in the image.
            double degrees = std::atan2(y + 0.5 - cy, x + 0.5 - cx) * 180 / std::numbers::pi - key.start;
            // Wraps into one turn: -90 becomes -90 + 360 = 270, which picks entry 1080.
            degrees -= 360 * std::floor(degrees / 360);
            pixels[y * stride + x] = table[std::min(steps, int(degrees / 360 * steps))];
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

cairo_pattern_t* makeAngularPattern(const AngularGradient& gradient, const Rect& rect, cairo_t* cr) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The root of the determinant is the scale without any rotation, so a turned canvas still gets
    // an image of matching resolution.
    double pixelsPerPoint = std::sqrt(std::abs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
    static SurfaceCache<ConicKey> conics(8);
    double margin = std::max(rect.size.width, rect.size.height) * 0.25 + 2;
    ConicKey key{gradient.stops,
                 gradient.center,
                 gradient.startAngle,
                 gradient.endAngle,
                 int(std::ceil((rect.size.width + 2 * margin) * pixelsPerPoint)),
                 int(std::ceil((rect.size.height + 2 * margin) * pixelsPerPoint)),
                 margin};
    cairo_surface_t* image = conics.get(key, [&] { return renderConic(key, pixelsPerPoint, rect); });
    // The pattern takes its own reference to the image, so destroying the pattern leaves the
    // cache's image alone.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_matrix_t toImage;
    if (ctm.xy == 0 && ctm.yx == 0 && ctm.xx == pixelsPerPoint && ctm.yy == pixelsPerPoint) {
        // Not turned: the image's pixels sit on whole device pixels (half a pixel off at most),
        // so it is copied rather than resampled.
        double x = rect.origin.x - margin, y = rect.origin.y - margin;
        cairo_user_to_device(cr, &x, &y);
        cairo_matrix_t toPixels;
        // Rounding puts the image's corner on a whole device pixel: a corner at 10.4 is painted
        // from pixel 10.
        cairo_matrix_init_translate(&toPixels, -std::round(x), -std::round(y));
        cairo_matrix_multiply(&toImage, &ctm, &toPixels);
    } else {
        cairo_matrix_init_scale(&toImage, pixelsPerPoint, pixelsPerPoint);
        // Cairo applies this translation before the scale, so the point one margin up and left of
        // the rectangle's origin lands on image pixel 0, 0.
        cairo_matrix_translate(&toImage, margin - rect.origin.x, margin - rect.origin.y);
    }
    cairo_pattern_set_matrix(pattern, &toImage);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

} // namespace ui::draw
