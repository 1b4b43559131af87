/*
 * Tests the rules behind the history strip without a screen or a server: decoding a reply, picking
 * one reading per weekday, and turning the service's index into the number shown. Decoding yields
 * either a response or an error text, so the tests check which one they hold before reading it.
 * Grouping uses reply order to choose a day's reading but time order to arrange the days. Locale
 * and time zone are passed in, which keeps the expected day names fixed.
 */
#include "airquality/AQIResponse.hpp"

#include "foundation/Dates.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const foundation::DeviceLocale english{"en_US", "UTC"};

// Keeps the entries in the order given, since grouping depends on reply order.
AQIResponse readings(std::initializer_list<std::pair<double, std::int64_t>> entries) {
    AQIResponse response;
    for (auto [dt, aqi] : entries) {
        response.list.push_back({AQIMain{aqi}, dt});
    }
    return response;
}

TEST(HistoryDecodingTest, ReadsTheListAndIgnoresOtherMembers) {
    // The second entry has its members in another order, a fractional time that must survive, and
    // an index written as 5.0, which still counts as a whole number.
    auto decoded = decodeAQIResponse(
        R"({"coord":{"lon":1},"list":[{"main":{"aqi":2},"components":{"co":201.9},"dt":1606482000},)"
        R"({"dt":1606485600.5,"main":{"aqi":5.0}}]})");
    // The error text is read only when the assertion fails; on success std::get would throw here.
    ASSERT_TRUE(std::holds_alternative<AQIResponse>(decoded)) << std::get<std::string>(decoded);
    const auto& list = std::get<AQIResponse>(decoded).list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].main.aqi, 2);
    EXPECT_EQ(list[0].dt, 1606482000);
    EXPECT_EQ(list[1].main.aqi, 5);
    EXPECT_EQ(list[1].dt, 1606485600.5);

    auto empty = decodeAQIResponse(R"({"list":[]})");
    ASSERT_TRUE(std::holds_alternative<AQIResponse>(empty));
    EXPECT_THAT(std::get<AQIResponse>(empty).list, IsEmpty());
}

TEST(HistoryDecodingTest, RejectsRepliesWithoutTheRequiredMembers) {
    struct Case {
        const char* body;
        const char* mentions;
    };
    // Each case names a fragment the error must contain, so a reply refused for the wrong reason
    // fails too. The number 1e400 is valid JSON syntax but too large for a double, and is expected
    // to be refused as JSON, not as a wrong type.
    for (Case c : {
             Case{R"({"cod":401,"message":"Invalid API key."})", "\"list\""},
             Case{R"({"list":{}})", "array"},
             Case{R"({"list":[{"dt":1}]})", "\"main\""},
             Case{R"({"list":[{"main":{"aqi":1}}]})", "\"dt\""},
             Case{R"({"list":[{"main":{},"dt":1}]})", "\"aqi\""},
             Case{R"({"list":[{"main":{"aqi":2.5},"dt":1}]})", "whole number"},
             Case{R"({"list":[{"main":{"aqi":"2"},"dt":1}]})", "whole number"},
             Case{R"({"list":[{"main":{"aqi":2},"dt":"1"}]})", "number"},
             Case{R"([{"main":{"aqi":2},"dt":1}])", "object"},
             Case{"<html>Bad Gateway</html>", "JSON"},
             Case{"", "JSON"},
             Case{R"({"list":[{"main":{"aqi":1e400},"dt":0}]})", "JSON"},
             Case{R"({"list":[{"main":{"aqi":2},"dt":1e400}]})", "JSON"},
         }) {
        SCOPED_TRACE(c.body);
        auto decoded = decodeAQIResponse(c.body);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
        EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(c.mentions));
    }
}

TEST(HistoryGroupingTest, TheWeekOldReadingHeadsTodaysGroupAndTheOtherDaysFollowInTimeOrder) {
    const double now = 1766145600; // Friday 19 December 2025, 12:00 UTC
    const double week = 604800;
    const double day = 86400;
    // In time order: the reading of a week ago, one a day after it, and one now.
    auto response = readings({{now - week, 3},
                              {now - week + 3600, 1},
                              {now - week + day, 4},
                              {now - week + 2 * day, 0},
                              {now - week + 3 * day, 9},
                              {now - week + 4 * day, 1},
                              {now - week + 5 * day, 2},
                              {now - week + 6 * day, 5},
                              {now, 6}});
    // Nine readings give seven days. The ones an hour after the first and at the present moment
    // are also on a Friday, and the week-old reading came before them, so 1 and 6 are dropped.
    EXPECT_THAT(groupByWeekday(response, english),
                ElementsAre(DayAQI{"Fri", 3}, DayAQI{"Sat", 4}, DayAQI{"Sun", 0}, DayAQI{"Mon", 9},
                            DayAQI{"Tue", 1}, DayAQI{"Wed", 2}, DayAQI{"Thu", 5}));
}

TEST(HistoryGroupingTest, TheFirstReadingOfADayInReplyOrderCountsEvenWhenItIsLater) {
    const double thursdayNoon = 43200; // 1970-01-01
    // Thursday 13:00 precedes noon in the reply, so its 2 wins over 5. Wednesday stands second in
    // the reply but is earlier in time, so it comes out first.
    auto response = readings({{thursdayNoon + 3600, 2}, {thursdayNoon - 86400, 1}, {thursdayNoon, 5}});
    EXPECT_THAT(groupByWeekday(response, english), ElementsAre(DayAQI{"Wed", 1}, DayAQI{"Thu", 2}));
}

TEST(HistoryGroupingTest, DayNamesFollowTheLocaleAndTimeZone) {
    struct Case {
        foundation::DeviceLocale device;
        const char* day;
    };
    // Time 0 is midnight UTC on a Thursday. Los Angeles is eight hours behind, where it is still
    // Wednesday afternoon.
    for (Case c : {Case{{"en_US", "UTC"}, "Thu"}, Case{{"de_DE", "UTC"}, "Do."}, Case{{"fr_FR", "UTC"}, "jeu."},
                   Case{{"en_US", "America/Los_Angeles"}, "Wed"}}) {
        SCOPED_TRACE(c.device.locale + " " + c.device.timeZone);
        EXPECT_THAT(groupByWeekday(readings({{0, 2}}), c.device), ElementsAre(DayAQI{c.day, 2}));
    }
}

TEST(HistoryGroupingTest, FarOffTimesStillGetADay) {
    // These seconds are far beyond a 64-bit integer, so a plain cast would be undefined. Only the
    // count is checked; it also needs the two times to get different day names.
    auto days = groupByWeekday(readings({{1e300, 1}, {-1e300, 2}}), english);
    EXPECT_EQ(days.size(), 2u);
}

TEST(HistoryDisplayTest, MapsTheServiceIndexToTheStripsOwnNumbers) {
    // Indices 1 to 6 are mapped; the values outside that range pass through unchanged.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{1, 50},  {2, 100}, {3, 200}, {4, 400}, {5, 500},
                                                           {6, 600}, {0, 0},   {7, 7},   {9, 9},   {-1, -1}};
    for (auto [aqi, shown] : cases) {
        EXPECT_EQ(historyDisplayNumber(aqi), shown) << aqi;
    }
}

} // namespace
} // namespace nimbora
