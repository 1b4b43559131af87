/*
 * Measures an alert's texts once, in the constructor, and derives the card and one frame per
 * button from them in window coordinates. Drawing and hit-testing then read the same stored
 * frames, so a button is hit where it is painted. Buttons, labels and frames run in parallel and
 * share one index, which is also the answer of the hit test. The geometry depends on the window
 * size given at construction, so another size needs a new card.
 */
#include "ui/AlertCard.hpp"

namespace ui {
namespace {

constexpr double width = 270;
constexpr double inset = 16;
constexpr double buttonHeight = 44;
constexpr draw::Rgba backdrop = draw::colors::black.withOpacity(0.2);
constexpr draw::Rgba cardColor = draw::Rgba::hex(0xF2F2F2); // opaque: what it covers must not read through

// Kept to one line within 270 - 2 * 16 = 238 points; the measured width later decides whether two
// buttons fit side by side.
draw::TextBlock label(const AlertCard::Button& b) {
    return draw::TextBlock(b.label, {.size = 17, .weight = b.emphasised ? draw::weights::semibold : draw::weights::regular},
                           {.maxWidth = width - 2 * inset, .lineLimit = 1, .alignment = draw::TextAlignment::center});
}

void centre(draw::Canvas& canvas, const draw::TextBlock& text, const Rect& in, draw::Rgba color) {
    canvas.drawText(text,
                    {in.origin.x + (in.size.width - text.size().width) / 2,
                     in.origin.y + (in.size.height - text.size().height) / 2},
                    color);
}

// Keeps the alert's order, so an index from buttonAt() also selects the matching entry of
// alert.buttons.
std::vector<AlertCard::Button> buttonsOf(const PresentedAlert& alert) {
    std::vector<AlertCard::Button> buttons;
    for (const auto& b : alert.buttons)
        buttons.push_back({b.label, b.role == AlertButtonRole::cancel, b.role == AlertButtonRole::destructive});
    return buttons;
}

} // namespace

AlertCard::AlertCard(const PresentedAlert& alert, Size windowSize)
    : AlertCard(alert.title, alert.message, buttonsOf(alert), windowSize) {}

AlertCard::AlertCard(const std::string& titleText, const std::string& messageText, std::vector<Button> list,
                     Size windowSize)
    : buttons(std::move(list)),
      title(titleText, {.size = 17, .weight = draw::weights::semibold},
            {.maxWidth = width - 2 * inset, .alignment = draw::TextAlignment::center}),
      window(windowSize) {
    // With no message the block stays unset, which also removes its 4-point gap from the height
    // and from the drawing.
    if (!messageText.empty())
        message.emplace(messageText, draw::FontSpec{.size = 13},
                        draw::TextOptions{.maxWidth = width - 2 * inset, .alignment = draw::TextAlignment::center});
    for (const auto& b : buttons) labels.push_back(label(b));

    // A title 20 high and a message 16 high give 16 + 20 + 4 + 16 + 16 = 72. draw() repeats these
    // insets and the gap, so change both together.
    double textHeight = inset + title.size().height + (message ? 4 + message->size().height : 0) + inset;
    // Each label may take 270 / 2 - 16 = 119 points. One wider label, or a count other than two,
    // stacks them all.
    bool sideBySide = labels.size() == 2 && labels[0].size().width <= width / 2 - inset &&
                      labels[1].size().width <= width / 2 - inset;
    // Two short buttons share one row of 44; three stacked ones take 132, and none adds no height.
    double buttonsHeight = sideBySide ? buttonHeight : buttonHeight * double(labels.size());
    double height = textHeight + buttonsHeight;
    card = {{(window.width - width) / 2, (window.height - height) / 2}, {width, height}};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (sideBySide)
            frames.push_back({{card.origin.x + double(i) * width / 2, card.origin.y + textHeight},
                              {width / 2, buttonHeight}});
        else
            frames.push_back({{card.origin.x, card.origin.y + textHeight + double(i) * buttonHeight},
                              {width, buttonHeight}});
    }
}

// Answers nothing for the text area and the backdrop. Frames exclude their right and bottom edges,
// so a point on the border of two buttons belongs to the later one.
std::optional<std::size_t> AlertCard::buttonAt(Point p) const {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        if (p.x >= f.origin.x && p.x < f.maxX() && p.y >= f.origin.y && p.y < f.maxY())
            return i;
    }
    return std::nullopt;
}

void AlertCard::draw(draw::Canvas& canvas) const {
    // Painted first, since the card and its texts go on top of it.
    canvas.fill(draw::Shape::rectangle(), {{0, 0}, {window.width, window.height}}, backdrop);
    canvas.fill(draw::Shape::roundedRectangle(14), card, cardColor);
    double y = card.origin.y + inset;
    canvas.drawText(title, {card.origin.x + (width - title.size().width) / 2, y}, draw::colors::label);
    if (message)
        canvas.drawText(*message,
                        {card.origin.x + (width - message->size().width) / 2, y + title.size().height + 4},
                        draw::colors::label);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        canvas.line(f.origin, {f.maxX(), f.origin.y}, draw::colors::separator, 0.5);
        // Only side-by-side frames share the first one's top, so stacked buttons get no vertical
        // line. The exact comparison works because both tops come from the same expression.
        if (i > 0 && f.origin.y == frames[0].origin.y)
            canvas.line(f.origin, {f.origin.x, f.maxY()}, draw::colors::separator, 0.5);
        centre(canvas, labels[i], f, buttons[i].destructive ? draw::colors::red : draw::colors::accent);
    }
}

} // namespace ui
