#pragma once

#include "ui/draw/Color.hpp"

#include <string>
#include <ui/Geometry.hpp>

typedef struct _cairo_surface cairo_surface_t;

namespace ui::draw {

// An ARGB32 image of a size in points at a scale (pixels per point): 1x, 2x, 3x.
//
//   ui::draw::Surface surface({393, 852}, 2);   // 786 x 1704 pixels
class Surface {
public:
    Surface(Size points, double scale);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Size size() const { return points; }
    double scale() const { return pixelScale; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Fills every pixel with one colour (transparent by default).
    void clear(Rgba color = colors::clear);
    // The colour of the pixel under a point, or of a pixel by its index (straight alpha).
    Rgba colorAt(Point point) const;
    Rgba pixel(int x, int y) const;
    // Writes a PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

    cairo_surface_t* cairoSurface() const { return surface; }

private:
    Size points;
    double pixelScale = 1;
    cairo_surface_t* surface = nullptr;
};

} // namespace ui::draw
