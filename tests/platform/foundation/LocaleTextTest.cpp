/*
 * Checks date formatting and parsing, locale-aware decimals and whole-text pattern matching. Most
 * date and decimal calls pass a DeviceLocale, which keeps their results independent of the host;
 * DeviceLocaleTest instead goes through the environment, clearing its variables before each test
 * and restoring them afterwards. Moments are built in UTC and then viewed in a zone, some of them
 * close enough to midnight that a wrong zone changes the day.
 */
#include "foundation/Dates.hpp"
#include "foundation/DecimalNumber.hpp"
#include "foundation/RegularExpression.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using foundation::Date;
using foundation::DeviceLocale;

const DeviceLocale newYork{.locale = "en_US", .timeZone = "America/New_York"};
const DeviceLocale berlin{.locale = "de_DE", .timeZone = "Europe/Berlin"};

// sys_days counts in UTC, so the host's zone has no part in the result.
Date utc(int y, unsigned m, unsigned d, int hour, int minute = 0) {
    return Date(sys_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute));
}

TEST(DatesTest, FormatsPatternsAndTheLongStyleInTheLocaleAndZone) {
    const Date moment = utc(2026, 12, 19, 3, 30); // still the 18th in New York
    struct Case {
        const DeviceLocale& device;
        std::string day;
        std::string weekday;
        std::string longDate;
    };
    // 03:30 UTC is 22:30 on the 18th in New York, at UTC-5, but 04:30 on the 19th in Berlin, at
    // UTC+1. The weekday must move with the day.
    for (const auto& c : {Case{newYork, "2026-12-18", "Fri", "December 18, 2026"},
                          Case{berlin, "2026-12-19", "Sa.", "19. Dezember 2026"}}) {
        EXPECT_EQ(foundation::formatDate(moment, "yyyy-MM-dd", c.device), c.day);
        EXPECT_EQ(foundation::formatDate(moment, "EEE", c.device), c.weekday);
        EXPECT_EQ(foundation::longDate(moment, c.device), c.longDate);
    }
}

TEST(DatesTest, TheMediumStyleWritesTheDayUnpadded) {
    const Date fifth = utc(2001, 3, 5, 12);
    EXPECT_EQ(foundation::mediumDate(fifth, newYork), "Mar 5, 2001");
    // The German medium style is all digits and does pad the day; only the English form drops the
    // zero.
    EXPECT_EQ(foundation::mediumDate(fifth, berlin), "05.03.2001");
    EXPECT_EQ(foundation::mediumDate(utc(2026, 12, 19, 3, 30), newYork), "Dec 18, 2026");
}

TEST(DatesTest, ParsesAFixedPatternToLocalMidnight) {
    // In July Berlin is at UTC+2, so its midnight is 22:00 UTC on the day before; New York, at
    // UTC-4, gives 04:00 on the same day.
    EXPECT_EQ(foundation::parseDate("1990-07-15", "yyyy-MM-dd", berlin), utc(1990, 7, 14, 22));
    EXPECT_EQ(foundation::parseDate("1990-07-15", "yyyy-MM-dd", newYork), utc(1990, 7, 15, 4));
    // In January Berlin is at UTC+1, giving 23:00 UTC: the offset is the one in force on the
    // parsed date.
    EXPECT_EQ(foundation::parseDate("2001-01-05", "yyyy-MM-dd", berlin), utc(2001, 1, 4, 23));
    const auto parsed = foundation::parseDate("2001-03-05", "yyyy-MM-dd", newYork);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(foundation::formatDate(*parsed, "yyyy-MM-dd", newYork), "2001-03-05");
}

TEST(DatesTest, ParsingRejectsTextThatDoesNotMatchThePattern) {
    // 1990-02-30 has the right shape but names no day; it is refused rather than rolled over to 2
    // March. Even one extra space at either end is enough to reject the text.
    for (const char* text : {"", "15/07/1990", "1990-13-01", "1990-02-30", "1990-07-15x", "1990-07-15 ", " 1990-07-15",
                             "1990-07", "July 15, 1990"}) {
        EXPECT_EQ(foundation::parseDate(text, "yyyy-MM-dd", berlin), std::nullopt) << text;
    }
}

TEST(DatesTest, DayStampsAreGregorianWithAsciiDigitsInTheDevicesZone) {
    const Date moment = utc(2001, 3, 5, 3, 30); // still the 4th in New York
    struct Case {
        // Held by value, unlike in the tests that refer to named locales, because these are built
        // in place in the list.
        DeviceLocale device;
        std::string stamp;
    };
    // These locales would alter a stamp that followed them: Thai dates default to the Buddhist
    // calendar, where 2001 is 2544, Persian ones to another calendar and digits, and the Japanese
    // entry asks for era years.
    for (const auto& c : {Case{{"th_TH", "Asia/Bangkok"}, "2001-03-05"}, Case{{"ar_EG", "Africa/Cairo"}, "2001-03-05"},
                          Case{{"fa_IR", "Asia/Tehran"}, "2001-03-05"}, Case{{"ja_JP@calendar=japanese", "Asia/Tokyo"}, "2001-03-05"},
                          Case{{"en_US", "America/New_York"}, "2001-03-04"}}) {
        SCOPED_TRACE(c.device.locale);
        EXPECT_EQ(foundation::dayStamp(moment, c.device), c.stamp);
        const auto parsed = foundation::parseDayStamp(c.stamp, c.device);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(foundation::dayStamp(*parsed, c.device), c.stamp);
        // Only the zone comes from the case; en_US keeps the digits ASCII, so the text can be
        // compared with "00:00".
        EXPECT_EQ(foundation::formatDate(*parsed, "HH:mm", {"en_US", c.device.timeZone}), "00:00") << "local midnight";
    }
    EXPECT_EQ(foundation::parseDayStamp("2544-03-05", {"th_TH", "Asia/Bangkok"}),
              foundation::parseDayStamp("2544-03-05", {"en_US", "Asia/Bangkok"}))
        << "a Buddhist-era year is read as a Gregorian one";
    EXPECT_EQ(foundation::parseDayStamp("1990-02-30", berlin), std::nullopt);
}

class DeviceLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LC_ALL is cleared along with the others because, left over from the host, it would win
        // over the LANG a test sets.
        for (const char* name : {"LC_ALL", "LANG", "TZ"}) {
            if (const char* value = std::getenv(name)) {
                saved.emplace_back(name, value);
            }
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        // Unsetting all three first means that a variable absent before the test is absent again
        // after it.
        for (const char* name : {"LC_ALL", "LANG", "TZ"}) {
            ::unsetenv(name);
        }
        for (const auto& [name, value] : saved) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(DeviceLocaleTest, DefaultsFollowTheEnvironmentOnEveryCall) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("TZ", "Europe/Berlin", 1);
    // 23:30 UTC on this Saturday is already 00:30 on Sunday in Berlin, but still 15:30 on Saturday
    // in Los Angeles.
    const Date moment = utc(2026, 12, 19, 23, 30);
    EXPECT_EQ(foundation::deviceLocale().locale, "de_DE");
    EXPECT_EQ(foundation::deviceLocale().timeZone, "Europe/Berlin");
    EXPECT_EQ(foundation::formatDate(moment, "EEE"), "So.");
    EXPECT_EQ(foundation::parseDecimal("1,5"), 1.5);

    ::setenv("LC_ALL", "en_GB.UTF-8@euro", 1);
    ::setenv("TZ", ":America/Los_Angeles", 1);
    // LC_ALL now wins over LANG, which still says de_DE. The encoding and the @ modifier are
    // dropped from the locale, and the leading colon from TZ.
    EXPECT_EQ(foundation::deviceLocale().locale, "en_GB");
    EXPECT_EQ(foundation::deviceLocale().timeZone, "America/Los_Angeles");
    EXPECT_EQ(foundation::formatDate(moment, "EEE"), "Sat");
    EXPECT_EQ(foundation::longDate(moment), "19 December 2026");

    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(foundation::deviceLocale().locale, "en_US_POSIX");
    ::unsetenv("TZ");
    // The zone now depends on the host, so all that can be checked is that there is one.
    EXPECT_FALSE(foundation::deviceLocale().timeZone.empty());
}

// The network callback thread and the main thread both write dates; with TZ unset each call asks
// for the host's zone. The thread sanitizer build is what catches a detection that is not safe.
TEST_F(DeviceLocaleTest, HostZoneIsTheSameOnThreadsReadingItAtOnce) {
    std::vector<std::string> zones(4);
    std::vector<std::thread> readers;
    for (std::string& zone : zones) {
        // Each thread writes only its own element, and the vector is not resized while they run,
        // so the references stay valid.
        readers.emplace_back([&zone] {
            for (int i = 0; i < 50; ++i) zone = foundation::deviceLocale().timeZone;
        });
    }
    for (auto& reader : readers) reader.join();
    // Needed besides the comparison, since four empty strings would also equal one another.
    EXPECT_FALSE(zones[0].empty());
    for (const std::string& zone : zones) EXPECT_EQ(zone, zones[0]);
}

TEST(DecimalNumberTest, ReadsTheWholeTextInTheLocale) {
    const DeviceLocale france{.locale = "fr_FR", .timeZone = "Europe/Paris"};
    struct Case {
        const DeviceLocale& device;
        std::string text;
        std::optional<double> value;
    };
    // The comma and the point swap roles: "1.234,5" in German and "1,234.5" in American English
    // both give 1234.5. Text left over after the number, even a single space, makes the result
    // empty.
    const std::vector<Case> cases = {
        {berlin, "1,5", 1.5},        {berlin, "1.234,5", 1234.5}, {berlin, "-3", -3.0},
        {newYork, "12.5", 12.5},     {newYork, "1,234.5", 1234.5}, {newYork, "0", 0.0},
        {france, "0,25", 0.25},      {newYork, "abc", std::nullopt}, {newYork, "", std::nullopt},
        {newYork, "12.5abc", std::nullopt}, {newYork, "12 ", std::nullopt}, {berlin, "abc", std::nullopt},
    };
    for (const auto& c : cases) {
        // Exact comparison works because each expected value, such as 0.25 or 1234.5, is exact in
        // binary.
        EXPECT_EQ(foundation::parseDecimal(c.text, c.device), c.value) << c.device.locale << " \"" << c.text << '"';
    }
}

TEST(RegularExpressionTest, MatchesOnlyTheWholeText) {
    // The last part asks for at least two letters after a literal dot, so "example.o" falls short
    // while "b.co" passes.
    const std::string email = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}";
    struct Case {
        std::string pattern;
        std::string text;
        bool matches;
    };
    // The bytes C3 B6 are ö, which lies outside the ASCII ranges of the pattern. In the ä case, a
    // byte-wise reading would repeat only the second byte, A4, and miss the match.
    const std::vector<Case> cases = {
        {email, "ann.lee+air@example.org", true},
        {email, "a@b.co", true},
        {email, "ann@example.o", false},
        {email, "ann@@example.org", false},
        {email, "write to ann@example.org", false},
        {email, "ann@example.org\n", false},
        {email, "j\xC3\xB6rg@example.org", false},
        {email, "", false},
        {"\xC3\xA4{2}", "\xC3\xA4\xC3\xA4", true}, // counts characters, not bytes
        {"(", "(", false},                           // does not compile
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundation::matches(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    }
}

} // namespace
