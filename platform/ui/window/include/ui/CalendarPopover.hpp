#pragma once

#include "ui/DatePickerCalendar.hpp"
#include "ui/draw/Canvas.hpp"

#include <optional>

namespace ui {

// The calendar that a compact date picker opens, drawn as a card below the picker (above it when
// there is no room): the month title, buttons for the previous and next year and month, the weekday
// names and the days of the month.
class CalendarPopover {
public:
    enum class Action { previousYear, previousMonth, nextMonth, nextYear, day };
    struct Hit {
        Action action;
        int day = 0; // for Action::day
    };

    CalendarPopover(const DatePickerCalendar& calendar, Rect anchor, Size window);

    Rect box() const { return card; }
    // What a tap at `point` does; nothing for a disabled day, an empty cell or outside the buttons.
    std::optional<Hit> hitAt(Point point) const;
    void draw(draw::Canvas& canvas) const;
    // Where a day of the shown month is (empty for a day the month does not have).
    Rect dayFrame(int day) const;

private:
    const DatePickerCalendar& calendar;
    std::vector<std::optional<DatePickerCalendar::Day>> cells;
    Rect card;

    Rect navigationButton(Action action) const;
    Rect cell(std::size_t index) const;
};

} // namespace ui
