#include "ShadowPatch.hpp"

#include "Blur.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui::draw {
namespace {

struct PatchKey {
    int radius;  // corner radius, device pixels
    int spread;  // how far the shadow reaches out, device pixels
    double sigma;
    Rgba color;
    bool operator==(const PatchKey&) const = default;
};

enum class Side { top, bottom, leading, trailing };

// An edge of the patch stretched to a length, kept so later frames copy it unscaled.
struct Strip {
    Side side;
    int length;
    cairo_surface_t* surface;
};

struct Patch {
    PatchKey key;
    cairo_surface_t* surface; // premultiplied ARGB, side = 2 * corner + 1
    int corner;               // the width of a corner piece
    std::vector<Strip> strips;
};

void release(Patch& p) {
    cairo_surface_destroy(p.surface);
    for (const Strip& strip : p.strips)
        cairo_surface_destroy(strip.surface);
}

struct PatchCache {
    std::vector<Patch> patches;
    ~PatchCache() {
        for (Patch& p : patches)
            release(p);
    }
};

Patch makePatch(const PatchKey& key) {
    int corner = key.radius + 2 * key.spread;
    int side = 2 * corner + 1;
    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
    cairo_t* cr = cairo_create(alpha);
    Rect outline{{double(key.spread), double(key.spread)},
                 {double(side - 2 * key.spread), double(side - 2 * key.spread)}};
    appendShapePath(cr, Shape::roundedRectangle(key.radius, false), outline);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(alpha);
    unsigned char* a = cairo_image_surface_get_data(alpha);
    int aStride = cairo_image_surface_get_stride(alpha);
    blurAlpha(a, side, side, aStride, key.sigma);

    cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(tinted);
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tinted));
    int outStride = cairo_image_surface_get_stride(tinted) / 4;
    auto level = [&](double c) { return std::uint32_t(std::clamp(c * key.color.a, 0.0, 1.0) * 255 + 0.5); };
    const std::uint32_t ca = level(1), cr8 = level(key.color.r), cg = level(key.color.g), cb = level(key.color.b);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint32_t m = a[y * aStride + x];
            auto scaled = [m](std::uint32_t v) { return (v * m + 127) / 255; };
            out[y * outStride + x] = scaled(ca) << 24 | scaled(cr8) << 16 | scaled(cg) << 8 | scaled(cb);
        }
    cairo_surface_mark_dirty(tinted);
    cairo_surface_destroy(alpha);
    return {key, tinted, corner, {}};
}

Patch& patchFor(const PatchKey& key) {
    static PatchCache cache; // drawing is main-thread only
    constexpr std::size_t kept = 8;
    auto& patches = cache.patches;
    auto found = std::find_if(patches.begin(), patches.end(), [&](const Patch& p) { return p.key == key; });
    if (found != patches.end())
        return *found;
    if (patches.size() == kept) {
        release(patches.front());
        patches.erase(patches.begin());
    }
    patches.push_back(makePatch(key));
    return patches.back();
}

// Copies the patch's piece at (sx, sy, sw, sh) into (dx, dy, dw, dh), stretching a one-pixel
// piece along the edge it belongs to.
void piece(cairo_t* cr, cairo_surface_t* patch, int sx, int sy, int sw, int sh, double dx, double dy, double dw,
           double dh) {
    if (dw <= 0 || dh <= 0)
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(patch);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, sx, sy);
    cairo_matrix_scale(&m, sw / dw, sh / dh);
    cairo_matrix_translate(&m, -dx, -dy);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The patch's middle column (top, bottom) or row (leading, trailing) of one side, repeated
// `length` times.
cairo_surface_t* strip(Patch& patch, Side side, int length) {
    for (const Strip& s : patch.strips)
        if (s.side == side && s.length == length)
            return s.surface;
    constexpr std::size_t kept = 16; // a few card sizes at once
    if (patch.strips.size() == kept) {
        cairo_surface_destroy(patch.strips.front().surface);
        patch.strips.erase(patch.strips.begin());
    }
    int c = patch.corner;
    bool across = side == Side::top || side == Side::bottom;
    int sx = across ? c : (side == Side::leading ? 0 : c + 1);
    int sy = across ? (side == Side::top ? 0 : c + 1) : c;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, across ? length : c, across ? c : length);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    piece(cr, patch.surface, sx, sy, across ? 1 : c, across ? c : 1, 0, 0, across ? length : c, across ? c : length);
    cairo_destroy(cr);
    patch.strips.push_back({side, length, surface});
    return surface;
}

