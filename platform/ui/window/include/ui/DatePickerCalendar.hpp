#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The calendar that a compact date picker opens: one month at a time, laid out in weeks that start
// on the locale's first weekday, in the Gregorian calendar of the device's time zone. Days after the
// latest allowed date are disabled; choosing an enabled day gives the new date.
//
//   DatePickerCalendar calendar(birthday, std::chrono::system_clock::now(), "en_US");
//   calendar.showPreviousYear();
//   if (auto date = calendar.choose(5)) binding.set(*date);
class DatePickerCalendar {
public:
    using Date = std::chrono::system_clock::time_point;

    struct Day {
        int day = 0; // 1-based day of the shown month
        bool enabled = true;
        bool selected = false;
        bool today = false;
    };

    // An empty locale or time zone means the device's (ICU's defaults, from the environment).
    DatePickerCalendar(Date selected, std::optional<Date> latest, const std::string& locale = {},
                       const std::string& timeZone = {});
    ~DatePickerCalendar();
    DatePickerCalendar(DatePickerCalendar&&) noexcept;
    DatePickerCalendar& operator=(DatePickerCalendar&&) noexcept;

    Date selected() const;
    int shownYear() const;
    int shownMonth() const; // 1 to 12

    // "March 2001" in the locale.
    std::string monthTitle() const;
    // Abbreviated weekday names in upper case, starting with the locale's first weekday.
    std::vector<std::string> weekdaySymbols() const;
    // The shown month in whole weeks: empty cells before the first and after the last day.
    std::vector<std::optional<Day>> grid() const;

    void showNextMonth();
    void showPreviousMonth();
    void showNextYear();
    void showPreviousYear();
    // Whether the month after the shown one holds a day that can be chosen.
    bool canShowNextMonth() const;

    // Chooses a day of the shown month. The date keeps the time of day of the current selection
    // (never later than the latest date); a disabled or non-existent day gives nothing.
    std::optional<Date> choose(int day);

    // The compact picker's button text: the selected date in the locale's medium style ("Mar 5, 2001").
    std::string compactLabel() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace ui
