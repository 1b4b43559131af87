#pragma once

#include "ui/Runtime.hpp"
#include "ui/draw/Canvas.hpp"
#include "ui/draw/Text.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// A centred alert over a dimmed backdrop, as the phone draws one: the title, the message, then the
// buttons side by side when there are two short ones, stacked otherwise. The one geometry of the
// tree's alerts and the device's own prompts, for drawing them and for hit-testing their buttons.
class AlertCard {
public:
    struct Button {
        std::string label;
        bool emphasised = false;  // a cancel button: semibold
        bool destructive = false; // red
    };

    AlertCard(const std::string& title, const std::string& message, std::vector<Button> buttons, Size window);
    // A tree's alert: a cancel button is emphasised, a destructive one red.
    AlertCard(const PresentedAlert& alert, Size window);

    Rect box() const { return card; }
    std::optional<std::size_t> buttonAt(Point point) const;
    const std::vector<Rect>& buttonFrames() const { return frames; }
    void draw(draw::Canvas& canvas) const;

private:
    std::vector<Button> buttons;
    draw::TextBlock title;
    std::optional<draw::TextBlock> message;
    std::vector<draw::TextBlock> labels;
    Size window;
    Rect card;
    std::vector<Rect> frames;
};

} // namespace ui
