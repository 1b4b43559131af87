/*
 * Does the month arithmetic behind a date picker with ICU, in one locale and time zone. The
 * selection and the optional latest date are kept as instants, while days are compared as year,
 * month and day, so the time of day does not affect what is enabled or marked. The helpers share
 * one ICU calendar as scratch space and leave it at whatever date they last used, so code must set
 * it before reading fields and read them before calling another helper.
 */
#include "ui/DatePickerCalendar.hpp"

#include "foundation/Dates.hpp"

#include <stdexcept>
#include <tuple>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace ui {
namespace {

using Civil = std::tuple<int, int, int>; // year, month 1-12, day

// ICU functions do nothing when handed a failed status, so one check after several calls still
// reports the first failure.
void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

UDate toUDate(DatePickerCalendar::Date date) {
    return std::chrono::duration<double, std::milli>(date.time_since_epoch()).count();
}

DatePickerCalendar::Date fromUDate(UDate ms) {
    return DatePickerCalendar::Date(std::chrono::duration_cast<DatePickerCalendar::Date::duration>(
        std::chrono::duration<double, std::milli>(ms)));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

struct DatePickerCalendar::Impl {
    icu::Locale locale;
    std::unique_ptr<icu::GregorianCalendar> calendar;
    UDate selected;
    std::optional<UDate> latest;
    // Taken once at construction; it does not move on at midnight.
    Civil today;
    // The month on show, apart from the selection. `month` runs from 1 to 12, while ICU counts
    // from 0, hence the - 1 and + 1 around calendar calls.
    int year = 0;
    int month = 0;

    // Moves the shared calendar to `date`. The tuple's order of year, month, day makes < and <=
    // compare chronologically.
    Civil civil(UDate date) {
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(date, status);
        Civil c{calendar->get(UCAL_EXTENDED_YEAR, status), calendar->get(UCAL_MONTH, status) + 1,
                calendar->get(UCAL_DATE, status)};
        check(status, "calendar fields");
        return c;
    }

    int daysInMonth(int y, int m) {
        // Clearing first drops the time and date fields left by earlier use.
        calendar->clear();
        calendar->set(y, m - 1, 1);
        UErrorCode status = U_ZERO_ERROR;
        int days = calendar->getActualMaximum(UCAL_DAY_OF_MONTH, status);
        check(status, "days in month");
        return days;
    }

    // With a latest date of 15 March 09:00, the whole of the 15th is enabled and the 16th is not.
    bool enabled(const Civil& day) { return !latest || day <= civil(*latest); }

    // The first is a month's earliest day, so if it lies past the latest date the whole month
    // does.
    bool monthHasEnabledDay(int y, int m) { return !latest || Civil{y, m, 1} <= civil(*latest); }

    // Takes ownership of `formatter`. Giving it this calendar makes it format in the picker's time
    // zone; in another zone, midnight on the first could read as the previous month.
    std::string format(icu::DateFormat* formatter, UDate date) {
        if (!formatter) throw std::runtime_error("date formatter unavailable");
        std::unique_ptr<icu::DateFormat> owned(formatter);
        owned->setCalendar(*calendar);
        icu::UnicodeString text;
        owned->format(date, text);
        return utf8(text);
    }
};

DatePickerCalendar::DatePickerCalendar(Date selected, std::optional<Date> latest, const std::string& locale,
                                       const std::string& timeZone)
    : impl(std::make_unique<Impl>()) {
    // An empty locale or time zone name selects the system's default.
    impl->locale = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    icu::TimeZone* zone = timeZone.empty() ? icu::TimeZone::createDefault()
                                           : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone));
    UErrorCode status = U_ZERO_ERROR;
    // The ICU calendar adopts `zone` and deletes it.
    impl->calendar = std::make_unique<icu::GregorianCalendar>(zone, impl->locale, status);
    check(status, "calendar");
    impl->selected = toUDate(selected);
    if (latest) impl->latest = toUDate(*latest);
    impl->today = impl->civil(icu::Calendar::getNow());
    auto [y, m, d] = impl->civil(impl->selected);
    impl->year = y;
    impl->month = m;
}

// Defaulted here because destroying or moving the implementation needs `Impl` to be complete.
DatePickerCalendar::~DatePickerCalendar() = default;
DatePickerCalendar::DatePickerCalendar(DatePickerCalendar&&) noexcept = default;
DatePickerCalendar& DatePickerCalendar::operator=(DatePickerCalendar&&) noexcept = default;

DatePickerCalendar::Date DatePickerCalendar::selected() const { return fromUDate(impl->selected); }
int DatePickerCalendar::shownYear() const { return impl->year; }
int DatePickerCalendar::shownMonth() const { return impl->month; }

std::string DatePickerCalendar::monthTitle() const {
    UErrorCode status = U_ZERO_ERROR;
    // The skeleton asks for full month name and year; the locale decides their order and form.
    auto* formatter = icu::DateFormat::createInstanceForSkeleton(u"MMMMy", impl->locale, status);
    check(status, "month title format");
    impl->calendar->clear();
    impl->calendar->set(impl->year, impl->month - 1, 1);
    UDate first = impl->calendar->getTime(status);
    check(status, "month start");
    return impl->format(formatter, first);
}

