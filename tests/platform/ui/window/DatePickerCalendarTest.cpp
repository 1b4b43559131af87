/*
 * Checks a month calendar built from a selected moment, an optional latest moment, a locale and a
 * time zone. Moments come from utc(), and the shown month is read back through the grid, in which
 * a cell without a value is a blank before or after the month's days. Navigation moves the shown
 * month, and choose() then takes a day number within that month, so the order of these calls
 * decides the date that results.
 */
#include "ui/DatePickerCalendar.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using ui::DatePickerCalendar;

DatePickerCalendar::Date utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
    return sys_days(year_month_day(year(y), month(m), day(d))) + hours(hour) + minutes(minute);
}

// Collects the day numbers that pass the test, in grid order, skipping the blanks. The test is a
// plain function pointer, so a lambda passed here must not capture anything.
std::vector<int> days(const DatePickerCalendar& calendar, bool (*keep)(const DatePickerCalendar::Day&)) {
    std::vector<int> out;
    for (auto& cell : calendar.grid())
        if (cell && keep(*cell)) out.push_back(cell->day);
    return out;
}

// Counts the cells before the first day. A grid without any day would give its full size.
int leadingBlanks(const DatePickerCalendar& calendar) {
    auto grid = calendar.grid();
    return static_cast<int>(std::find_if(grid.begin(), grid.end(), [](auto& c) { return c.has_value(); }) -
                            grid.begin());
}

struct LocaleCase {
    const char* locale;
    const char* title;
    const char* firstWeekday;
    int leadingBlanks; // before Thursday 1 March 2001
    const char* label; // 5 March 2001
};

class DatePickerLocales : public testing::TestWithParam<LocaleCase> {};

TEST_P(DatePickerLocales, GridTitleAndLabelFollowTheLocale) {
    auto& c = GetParam();
    // With the zone fixed to UTC and the time at noon, the expected day does not depend on the
    // zone of the machine that runs the test.
    DatePickerCalendar calendar(utc(2001, 3, 5, 12), std::nullopt, c.locale, "UTC");
    EXPECT_EQ(calendar.monthTitle(), c.title);
    // This one must stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(calendar.weekdaySymbols().size(), 7u);
    EXPECT_EQ(calendar.weekdaySymbols().front(), c.firstWeekday);
    EXPECT_EQ(leadingBlanks(calendar), c.leadingBlanks);
    // The grid has whole weeks, so blanks also follow the last day where needed: with Monday
    // first, 3 blanks and 31 days make 34 cells, and one more fills the fifth week.
    EXPECT_EQ(calendar.grid().size() % 7, 0u);
    EXPECT_EQ(days(calendar, [](auto&) { return true; }).size(), 31u);
    EXPECT_EQ(days(calendar, [](auto& d) { return d.selected; }), std::vector<int>{5});
    EXPECT_EQ(calendar.compactLabel(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Locales, DatePickerLocales,
                         testing::Values(LocaleCase{"en_US", "March 2001", "SUN", 4, "Mar 5, 2001"},
                                         LocaleCase{"en_GB", "March 2001", "MON", 3, "5 Mar 2001"},
                                         LocaleCase{"de_DE", "März 2001", "MO", 3, "05.03.2001"}));

TEST(DatePickerCalendar, DaysAfterTheLatestDateAreDisabled) {
    // The selection's 18:00 is later than the latest moment's 12:00, so keeping the time of day on
    // the 10th would pass the limit. That is what the check of choose(10) below relies on.
    DatePickerCalendar calendar(utc(2001, 3, 1, 18), utc(2001, 3, 10, 12), "en_US", "UTC");
    auto disabled = days(calendar, [](auto& d) { return !d.enabled; });
    // Days 11 to 31 are past the latest date, which makes 31 - 10 = 21.
    ASSERT_EQ(disabled.size(), 21u);
    EXPECT_EQ(disabled.front(), 11);
    EXPECT_FALSE(calendar.choose(11));
    EXPECT_FALSE(calendar.canShowNextMonth());
    calendar.showNextMonth();
    EXPECT_EQ(calendar.shownMonth(), 3);
    // The latest day itself can be chosen; its time never goes past the latest moment.
    EXPECT_EQ(calendar.choose(10), utc(2001, 3, 10, 12));
    calendar.showPreviousMonth();
    EXPECT_TRUE(calendar.canShowNextMonth());
    EXPECT_TRUE(days(calendar, [](auto& d) { return !d.enabled; }).empty());
}

TEST(DatePickerCalendar, ChoosingADayKeepsTheTimeOfDayAndTheSelection) {
    DatePickerCalendar calendar(utc(2001, 3, 20, 15, 30), std::nullopt, "en_US", "UTC");
    // From March 2001 to March 2000, then to April 2000, the month in which choose(5) picks its
    // day.
    calendar.showPreviousYear();
    calendar.showNextMonth();
    EXPECT_EQ(calendar.choose(5), utc(2000, 4, 5, 15, 30));
    EXPECT_EQ(calendar.selected(), utc(2000, 4, 5, 15, 30));
    EXPECT_EQ(calendar.compactLabel(), "Apr 5, 2000");
    // A day the shown month does not have gives an empty answer.
    EXPECT_FALSE(calendar.choose(31)); // April has 30 days
    EXPECT_FALSE(calendar.choose(0));
}

TEST(DatePickerCalendar, NavigationCrossesYearsAndStopsAtTheLatestMonth) {
    DatePickerCalendar calendar(utc(2000, 12, 31), utc(2002, 6, 15), "en_US", "UTC");
    calendar.showNextMonth();
    EXPECT_EQ(std::pair(calendar.shownYear(), calendar.shownMonth()), std::pair(2001, 1));
    calendar.showPreviousMonth();
    EXPECT_EQ(std::pair(calendar.shownYear(), calendar.shownMonth()), std::pair(2000, 12));
    calendar.showNextYear(); // December 2001
    calendar.showNextYear(); // December 2002 is past June 2002: the latest month instead
    EXPECT_EQ(std::pair(calendar.shownYear(), calendar.shownMonth()), std::pair(2002, 6));
}

TEST(DatePickerCalendar, FebruaryLengthFollowsLeapYears) {
    // 2000 is divisible by 400 and so a leap year, while 1900 is divisible by 100 but not by 400
    // and is not.
    DatePickerCalendar leap(utc(2000, 2, 1), std::nullopt, "en_US", "UTC");
    EXPECT_EQ(days(leap, [](auto&) { return true; }).size(), 29u);
    DatePickerCalendar common(utc(1900, 2, 1), std::nullopt, "en_US", "UTC");
    EXPECT_EQ(days(common, [](auto&) { return true; }).size(), 28u);
}

TEST(DatePickerCalendar, DatesAreReadInTheTimeZone) {
    // 02:00 UTC on 1 March is still 28 February in New York.
    DatePickerCalendar calendar(utc(2001, 3, 1, 2), std::nullopt, "en_US", "America/New_York");
    EXPECT_EQ(calendar.shownMonth(), 2);
    EXPECT_EQ(days(calendar, [](auto& d) { return d.selected; }), std::vector<int>{28});
    // The time of day is kept in local time. New York is five hours behind UTC in February, so
    // 21:00 there is 02:00 UTC on the next day.
    EXPECT_EQ(calendar.choose(27), utc(2001, 2, 28, 2)); // 21:00 local on the 27th
}

} // namespace
