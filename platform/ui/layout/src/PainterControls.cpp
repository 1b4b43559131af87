#include "Engine.hpp"
#include "ui/Runtime.hpp"
#include "Painter.hpp"
#include "Resolve.hpp"
#include "ui/draw/AssetCatalog.hpp"
#include "ui/TextEditing.hpp"
#include "ui/layout/MapLayer.hpp"

#include <pango/pango-layout.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::layout {
namespace {

constexpr draw::Rgba placeholderColor = draw::Rgba::hex(0x3C3C43, 0.3);
constexpr draw::Rgba fieldFill = draw::Rgba::hex(0x767680, 0.12);
constexpr double caretWidth = 2;
constexpr double borderedInset = 7; // text inset of a rounded-border field
constexpr int spinnerSpokes = 8;
constexpr double spinnerTurnSeconds = 1;

void drawLine(draw::Canvas& c, const std::string& text, const Font& font, Rect r, draw::Rgba color,
              draw::TextAlignment alignment = draw::TextAlignment::leading) {
    auto block = draw::shapedText(text, resolve(font), {.maxWidth = r.size.width, .lineLimit = 1, .alignment = alignment});
    double x = alignment == draw::TextAlignment::center     ? r.midX() - block->size().width / 2
               : alignment == draw::TextAlignment::trailing ? r.maxX() - block->size().width
                                                            : r.minX();
    c.drawText(*block, {x, r.midY() - block->size().height / 2}, color);
}

void drawSpinner(draw::Canvas& c, Rect r, double now) {
    Point center{r.midX(), r.midY()};
    double radius = std::min(r.size.width, r.size.height) / 2;
    double step = spinnerPhase(now);
    for (int i = 0; i < spinnerSpokes; ++i) {
        double angle = 2 * std::numbers::pi * (i + step) / spinnerSpokes;
        double alpha = 0.25 + 0.75 * i / spinnerSpokes;
        Point from{center.x + std::cos(angle) * radius * 0.45, center.y + std::sin(angle) * radius * 0.45};
        Point to{center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius};
        c.line(from, to, draw::colors::gray.withOpacity(alpha), radius * 0.22);
    }
}

// Where the caret stands before the byte `index` of the block drawn at `origin`: Pango's strong
// cursor, a zero-width rectangle as high as the line.
Rect cursorAt(const draw::TextBlock& block, Point origin, std::size_t index) {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(block.layout(), int(index), &strong, nullptr);
    return {{origin.x + strong.x / double(PANGO_SCALE) - block.layoutOffset().x,
             origin.y + strong.y / double(PANGO_SCALE) - block.layoutOffset().y},
            {0, strong.height / double(PANGO_SCALE)}};
}

// The selection between two byte offsets, line by line up to `right`.
void drawSelection(draw::Canvas& c, const draw::TextBlock& block, Point origin, std::size_t from,
                   std::size_t to, draw::Rgba color, double right) {
    Rect a = cursorAt(block, origin, from), b = cursorAt(block, origin, to);
    if (a.origin.y == b.origin.y)
        return c.fill(draw::Shape::rectangle(), {a.origin, {b.origin.x - a.origin.x, a.size.height}}, color);
    c.fill(draw::Shape::rectangle(), {a.origin, {right - a.origin.x, a.size.height}}, color);
    c.fill(draw::Shape::rectangle(), {{origin.x, a.maxY()}, {right - origin.x, b.origin.y - a.maxY()}},
           color);
    c.fill(draw::Shape::rectangle(), {{origin.x, b.origin.y}, {b.origin.x - origin.x, b.size.height}}, color);
}

// The text being edited, drawn at `origin` with the selection under it and the caret over it.
// `shownAt` maps an offset of the edited text to one of the shown text (a secure field's bullets).
void drawEditing(draw::Canvas& c, const draw::TextBlock& block, Point origin, const TextEditingModel& editing,
                 const std::function<std::size_t(std::size_t)>& shownAt, draw::Rgba ink, draw::Rgba tint,
                 double right) {
    if (editing.hasSelection())
        drawSelection(c, block, origin, shownAt(editing.selectionStart()), shownAt(editing.selectionEnd()),
                      tint.withOpacity(0.25), right);
    c.drawText(block, origin, ink);
    Rect caret = cursorAt(block, origin, shownAt(editing.caret()));
    c.fill(draw::Shape::rectangle(),
           {{caret.origin.x - caretWidth / 2, caret.origin.y}, {caretWidth, caret.size.height}}, tint);
}

// The sideways scroll of a field's text that keeps the caret (at `caretX` in the text) inside
// `width`, moving as little as possible from `scroll`, and never further than the text needs.
double scrollToCaret(double scroll, double caretX, double textWidth, double width) {
    double visible = std::max(0.0, width);
    return std::clamp(std::clamp(scroll, caretX - visible, caretX), 0.0, std::max(0.0, textWidth - visible));
}

} // namespace