// Leaves out of the clip the device pixels the opaque shape covers wholly, so the edges' inner
// parts are not painted only to be hidden: the rectangle's cross, with each arm stopping short of
// the corners by `reach`, where a corner's curve can end.
void leaveOutCovered(cairo_t* cr, double l, double t, double r, double b, double x0, double y0, double x1, double y1,
                     double reach) {
    double hx0 = std::ceil(x0), hx1 = std::floor(x1), vy0 = std::ceil(y0), vy1 = std::floor(y1);
    double ax0 = std::ceil(x0 + reach), ax1 = std::floor(x1 - reach);
    double ay0 = std::ceil(y0 + reach), ay1 = std::floor(y1 - reach);
    if (ax0 >= ax1 || ay0 >= ay1)
        return;
    cairo_new_path(cr);
    cairo_rectangle(cr, l, t, r - l, b - t);
    const double cross[][2] = {{ax0, vy0}, {ax1, vy0}, {ax1, ay0}, {hx1, ay0}, {hx1, ay1}, {ax1, ay1},
                               {ax1, vy1}, {ax0, vy1}, {ax0, ay1}, {hx0, ay1}, {hx0, ay0}, {ax0, ay0}};
    cairo_move_to(cr, cross[0][0], cross[0][1]);
    for (const auto& p : cross)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
}

void copy(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
    cairo_set_source_surface(cr, surface, x, y);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_fill(cr);
}

} // namespace

bool paintPatchedShadow(cairo_t* cr, const Shape& shape, const Rect& rect, const ShadowStyle& shadow) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xy != 0 || ctm.yx != 0 || ctm.xx <= 0 || ctm.yy <= 0 || ctm.xx != ctm.yy)
        return false;
    if (shape.kind == ShapeKind::circle || shape.kind == ShapeKind::ellipse)
        return false;
    double scale = ctm.xx;
    double radius = shape.kind == ShapeKind::capsule ? std::min(rect.size.width, rect.size.height) / 2
                    : shape.kind == ShapeKind::roundedRectangle ? shape.cornerRadius
                                                                : 0;
    double x0 = rect.origin.x, y0 = rect.origin.y;
    cairo_user_to_device(cr, &x0, &y0);
    double ox = shadow.x, oy = shadow.y;
    cairo_user_to_device_distance(cr, &ox, &oy);
    double left = std::round(x0 + ox), top = std::round(y0 + oy);
    double width = std::round(rect.size.width * scale), height = std::round(rect.size.height * scale);
    double sigma = shadow.radius * scale;
    PatchKey key{int(std::round(radius * scale)), int(std::ceil(3 * sigma)) + 1, sigma, shadow.color};
    // The corners must not meet: the straight part of each edge carries the stretched pixel.
    if (2 * (key.radius + key.spread) + 1 > std::min(width, height))
        return false;
    Patch& patch = patchFor(key);
    int c = patch.corner, e = key.spread;
    double l = left - e, t = top - e, r = left + width + e, b = top + height + e;
    double midW = r - l - 2 * c, midH = b - t - 2 * c;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // A continuous corner's curve reaches about one and a half radii along each edge.
    leaveOutCovered(cr, l, t, r, b, x0, y0, x0 + rect.size.width * scale, y0 + rect.size.height * scale,
                    2 * radius * scale);
    piece(cr, patch.surface, 0, 0, c, c, l, t, c, c);
    piece(cr, patch.surface, c + 1, 0, c, c, r - c, t, c, c);
    piece(cr, patch.surface, 0, c + 1, c, c, l, b - c, c, c);
    piece(cr, patch.surface, c + 1, c + 1, c, c, r - c, b - c, c, c);
    int across = int(midW), down = int(midH);
    copy(cr, strip(patch, Side::top, across), l + c, t);
    copy(cr, strip(patch, Side::bottom, across), l + c, b - c);
    copy(cr, strip(patch, Side::leading, down), l, t + c);
    copy(cr, strip(patch, Side::trailing, down), r - c, t + c);
    cairo_restore(cr);
    return true;
}

} // namespace ui::draw
