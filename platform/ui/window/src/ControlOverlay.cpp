/*
 * Fades the pressed control by covering its frame with a translucent rectangle in the colour found
 * beside it. That colour is read back from the canvas, so the tree must already be drawn there.
 */
#include "ControlOverlay.hpp"


#include <cairo.h>

namespace ui {
namespace {

constexpr double pressedFade = 0.6;

// The colour just outside the control's top-left corner: what a faded control shows through.
draw::Rgba backdropOf(draw::Canvas& canvas, const Rect& frame) {
    cairo_surface_t* target = cairo_get_target(canvas.cairo());
    // Cairo requires a flush before an image surface's pixels are read directly.
    cairo_surface_flush(target);
    int x = int((frame.minX() - 1) * canvas.scale()), y = int((frame.minY() - 1) * canvas.scale());
    // A control at the window's left or top edge has no pixel outside it, so white stands in.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || x < 0 || y < 0 ||
        x >= cairo_image_surface_get_width(target) || y >= cairo_image_surface_get_height(target))
        return draw::colors::white;
    auto* row = cairo_image_surface_get_data(target) + y * cairo_image_surface_get_stride(target);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, 1};
}

void drawPressed(draw::Canvas& canvas, const Element& control) {
    if (!control.layout.valid) return;
    canvas.fill(draw::Shape::rectangle(), control.layout.frame,
                backdropOf(canvas, control.layout.frame).withOpacity(pressedFade));
}

} // namespace

void drawControlOverlay(draw::Canvas& canvas, const WindowControls& controls) {
    Runtime& runtime = controls.tree();
    // The pressed control is held by uid and may have left the tree, hence the lookup.
    if (auto pressed = controls.pressed())
        if (const Element* control = runtime.find(*pressed)) drawPressed(canvas, *control);
}

} // namespace ui
