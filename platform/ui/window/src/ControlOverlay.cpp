#include "ControlOverlay.hpp"

#include "TreeWalk.hpp"
#include "ui/draw/Text.hpp"

#include <algorithm>
#include <cairo.h>
#include <pango/pango-layout.h>

namespace ui {
namespace {

constexpr double caretWidth = 2;
constexpr double borderedInset = 7; // text inset of a rounded-border field
constexpr double pressedFade = 0.6;

draw::Rect toDraw(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

draw::Rgba tintOf(const Element& e) {
    const Color& c = e.environment.tint;
    return c.isNamed() ? draw::colors::accent : draw::Rgba{c.r, c.g, c.b, c.alpha};
}

draw::FontSpec specOf(const Font& font) {
    static constexpr int weights[] = {draw::weights::ultraLight, draw::weights::thin,     draw::weights::light,
                                      draw::weights::regular,    draw::weights::medium,   draw::weights::semibold,
                                      draw::weights::bold,       draw::weights::heavy,    draw::weights::black};
    return {.size = font.size, .weight = weights[std::size_t(font.weight)]};
}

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

draw::Rect charRect(const draw::TextBlock& block, draw::Point origin, std::size_t index) {
    PangoRectangle pos;
    pango_layout_index_to_pos(block.layout(), int(index), &pos);
    return {origin.x + pos.x / double(PANGO_SCALE) - block.layoutOffset().x,
            origin.y + pos.y / double(PANGO_SCALE) - block.layoutOffset().y, pos.width / double(PANGO_SCALE),
            pos.height / double(PANGO_SCALE)};
}

void drawSelection(draw::Canvas& canvas, const draw::TextBlock& block, draw::Point origin, std::size_t from,
                   std::size_t to, draw::Rgba color, double right) {
    draw::Rect a = charRect(block, origin, from), b = charRect(block, origin, to);
    if (a.y == b.y) return canvas.fill(draw::Shape::rectangle(), {a.x, a.y, b.x - a.x, a.height}, color);
    canvas.fill(draw::Shape::rectangle(), {a.x, a.y, right - a.x, a.height}, color);
    canvas.fill(draw::Shape::rectangle(), {origin.x, a.maxY(), right - origin.x, b.y - a.maxY()}, color);
    canvas.fill(draw::Shape::rectangle(), {origin.x, b.y, b.x - origin.x, b.height}, color);
}

void drawEditing(draw::Canvas& canvas, const Element& field, const TextEditingModel& editing) {
    if (!field.layout.valid) return;
    Rect r = field.layout.frame;
    bool editor = field.kind() == Kind::textEditor;
    bool secure = field.kind() == Kind::secureField;
    if (!editor && field.environment.textFieldStyle == TextFieldStyle::roundedBorder)
        r = {{r.minX() + borderedInset, r.minY()}, {std::max(0.0, r.size.width - 2 * borderedInset), r.size.height}};
    const std::string& value = editing.text();
    std::string shown = secure ? maskedText(value) : value;
    auto at = [&](std::size_t offset) { return secure ? maskedOffset(value, offset) : offset; };
    draw::TextBlock block(shown, specOf(field.environment.resolvedFont()),
                          {.maxWidth = editor ? std::optional(r.size.width) : std::nullopt});
    draw::Point origin{r.minX(), editor ? r.minY() : r.midY() - block.size().height / 2};
    draw::Rgba tint = tintOf(field);
    canvas.save();
    canvas.clip(draw::Shape::rectangle(), toDraw(field.layout.frame));
    if (editing.hasSelection())
        drawSelection(canvas, block, origin, at(editing.selectionStart()), at(editing.selectionEnd()),
                      tint.withOpacity(0.25), r.maxX());
    draw::Rect caret = charRect(block, origin, at(editing.caret()));
    canvas.fill(draw::Shape::rectangle(), {caret.x - caretWidth / 2, caret.y, caretWidth, caret.height}, tint);
    canvas.restore();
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
    if (const auto* focus = controls.focus())
        if (const Element* field = runtime.find(focus->field)) drawEditing(canvas, *field, focus->editing);
}

} // namespace ui