// The brightest spoke steps round one spoke at a time with the animation clock, a turn a second.
int spinnerPhase(double now) {
    return int(std::fmod(std::floor(now * spinnerSpokes / spinnerTurnSeconds), spinnerSpokes));
}

const TextEditingModel* Painter::editingOf(const Element& e) const {
    return edited.editing && edited.field == e.uid ? edited.editing : nullptr;
}

// A field shows its text on one line; while it is edited, the whole text, scrolled sideways so the
// caret stays inside the field (kept in the field's scroll offset), else truncated at the end.
void Painter::drawField(draw::Canvas& c, Element& e, Rect r) {
    const auto& field = e.props<FieldProps>();
    const Environment& env = e.environment;
    Font font = env.resolvedFont();
    Rect text = r;
    if (env.textFieldStyle == TextFieldStyle::roundedBorder) {
        c.fill(draw::Shape::roundedRectangle(5, false), r, draw::colors::white);
        c.stroke(draw::Shape::roundedRectangle(5, false), r, draw::colors::separator,
                 {.lineWidth = 0.5, .placement = draw::StrokePlacement::inside});
        text = {{r.minX() + borderedInset, r.minY()}, {std::max(0.0, r.size.width - 2 * borderedInset), r.size.height}};
    }
    const TextEditingModel* editing = editingOf(e);
    std::string value = editing ? editing->text() : field.text.get();
    bool secure = e.kind() == Kind::secureField;
    std::string shown = secure ? maskedText(value) : value;
    if (value.empty()) drawLine(c, field.placeholder, font, text, placeholderColor);
    if (!editing) {
        e.layout.scrollOffset = {};
        if (!value.empty()) drawLine(c, shown, font, text, inkColor(e, false));
        return;
    }
    auto shownAt = [&](std::size_t offset) { return secure ? maskedOffset(value, offset) : offset; };
    auto shaped = draw::shapedText(shown, resolve(font)); // shaped once for the frame and a shadow's mask
    const draw::TextBlock& block = *shaped;
    double caretX = cursorAt(block, {0, 0}, shownAt(editing->caret())).origin.x;
    double scroll = scrollToCaret(e.layout.scrollOffset.x, caretX, block.size().width, text.size.width);
    e.layout.scrollOffset.x = scroll;
    c.save();
    c.clip(draw::Shape::rectangle(),
           {{text.minX() - caretWidth / 2, r.minY()}, {text.size.width + caretWidth, r.size.height}});
    drawEditing(c, block, {text.minX() - scroll, text.midY() - block.size().height / 2}, *editing, shownAt,
                inkColor(e, false), resolve(env.tint), text.maxX());
    c.restore();
}

// An editor wraps its text in its frame; while it is edited, with the caret and selection.
void Painter::drawEditor(draw::Canvas& c, Element& e, Rect r) {
    const TextEditingModel* editing = editingOf(e);
    draw::TextBlock block(editing ? editing->text() : e.props<TextEditorProps>().text.get(),
                          resolve(e.environment.resolvedFont()), {.maxWidth = r.size.width});
    c.save();
    c.clip(draw::Shape::rectangle(), r);
    if (editing)
        drawEditing(
            c, block, r.origin, *editing, [](std::size_t offset) { return offset; }, inkColor(e, false),
            resolve(e.environment.tint), r.maxX());
    else
        c.drawText(block, r.origin, inkColor(e, false));
    c.restore();
}

