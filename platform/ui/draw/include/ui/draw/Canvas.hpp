#pragma once

#include "ui/draw/Paint.hpp"
#include "ui/draw/Shape.hpp"

#include <functional>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ui::draw {

class Surface;
class TextBlock;
class SvgImage;

enum class StrokePlacement { centered, inside };
enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double lineWidth = 1;
    StrokePlacement placement = StrokePlacement::centered; // inside: the stroke stays within the shape
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    std::vector<double> dash;
    bool operator==(const StrokeStyle&) const = default;
};

// Paints in points onto a surface at its scale. Transforms and clips nest with save()/restore().
//
//   ui::draw::Canvas canvas(surface);
//   canvas.fill(ui::draw::Shape::roundedRectangle(16), {16, 16, 200, 100}, ui::draw::colors::white);
class Canvas {
public:
    explicit Canvas(Surface& surface);
    // Paints onto any Cairo surface whose pixels are `scale` per point (the window's texture).
    Canvas(cairo_surface_t* target, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    double scale() const { return pixelScale; }
    // For drawing with Cairo directly: what the canvas has held back is painted first.
    cairo_t* cairo() const;
    // What the clip leaves paintable, in the current coordinates.
    Rect clipBounds() const;

    // Sets every pixel within the clip to `color`, whatever was there. Held back until something
    // else is painted, and left out when that paints over all of it opaquely (a window's picture).
    void clear(Rgba color);

    void save();
    void restore();
    void translate(double dx, double dy);
    // Clockwise for positive angles (y grows downwards).
    void rotate(double degrees, Point about);
    void scaleBy(double sx, double sy, Point about);
    void clip(const Shape& shape, const Rect& rect);
    // Clips to the union of `areas`.
    void clip(const std::vector<Rect>& areas);

    // Gradients are laid over `rect`, the shape's bounds.
    void fill(const Shape& shape, const Rect& rect, const Paint& paint);
    void stroke(const Shape& shape, const Rect& rect, const Paint& paint, const StrokeStyle& style);
    void line(Point from, Point to, Rgba color, double width);

    // Everything painted between the two calls is composited at once with the given opacity.
    void beginLayer();
    void endLayer(double opacity);

    // Paints `content` with a soft shadow of its own alpha beneath it. `bounds` is where the content
    // paints (in the current coordinates); the shadow spreads around it by its radius.
    void withShadow(const Rect& bounds, const ShadowStyle& shadow, const std::function<void(Canvas&)>& content);
    // The same for content known to paint exactly `shape` in `rect`, opaquely (a card clipped to
    // its rounded outline over an opaque background): the shadow is cast by the shape alone and
    // left out where the content hides it.
    void withShadow(const Shape& shape, const Rect& rect, const ShadowStyle& shadow,
                    const std::function<void(Canvas&)>& content);

    void drawText(const TextBlock& text, Point origin, Rgba color);
    // Draws an SVG stretched into `rect`; a tint replaces its colours and keeps its alpha.
    void drawImage(const SvgImage& image, const Rect& rect, std::optional<Rgba> tint = std::nullopt);

private:
    Canvas(cairo_t* context, double scale, bool owns);
    void paintShadow(const Rect& bounds, const ShadowStyle& shadow, const std::function<void(Canvas&)>& silhouette,
                     std::optional<Rect> covered);
    void setSource(const Paint& paint, const Rect& rect);
    void strokeOutline(const Shape& shape, const Rect& rect, const Paint& paint, const StrokeStyle& style);
    void strokeFromCache(const Shape& shape, const Rect& rect, const Paint& paint, const StrokeStyle& style);

    // Paints the clear held back, if any.
    void settle() const;
    // Whether painting opaquely over this device rectangle, within the clip, hides the held clear.
    bool hidesHeldClear(double x0, double y0, double x1, double y1) const;

    struct HeldClear {
        Rgba color;
        double x0, y0, x1, y1; // device pixels, whole
    };

    cairo_t* cr = nullptr;
    double pixelScale = 1;
    mutable std::optional<HeldClear> held;
};

} // namespace ui::draw
