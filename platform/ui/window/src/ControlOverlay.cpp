#include "ControlOverlay.hpp"

#include "TreeWalk.hpp"

#include <algorithm>
#include <cairo.h>

namespace ui {
namespace {

constexpr double pressedFade = 0.6;

draw::Rect toDraw(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

// The colour just outside the control's top-left corner: what a faded control shows through.
draw::Rgba backdropOf(draw::Canvas& canvas, const Rect& frame) {
    cairo_surface_t* target = cairo_get_target(canvas.cairo());
    cairo_surface_flush(target);
    int x = int((frame.minX() - 1) * canvas.scale()), y = int((frame.minY() - 1) * canvas.scale());
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || x < 0 || y < 0 ||
        x >= cairo_image_surface_get_width(target) || y >= cairo_image_surface_get_height(target))
        return draw::colors::white;
    auto* row = cairo_image_surface_get_data(target) + y * cairo_image_surface_get_stride(target);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, 1};
}

void drawPressed(draw::Canvas& canvas, const Element& control) {
    if (!control.layout.valid) return;
    canvas.fill(draw::Shape::rectangle(), toDraw(control.layout.frame),
                backdropOf(canvas, control.layout.frame).withOpacity(pressedFade));
}

void drawIndicators(draw::Canvas& canvas, const Element& scroll, Point offset) {
    if (scroll.children.empty() || !scroll.layout.valid || !scroll.children.front()->layout.valid) return;
    const auto& props = scroll.props<ScrollProps>();
    if (!props.showsIndicators || scroll.environment.scrollIndicators == Visibility::hidden) return;
    Rect frame = scroll.layout.frame;
    Size content = scroll.children.front()->layout.frame.size;
    auto axes = std::uint8_t(props.axes);
    draw::Rgba ink = draw::colors::black.withOpacity(0.35);
    auto thumb = [](double visible, double total, double track, double at) {
        double length = std::max(36.0, track * visible / total);
        double range = total - visible;
        return std::pair{range > 0 ? (track - length) * std::clamp(at / range, 0.0, 1.0) : 0.0, length};
    };
    if ((axes & std::uint8_t(Axis::vertical)) && content.height > frame.size.height) {
        auto [pos, length] = thumb(frame.size.height, content.height, frame.size.height - 6, offset.y);
        canvas.fill(draw::Shape::capsule(), {frame.maxX() - 6, frame.minY() + 3 + pos, 3, length}, ink);
    }
    if ((axes & std::uint8_t(Axis::horizontal)) && content.width > frame.size.width) {
        auto [pos, length] = thumb(frame.size.width, content.width, frame.size.width - 6, offset.x);
        canvas.fill(draw::Shape::capsule(), {frame.minX() + 3 + pos, frame.maxY() - 6, length, 3}, ink);
    }
}

} // namespace

void drawControlOverlay(draw::Canvas& canvas, const WindowControls& controls) {
    Runtime& runtime = controls.tree();
    if (const Element* root = controls.activeRoot())
        visitVisible(*root, [&](const Element& e) {
            if (e.kind() == Kind::scrollView) drawIndicators(canvas, e, controls.scrollOffset(e));
        });
    if (auto pressed = controls.pressed())
        if (const Element* control = runtime.find(*pressed)) drawPressed(canvas, *control);
}

} // namespace ui