void Painter::drawControl(draw::Canvas& c, Element& e, Rect r, Ink) {
    const Environment& env = e.environment;
    Font font = env.resolvedFont();
    switch (e.kind()) {
    case Kind::textField:
    case Kind::secureField: drawField(c, e, r); return;
    case Kind::textEditor: drawEditor(c, e, r); return;
    case Kind::datePicker: {
        DatePickerRow row = datePickerRow(e, r);
        drawLine(c, e.props<DatePickerProps>().title, font, row.label, inkColor(e, false));
        c.fill(draw::Shape::roundedRectangle(8, false), row.chip, fieldFill);
        drawLine(c, datePickerText(e), font, row.chip, draw::colors::label, draw::TextAlignment::center);
        return;
    }
    case Kind::progressView:
        if (auto fraction = e.props<ProgressProps>().fraction) {
            c.fill(draw::Shape::capsule(), r, fieldFill);
            Rect done{r.origin, {r.size.width * std::clamp(*fraction, 0.0, 1.0), r.size.height}};
            c.fill(draw::Shape::capsule(), done, resolve(env.tint));
        } else {
            drawSpinner(c, r, animator.now());
        }
        return;
    default: // a map: the map layer's painter, else its area in a neutral land colour
        if (const auto& paint = mapLayer().paint) {
            paint(c, e, r);
            return;
        }
        c.fill(draw::Shape::rectangle(), r, draw::Rgba::hex(0xE8EDE4));
        return;
    }
}

void Painter::drawList(draw::Canvas& c, Element& e, Rect r, Ink ink) {
    const Geometry& g = *findGeometry(e);
    bool grouped = e.environment.listStyle == ListStyle::insetGrouped ||
                   e.environment.listStyle == ListStyle::grouped || e.environment.listStyle == ListStyle::inset;
    c.save();
    c.clip(draw::Shape::rectangle(), r);
    // A background given to the list shows behind its rows in place of the style's own.
    if (!e.modifier<mod::Background>())
        c.fill(draw::Shape::rectangle(), r,
               grouped ? draw::colors::systemGroupedBackground : draw::colors::white);
    if (grouped && !g.parts.empty()) {
        Rect all{g.parts.front().origin, {g.parts.front().size.width, g.parts.back().maxY() - g.parts.front().minY()}};
        c.fill(draw::Shape::roundedRectangle(10, true), all, draw::colors::white);
    }
    auto rows = layoutChildren(e);
    for (std::size_t i = 0; i < rows.size() && i < g.parts.size(); ++i) {
        Rect cell = g.parts[i];
        for (auto& attachment : rows[i]->attachments)
            if (attachment.role == AttachmentRole::listRowBackground && attachment.element)
                drawElement(c, *attachment.element, ink);
        drawElement(c, *rows[i], ink);
        if (i + 1 < rows.size())
            c.fill(draw::Shape::rectangle(),
                   {{cell.minX() + defaultPadding(), cell.maxY() - 0.5},
                    {cell.size.width - defaultPadding(), 0.5}},
                   draw::colors::separator);
    }
    c.restore();
}

void Painter::drawNavigation(draw::Canvas& c, Element& e, Ink ink) {
    const Geometry& g = *findGeometry(e);
    if (g.parts.size() < 2)
        return;
    Rect bar = g.parts[0];
    Rect title = g.parts[1];
    Element* screen = !e.pushed.empty() ? e.pushed.back().get()
                                        : (e.children.empty() ? nullptr : e.children.front().get());
    if (screen)
        drawElement(c, *screen, ink);
    NavigationBar info = e.runtime.navigationBar(e);
    if (title == bar)
        drawLine(c, info.title, Font::headline(), bar, draw::colors::label, draw::TextAlignment::center);
    else
        drawLine(c, info.title, Font::largeTitle().withWeight(FontWeight::bold),
                 {{title.minX() + defaultPadding(), title.minY()}, {title.size.width - 2 * defaultPadding(), title.size.height}},
                 draw::colors::label);
    if (info.showsBackButton) {
        draw::Rgba tint = resolve(e.environment.tint);
        if (auto chevron = draw::AssetCatalog::shared().symbol("chevron.left")) {
            auto glyph = draw::shapedText(*chevron, {draw::iconFamily, 28});
            c.drawText(*glyph, {bar.minX() + 4, bar.midY() - glyph->size().height / 2}, tint);
        }
        drawLine(c, "Back", Font::body(), {{bar.minX() + 30, bar.minY()}, {60, bar.size.height}}, tint);
    }
    for (const auto* items : {&info.leading, &info.trailing})
        for (Element* item : *items)
            drawElement(c, *item, {true});
}

} // namespace ui::layout
