/*
 * Places, hit-tests and draws the month card of a date picker. The constructor fixes the card's
 * frame and takes the month's cells once; button and day frames are then derived from that card
 * for both drawing and hit-testing, so a tap lands on what is seen. The title is asked of the
 * calendar at drawing time but the cells are not, so a popover must be built anew once the
 * calendar shows another month.
 */
#include "ui/CalendarPopover.hpp"

#include "ui/draw/Text.hpp"

#include <array>

namespace ui {
namespace {

constexpr double inset = 12;
constexpr double cellWidth = 44;
constexpr double cellHeight = 40;
constexpr double headerHeight = 44;
constexpr double weekdayHeight = 22;
constexpr double gap = 8;

// Left to right as drawn; navigationButton() derives each button's place from its position here.
constexpr std::array navigation{std::pair{CalendarPopover::Action::previousYear, "\u00AB"},
                                std::pair{CalendarPopover::Action::previousMonth, "\u2039"},
                                std::pair{CalendarPopover::Action::nextMonth, "\u203A"},
                                std::pair{CalendarPopover::Action::nextYear, "\u00BB"}};

void centred(draw::Canvas& canvas, const draw::TextBlock& text, const Rect& in, draw::Rgba color) {
    canvas.drawText(text,
                    {in.origin.x + (in.size.width - text.size().width) / 2,
                     in.origin.y + (in.size.height - text.size().height) / 2},
                    color);
}

} // namespace

// Centred across the window, not on the anchor, and below the anchor where it fits. Six rows make
// 44 + 22 + 240 + 12 = 318 points: under an anchor ending at 700 in an 852-point window the card
// would reach 1026, so it goes above, at the anchor's top less 326. If that is negative it starts
// at 0 and may cover the anchor.
CalendarPopover::CalendarPopover(const DatePickerCalendar& c, Rect anchor, Size window)
    : calendar(c), cells(c.grid()) {
    double width = 7 * cellWidth + 2 * inset;
    double rows = double((cells.size() + 6) / 7);
    double height = headerHeight + weekdayHeight + rows * cellHeight + inset;
    // The inner max keeps the upper bound from falling below 0 in a window narrower than the card,
    // since std::clamp requires ordered bounds.
    double x = std::clamp((window.width - width) / 2, 0.0, std::max(0.0, window.width - width));
    double below = anchor.maxY() + gap;
    double y = below + height <= window.height ? below : std::max(0.0, anchor.origin.y - gap - height);
    card = {{x, y}, {width, height}};
}

Rect CalendarPopover::navigationButton(Action action) const {
    // Right-aligned in the header, in the order of `navigation`.
    for (std::size_t i = 0; i < navigation.size(); ++i)
        if (navigation[i].first == action)
            return {{card.maxX() - inset - double(navigation.size() - i) * cellWidth, card.origin.y},
                    {cellWidth, headerHeight}};
    // `Action::day` has no header button and gets an empty frame.
    return {};
}

// Cells run row by row, seven to a row: index 9 is the third column of the second row.
Rect CalendarPopover::cell(std::size_t index) const {
    return {{card.origin.x + inset + double(index % 7) * cellWidth,
             card.origin.y + headerHeight + weekdayHeight + double(index / 7) * cellHeight},
            {cellWidth, cellHeight}};
}

Rect CalendarPopover::dayFrame(int day) const {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && cells[i]->day == day) return cell(i);
    return {};
}

std::optional<CalendarPopover::Hit> CalendarPopover::hitAt(Point p) const {
    for (auto [action, glyph] : navigation)
        if (navigationButton(action).contains(p)) {
            // Only the next-month button can be inactive. Next year stays active because
            // showNextYear() falls back to the latest month that has an enabled day.
            if (action != Action::nextMonth || calendar.canShowNextMonth()) return Hit{action};
            return std::nullopt;
        }
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && cells[i]->enabled && cell(i).contains(p))
            return Hit{Action::day, cells[i]->day};
    return std::nullopt;
}

void CalendarPopover::draw(draw::Canvas& canvas) const {
    canvas.withShadow(card, {.color = draw::colors::black.withOpacity(0.18), .radius = 12, .y = 4}, [&](draw::Canvas& c) {
        c.fill(draw::Shape::roundedRectangle(13), card, draw::colors::white);
    });
    draw::TextBlock title(calendar.monthTitle(), {.size = 17, .weight = draw::weights::semibold});
    canvas.drawText(title,
                    {card.origin.x + inset + 4, card.origin.y + (headerHeight - title.size().height) / 2},
                    draw::colors::label);
    for (auto [action, glyph] : navigation) {
        bool enabled = action != Action::nextMonth || calendar.canShowNextMonth();
        draw::TextBlock text(glyph, {.size = 22, .weight = draw::weights::semibold});
        centred(canvas, text, navigationButton(action),
                enabled ? draw::colors::accent : draw::colors::label.withOpacity(0.3));
    }
    auto weekdays = calendar.weekdaySymbols();
    for (std::size_t i = 0; i < weekdays.size(); ++i) {
        draw::TextBlock name(weekdays[i], {.size = 13, .weight = draw::weights::semibold});
        Rect r{{card.origin.x + inset + double(i) * cellWidth, card.origin.y + headerHeight},
               {cellWidth, weekdayHeight}};
        centred(canvas, name, r, draw::colors::label.withOpacity(0.3));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        const auto& day = *cells[i];
        Rect r = cell(i);
        // Disabled wins over today, and the selection below overrides both with white on the
        // accent circle.
        draw::Rgba color = !day.enabled ? draw::colors::label.withOpacity(0.3)
                           : day.today  ? draw::colors::accent
                                        : draw::colors::label;
        if (day.selected) {
            // Taking 2 points off either side turns the 44 by 40 cell into a 40-point square for
            // the circle.
            canvas.fill(draw::Shape::circle(), r.insetBy(2, 0), draw::colors::accent);
            color = draw::colors::white;
        }
        draw::TextBlock number(std::to_string(day.day),
                               {.size = 20, .weight = day.selected ? draw::weights::semibold : draw::weights::regular});
        centred(canvas, number, r, color);
    }
}

} // namespace ui
