#include "PresentationPainter.hpp"

#include "Resolve.hpp"
#include "ui/draw/Text.hpp"

#include <algorithm>

namespace ui::layout {
namespace {

constexpr double sheetGap = 10;
constexpr double alertWidth = 270;
constexpr double alertPadding = 16;
constexpr double alertButtonHeight = 44;
constexpr draw::Rgba alertFill = draw::Rgba::hex(0xF2F2F2, 0.97);

} // namespace

Rect sheetContentArea(Rect window, const EdgeInsets& safe) {
    double top = window.minY() + safe.top + sheetGap;
    return {{window.minX(), top}, {window.size.width, std::max(0.0, window.maxY() - safe.bottom - top)}};
}

void drawSheetCard(draw::Canvas& canvas, Rect window, const EdgeInsets& safe) {
    canvas.fill(draw::Shape::rectangle(), toDraw(window), draw::colors::black.withOpacity(0.2));
    double top = window.minY() + safe.top + sheetGap;
    canvas.fill(draw::Shape::roundedRectangle(10, true), {window.minX(), top, window.size.width, window.maxY() - top + 10},
                draw::colors::white);
}

void drawAlert(draw::Canvas& canvas, Rect window, const PresentedAlert& alert) {
    canvas.fill(draw::Shape::rectangle(), toDraw(window), draw::colors::black.withOpacity(0.2));
    double textWidth = alertWidth - 2 * alertPadding;
    draw::TextBlock title(alert.title, resolve(Font::headline()), {.maxWidth = textWidth, .alignment = draw::TextAlignment::center});
    draw::TextBlock message(alert.message, resolve(Font::footnote()), {.maxWidth = textWidth, .alignment = draw::TextAlignment::center});
    bool sideBySide = alert.buttons.size() == 2;
    double buttonsHeight = alertButtonHeight * double(sideBySide ? 1 : alert.buttons.size());
    double textHeight = alertPadding + title.size().height + (alert.message.empty() ? 0 : 4 + message.size().height) + alertPadding;
    double height = textHeight + buttonsHeight;
    double x = window.midX() - alertWidth / 2;
    double y = window.midY() - height / 2;
    canvas.fill(draw::Shape::roundedRectangle(14, true), {x, y, alertWidth, height}, alertFill);
    canvas.drawText(title, {x + alertPadding + (textWidth - title.size().width) / 2, y + alertPadding}, draw::colors::label);
    if (!alert.message.empty())
        canvas.drawText(message, {x + alertPadding + (textWidth - message.size().width) / 2,
                                  y + alertPadding + title.size().height + 4},
                        draw::colors::label);
    double buttonWidth = sideBySide ? alertWidth / 2 : alertWidth;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        const AlertButton& button = alert.buttons[i];
        double bx = x + (sideBySide ? buttonWidth * double(i) : 0);
        double by = y + textHeight + (sideBySide ? 0 : alertButtonHeight * double(i));
        canvas.fill(draw::Shape::rectangle(), {bx, by, buttonWidth, 0.5}, draw::colors::separator);
        if (sideBySide && i == 1)
            canvas.fill(draw::Shape::rectangle(), {bx, by, 0.5, alertButtonHeight}, draw::colors::separator);
        Font font = button.role == AlertButtonRole::cancel ? Font::headline() : Font::body();
        draw::Rgba color = button.role == AlertButtonRole::destructive ? draw::colors::red : draw::colors::accent;
        draw::TextBlock label(button.label, resolve(font), {.maxWidth = buttonWidth - 16, .lineLimit = 1});
        canvas.drawText(label, {bx + (buttonWidth - label.size().width) / 2, by + (alertButtonHeight - label.size().height) / 2},
                        color);
    }
}

} // namespace ui::layout
