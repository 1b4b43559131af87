/*
 * Draws shapes, strokes, text and pictures through a Cairo context scaled so that one unit is a
 * point. A clear over a clip of whole pixels is not painted at once but kept in `held`; painting
 * methods call settle() before they put down pixels, and fill() and drawImage() first drop the
 * clear if they would hide it. A new painting method must settle too, or the clear would later
 * land on top of its work. Strokes and pictures are copied from ready-made images where the
 * transform allows it.
 */
#include "ui/draw/Canvas.hpp"

#include "Gradient.hpp"
#include "SurfaceCache.hpp"
#include "ui/draw/AssetCatalog.hpp"
#include "ui/draw/Surface.hpp"
#include "ui/draw/Text.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ui::draw {
namespace {

cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
    case LineCap::round:
        return CAIRO_LINE_CAP_ROUND;
    case LineCap::square:
        return CAIRO_LINE_CAP_SQUARE;
    case LineCap::butt:
        break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t cairoJoin(LineJoin join) {
    switch (join) {
    case LineJoin::round:
        return CAIRO_LINE_JOIN_ROUND;
    case LineJoin::bevel:
        return CAIRO_LINE_JOIN_BEVEL;
    case LineJoin::miter:
        break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

// The outline an inside stroke follows: the shape shrunk by half the line width.
Shape insetShape(Shape shape, double inset) {
    if (shape.kind == ShapeKind::roundedRectangle)
        shape.cornerRadius = std::max(0.0, shape.cornerRadius - inset);
    return shape;
}

} // namespace

Canvas::Canvas(Surface& surface) : Canvas(surface.cairoSurface(), surface.scale()) {}

Canvas::Canvas(cairo_surface_t* target, double scale) : Canvas(cairo_create(target), scale, true) {
    cairo_scale(cr, scale, scale);
}

Canvas::Canvas(cairo_t* context, double scale, bool) : cr(context), pixelScale(scale) {}

// A clear that nothing was painted over is still held here and would be lost with the context.
Canvas::~Canvas() {
    settle();
    cairo_destroy(cr);
}

// Drawing through the returned context goes past settle(), so ask for it again after a later
// clear() rather than keeping the pointer.
cairo_t* Canvas::cairo() const {
    settle();
    return cr;
}

Rect Canvas::clipBounds() const {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

namespace {

// The clip as one rectangle of whole device pixels, if it is one.
std::optional<std::array<double, 4>> deviceClipBox(cairo_t* cr) {
    // Cairo lists the clip in user coordinates; under the identity matrix these are device pixels.
    // A rounded, empty or fractional clip gives no box, and clear() then paints at once.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    std::optional<std::array<double, 4>> box;
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1) {
        const cairo_rectangle_t& r = list->rectangles[0];
        std::array<double, 4> b{r.x, r.y, r.x + r.width, r.y + r.height};
        if (std::all_of(b.begin(), b.end(), [](double v) { return v == std::round(v); }))
            box = b;
    }
    cairo_rectangle_list_destroy(list);
    return box;
}

} // namespace

void Canvas::clear(Rgba color) {
    // An earlier clear may reach beyond the present clip, so it is painted rather than replaced.
    settle();
    if (auto box = deviceClipBox(cr)) {
        held = HeldClear{color, (*box)[0], (*box)[1], (*box)[2], (*box)[3]};
        return;
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Works in device pixels with the clip reset, because the transform and clip may have changed
// since clear(); the restore puts the caller's state back. The rectangle uses up the context's
// current path, so callers settle before they build their own.
void Canvas::settle() const {
    if (!held)
        return;
    HeldClear c = *held;
    held.reset();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_rectangle(cr, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.color.r, c.color.g, c.color.b, c.color.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Both the painted rectangle and the present clip must cover the held one. With 0,0 to 786,1704
// held and the clip since cut to a height of 800, even a fill of the whole surface leaves the
// clear needed below.
bool Canvas::hidesHeldClear(double x0, double y0, double x1, double y1) const {
    if (!held || x0 > held->x0 || y0 > held->y0 || x1 < held->x1 || y1 < held->y1)
        return false;
    auto clip = deviceClipBox(cr);
    return clip && (*clip)[0] <= held->x0 && (*clip)[1] <= held->y0 && (*clip)[2] >= held->x1 &&
           (*clip)[3] >= held->y1;
}

// State changes need no settle(): the held clear carries its own device rectangle and ignores the
// current transform and clip.
void Canvas::save() { cairo_save(cr); }
void Canvas::restore() { cairo_restore(cr); }
void Canvas::translate(double dx, double dy) { cairo_translate(cr, dx, dy); }

// Cairo applies the last call first: a point is moved so that `about` is the origin, turned, then
// moved back.
void Canvas::rotate(double degrees, Point about) {
    cairo_translate(cr, about.x, about.y);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    cairo_translate(cr, -about.x, -about.y);
}

void Canvas::scaleBy(double sx, double sy, Point about) {
    // Cairo would take a zero factor as an error, and a context in error ignores all later
    // drawing. The empty clip lasts until the enclosing restore().
    if (sx == 0 || sy == 0) {
        // A zero scale collapses everything; an empty clip keeps the matrix invertible.
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    }
    cairo_translate(cr, about.x, about.y);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -about.x, -about.y);
}

void Canvas::clip(const Shape& shape, const Rect& rect) {
    cairo_new_path(cr);
    appendShapePath(cr, shape, rect);
    cairo_clip(cr);
}

// Under Cairo's default winding rule overlapping areas stay inside. An empty list gives an empty
// path, which clips everything away.
void Canvas::clip(const std::vector<Rect>& areas) {
    cairo_new_path(cr);
    for (const Rect& r : areas)
        cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_clip(cr);
}

void Canvas::setSource(const Paint& paint, const Rect& rect) {
    if (const auto* color = std::get_if<Rgba>(&paint)) {
        cairo_set_source_rgba(cr, color->r, color->g, color->b, color->a);
        return;
    }
    cairo_pattern_t* pattern = nullptr;
    if (const auto* linear = std::get_if<LinearGradient>(&paint))
        pattern = makeLinearPattern(*linear, rect);
    else
        pattern = makeAngularPattern(std::get<AngularGradient>(paint), rect, cr);
    // The context keeps its own reference to the pattern, so ours is dropped right away.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void Canvas::fill(const Shape& shape, const Rect& rect, const Paint& paint) {
    if (rect.isEmpty())
        return;
    const auto* color = std::get_if<Rgba>(&paint);
    // Only an opaque, unrotated rectangle can replace the clear. At scale 2 a fill of {0, 0, 393,
    // 852} maps to 0,0 to 786,1704 and drops a clear of that size. Under rotation two corners
    // would not describe the covered area; min and max sort them when a scale is negative.
    if (held && shape.kind == ShapeKind::rectangle && color && color->a >= 1) {
        double x0 = rect.origin.x, y0 = rect.origin.y, x1 = rect.maxX(), y1 = rect.maxY();
        cairo_matrix_t ctm;
        cairo_get_matrix(cr, &ctm);
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        if (ctm.xy == 0 && ctm.yx == 0 && hidesHeldClear(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                                                         std::max(y0, y1)))
            held.reset();
    }
    settle();
    cairo_new_path(cr);
    appendShapePath(cr, shape, rect);
    setSource(paint, rect);
    cairo_fill(cr);
}

void Canvas::stroke(const Shape& shape, const Rect& rect, const Paint& paint, const StrokeStyle& style) {
    if (rect.isEmpty() || style.lineWidth <= 0)
        return;
    settle();
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The cached image is rendered with one positive scale for both axes, so rotated, flipped or
    // unevenly scaled strokes are drawn directly.
    if (ctm.xy == 0 && ctm.yx == 0 && ctm.xx == ctm.yy && ctm.xx > 0)
        strokeFromCache(shape, rect, paint, style);
    else
        strokeOutline(shape, rect, paint, style);
}

void Canvas::strokeOutline(const Shape& shape, const Rect& rect, const Paint& paint, const StrokeStyle& style) {
    cairo_new_path(cr);
    if (style.placement == StrokePlacement::inside) {
        // Half the line lies on each side of the outline: with a width of 2 and a radius of 16,
        // the path moves in by 1 and its radius becomes 15, so the stroke's outer edge meets
        // `rect`.
        double inset = style.lineWidth / 2;
        appendShapePath(cr, insetShape(shape, inset), rect.insetBy(inset, inset));
    } else {
        appendShapePath(cr, shape, rect);
    }
    // Gradients use the full rectangle, so both placements get the same colours.
    setSource(paint, rect);
    cairo_set_line_width(cr, style.lineWidth);
    cairo_set_line_cap(cr, cairoCap(style.cap));
    cairo_set_line_join(cr, cairoJoin(style.join));
    // Set even when empty: the context remembers the last dash, and a count of 0 turns dashing
    // off.
    cairo_set_dash(cr, style.dash.data(), int(style.dash.size()), 0);
    cairo_stroke(cr);
}

// A stroke (a field's border, a gauge's ring) is costly to rasterise and drawn the same every
// frame: it is rendered once per size, paint and position within a device pixel, then copied.
void Canvas::strokeFromCache(const Shape& shape, const Rect& rect, const Paint& paint, const StrokeStyle& style) {
    // Whatever changes the pixels must be in the key. The position itself is not, as gradients
    // follow the rectangle, so equal strokes in different places share an image.
    struct Key {
        Shape shape;
        Size size;
        Paint paint;
        StrokeStyle style;
        double scale;
        Point phase; // where the outline starts within its device pixel
        bool operator==(const Key&) const = default;
    };
    static SurfaceCache<Key> strokes(32);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    double scale = ctm.xx;
    // Leaves room for the part of the stroke outside the rectangle. At scale 2 with no
    // translation, x = 16.25 and width 1 give a margin of 2 and a corner at 28.5: the image goes
    // to pixel 28 with phase 0.5. Inside it the outline starts at 4.5, which lands on 32.5, the
    // exact place.
    double margin = style.lineWidth + 1;
    double x = rect.origin.x - margin, y = rect.origin.y - margin;
    cairo_user_to_device(cr, &x, &y);
    Point at{std::floor(x), std::floor(y)};
    Key key{shape, rect.size, paint, style, scale, {x - at.x, y - at.y}};
    cairo_surface_t* image = strokes.get(key, [&] {
        // The extra pixel makes room for the shift by the phase.
        cairo_surface_t* surface = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, int(std::ceil((rect.size.width + 2 * margin) * scale + 1)),
            int(std::ceil((rect.size.height + 2 * margin) * scale + 1)));
        Canvas offscreen(surface, scale);
        offscreen.translate(key.phase.x / scale, key.phase.y / scale);
        offscreen.strokeOutline(shape, {{margin, margin}, rect.size}, paint, style);
        return surface;
    });
    cairo_save(cr);
    // One image pixel must fall on one device pixel, or the copy would be resampled and blurred.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, image, at.x, at.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::line(Point from, Point to, Rgba color, double width) {
    settle();
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr, width);
    // Cap and dash are set again because strokeOutline() may have left others in the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

// A clear from before the layer belongs beneath it, so it is painted before the group starts.
void Canvas::beginLayer() {
    settle();
    cairo_push_group(cr);
}

void Canvas::endLayer(double opacity) {
    // A clear made inside the layer has to reach the group before it is popped. Popping also
    // undoes transforms and clips set since beginLayer().
    settle();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0, 1.0));
}

void Canvas::drawText(const TextBlock& text, Point origin, Rgba color) {
    settle();
    Point offset = text.layoutOffset();
    cairo_new_path(cr);
    // Moves the layout back by its offset, so the text's box, not the layout's corner, starts at
    // `origin`.
    cairo_move_to(cr, origin.x - offset.x, origin.y - offset.y);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    pango_cairo_show_layout(cr, text.layout());
}

void Canvas::drawImage(const SvgImage& image, const Rect& rect, std::optional<Rgba> tint) {
    Size own = image.intrinsicSize();
    if (rect.isEmpty() || own.width <= 0 || own.height <= 0)
        return;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_save(cr);
    cairo_pattern_t* picture = nullptr;
    if (ctm.xy == 0 && ctm.yx == 0 && ctm.xx > 0 && ctm.yy > 0) {
        // Not rotated: paint the picture's raster for this pixel size, at whole pixels.
        double x = rect.origin.x, y = rect.origin.y;
        cairo_user_to_device(cr, &x, &y);
        // Size and position are rounded separately: x = 20.6 and a width of 40.4 pixels become 21
        // and 40. At least one pixel is kept, so a tiny picture does not vanish.
        int width = std::max(1, int(std::lround(rect.size.width * ctm.xx)));
        int height = std::max(1, int(std::lround(rect.size.height * ctm.yy)));
        cairo_identity_matrix(cr);
        const SvgImage::Raster& raster = image.raster(width, height);
        picture = cairo_pattern_create_for_surface(raster.surface);
        // An opaque picture replaces what is under it: copied, not blended.
        if (raster.opaque && !tint) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            // Asked before the clip below narrows to the picture, since the test needs the
            // caller's clip.
            if (hidesHeldClear(std::round(x), std::round(y), std::round(x) + width, std::round(y) + height))
                held.reset();
        }
        settle();
        cairo_matrix_t at;
        // A pattern matrix maps from the target to the picture, hence the negative signs.
        cairo_matrix_init_translate(&at, -std::round(x), -std::round(y));
        cairo_pattern_set_matrix(picture, &at);
        cairo_rectangle(cr, std::round(x), std::round(y), width, height);
        // Without this clip the source operator would also write transparent pixels around the
        // picture.
        cairo_clip(cr);
    } else {
        settle();
        cairo_translate(cr, rect.origin.x, rect.origin.y);
        cairo_scale(cr, rect.size.width / own.width, rect.size.height / own.height);
        // The group is rendered at device resolution under the current transform, so the SVG is
        // not resampled from a raster.
        cairo_push_group(cr);
        image.render(cr);
        picture = cairo_pop_group(cr);
    }
    if (tint) {
        // The picture's alpha acts as a stencil and multiplies the tint's: 0.5 over 0.5 paints at
        // 0.25.
        cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a);
        cairo_mask(cr, picture);
    } else {
        cairo_set_source(cr, picture);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(picture);
    cairo_restore(cr);
}

} // namespace ui::draw