std::vector<std::string> DatePickerCalendar::weekdaySymbols() const {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(impl->locale, status);
    check(status, "weekday names");
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    int first = impl->calendar->getFirstDayOfWeek(status); // 1 = Sunday
    std::vector<std::string> out;
    for (int i = 0; i < 7; ++i) {
        // ICU's names start at index 1 with Sunday. For a week starting on Monday (2), i = 0 gives
        // 2 and i = 6 wraps round to 1, Sunday.
        int index = (first - 1 + i) % 7 + 1;
        icu::UnicodeString name = index < count ? names[index] : icu::UnicodeString();
        out.push_back(utf8(name.toUpper(impl->locale)));
    }
    return out;
}

// Blank cells pad both ends to whole weeks. A 31-day month starting on Wednesday (4) in a
// Monday-first (2) locale gets (4 - 2 + 7) % 7 = 2 leading blanks, then two trailing ones to reach
// 35.
std::vector<std::optional<DatePickerCalendar::Day>> DatePickerCalendar::grid() const {
    int days = impl->daysInMonth(impl->year, impl->month);
    impl->calendar->clear();
    impl->calendar->set(impl->year, impl->month - 1, 1);
    UErrorCode status = U_ZERO_ERROR;
    // Must be read before civil() and enabled() below move the shared calendar.
    int weekday = impl->calendar->get(UCAL_DAY_OF_WEEK, status);
    int lead = (weekday - impl->calendar->getFirstDayOfWeek(status) + 7) % 7;
    check(status, "month grid");
    Civil chosen = impl->civil(impl->selected);
    std::vector<std::optional<Day>> cells(static_cast<std::size_t>(lead));
    for (int d = 1; d <= days; ++d) {
        Civil date{impl->year, impl->month, d};
        cells.push_back(Day{d, impl->enabled(date), date == chosen, date == impl->today});
    }
    while (cells.size() % 7 != 0) cells.emplace_back();
    return cells;
}

void DatePickerCalendar::showNextMonth() {
    if (!canShowNextMonth()) return;
    if (++impl->month > 12) impl->month = 1, ++impl->year;
}

void DatePickerCalendar::showPreviousMonth() {
    if (--impl->month < 1) impl->month = 12, --impl->year;
}

// If the same month a year on is past the latest date, shows the latest date's month instead: from
// June 2024 with a latest date in March 2025, it goes to March 2025. `latest` is set whenever that
// branch runs.
void DatePickerCalendar::showNextYear() {
    ++impl->year;
    if (!impl->monthHasEnabledDay(impl->year, impl->month)) {
        auto [y, m, d] = impl->civil(*impl->latest);
        impl->year = y;
        impl->month = m;
    }
}

void DatePickerCalendar::showPreviousYear() { --impl->year; }

bool DatePickerCalendar::canShowNextMonth() const {
    // December (12) wraps to 1 and the year goes up; March (3) gives 4.
    int m = impl->month % 12 + 1;
    int y = impl->month == 12 ? impl->year + 1 : impl->year;
    return impl->monthHasEnabledDay(y, m);
}

// Selects a day of the shown month, keeping the selection's time of day. Returns nothing, and
// changes nothing selected, for a day outside the month or past the latest date.
std::optional<DatePickerCalendar::Date> DatePickerCalendar::choose(int day) {
    if (day < 1 || day > impl->daysInMonth(impl->year, impl->month)) return std::nullopt;
    if (!impl->enabled({impl->year, impl->month, day})) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    auto& calendar = *impl->calendar;
    // The checks above moved the shared calendar, so it goes back to the selection for the time
    // fields, which are read before clear() wipes them.
    calendar.setTime(impl->selected, status);
    int fields[] = {calendar.get(UCAL_HOUR_OF_DAY, status), calendar.get(UCAL_MINUTE, status),
                    calendar.get(UCAL_SECOND, status), calendar.get(UCAL_MILLISECOND, status)};
    calendar.clear();
    calendar.set(impl->year, impl->month - 1, day, fields[0], fields[1], fields[2]);
    calendar.set(UCAL_MILLISECOND, fields[3]);
    UDate chosen = calendar.getTime(status);
    check(status, "chosen date");
    // An enabled day can still end up too late: 18:30 kept on a latest date of 15 March 09:00
    // becomes 09:00.
    if (impl->latest && chosen > *impl->latest) chosen = *impl->latest;
    impl->selected = chosen;
    return fromUDate(chosen);
}

// Passes on the calendar's own locale and zone, so the label is made for the same civil day the
// grid marks.
std::string DatePickerCalendar::compactLabel() const {
    icu::UnicodeString zone;
    impl->calendar->getTimeZone().getID(zone);
    foundation::Date selected(std::chrono::milliseconds(static_cast<long long>(impl->selected)));
    return foundation::mediumDate(selected, {.locale = impl->locale.getName(), .timeZone = utf8(zone)});
}

} // namespace ui
