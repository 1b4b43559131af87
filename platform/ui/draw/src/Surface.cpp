/*
 * Holds a Cairo ARGB image sized in points times a scale, fills it, reads pixels back as
 * straight-alpha colours and saves it as PNG. Lookups by point are turned into device pixels and
 * go through the pixel lookup. The object owns its image: a move hands it over, and the destructor
 * frees what is left.
 */
#include "ui/draw/Surface.hpp"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace ui::draw {

Surface::Surface(Size size, double scale) : points(size), pixelScale(scale) {
    // An empty size still gets one pixel; 10.3 points at scale 2 round to 21.
    int width = std::max(1, int(std::lround(size.width * scale)));
    int height = std::max(1, int(std::lround(size.height * scale)));
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

Surface::~Surface() {
    if (surface)
        cairo_surface_destroy(surface);
}

Surface::Surface(Surface&& other) noexcept
    : points(other.points), pixelScale(other.pixelScale), surface(std::exchange(other.surface, nullptr)) {}

// The old image goes to `other`, whose destructor frees it.
Surface& Surface::operator=(Surface&& other) noexcept {
    std::swap(points, other.points);
    std::swap(pixelScale, other.pixelScale);
    std::swap(surface, other.surface);
    return *this;
}

int Surface::pixelWidth() const { return cairo_image_surface_get_width(surface); }
int Surface::pixelHeight() const { return cairo_image_surface_get_height(surface); }

void Surface::clear(Rgba color) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Rgba Surface::colorAt(Point point) const {
    // Flooring sends -0.2 to -1, which is rejected; truncation would land it in column 0.
    return pixel(int(std::floor(point.x * pixelScale)), int(std::floor(point.y * pixelScale)));
}

Rgba Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return colors::clear;
    // Pending drawing must reach memory before the bytes are read.
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + 4 * x, 4);
    double a = ((argb >> 24) & 0xff) / 255.0;
    if (a == 0)
        return colors::clear;
    // Stored premultiplied; report straight alpha.
    auto channel = [&](int shift) { return std::min(1.0, ((argb >> shift) & 0xff) / 255.0 / a); };
    // Half-opaque red stored as 0x80800000 gives alpha 128/255 and red 1.0.
    return {channel(16), channel(8), channel(0), a};
}

bool Surface::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace ui::draw
