/*
 * Runs the history strip against scripted replies and checks both the request it sends and the
 * cells it draws. A new position makes it ask for the seven days up to now, and each weekday in
 * the reply becomes three texts: day, number and "AQI". Times are taken from the running clock, so
 * the expected day names are computed rather than written out.
 */
#include "ScreenTestSupport.hpp"

#include "airquality/DaysView.hpp"
#include "foundation/Dates.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <regex>

namespace nimbora {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(foundation::now().time_since_epoch()).count();
}

// Formats with the same pattern that isToday is tested with below, so expected names follow the
// locale and zone in use.
std::string dayOf(std::int64_t seconds) {
    return foundation::formatDate(foundation::Date(std::chrono::seconds(seconds)), "EEE");
}

class HistoryStripTest : public testing::AirQualityTest {
protected:
    void SetUp() override {
        AirQualityTest::SetUp();
        show(ui::view<DaysView>(std::string("0")));
    }
};

TEST_F(HistoryStripTest, AsksForTheLastSevenDaysWithTheKeyAndNeverPrintsIt) {
    // The request takes its own clock reading, so its end time can only be bounded by one taken
    // before and one after.
    std::int64_t before = nowSeconds();
    // A latitude this small is written with an exponent, 4e-05, in the query.
    moveTo(0.00004, 36.8172);
    std::int64_t after = nowSeconds();

    auto sent = requestsTo(testing::historyPath);
    ASSERT_EQ(sent.size(), 1u);
    std::smatch m;
    std::regex shape(R"(lat=4e-05&lon=36\.8172&start=(\d+)&end=(\d+)&appid=([0-9a-f]{32}))");
    ASSERT_TRUE(std::regex_match(sent[0].query, m, shape)) << sent[0].query;
    std::int64_t start = std::stoll(m[1]);
    std::int64_t end = std::stoll(m[2]);
    EXPECT_GE(end, before);
    EXPECT_LE(end, after);
    EXPECT_EQ(end - start, 604800);
    EXPECT_EQ(m[3], testing::historyKey);

    // A refused reply makes the strip print something; without the check for a non-empty console,
    // the search for the key could pass on no lines at all.
    server().script(testing::historyPath, {.status = 401, .body = R"({"cod":401,"message":"Invalid API key"})"});
    moveTo(1, 2);
    ASSERT_FALSE(console().empty());
    for (const std::string& line : console()) {
        EXPECT_THAT(line, Not(HasSubstr(testing::historyKey)));
    }
}

TEST_F(HistoryStripTest, OneCellPerWeekdayTheWeekOldReadingUnderToday) {
    std::int64_t now = nowSeconds();
    std::int64_t weekAgo = now - 604800;
    const std::int64_t aqis[] = {3, 4, 0, 9, 1, 2, 5};
    std::string list;
    for (int day = 0; day < 7; ++day) {
        list += R"({"main":{"aqi":)" + std::to_string(aqis[day]) + R"(},"dt":)" + std::to_string(weekAgo + day * 86400) + "},";
    }
    // This reading shares its weekday with the week-old one, which comes first in the list, so its
    // 600 must not appear.
    list += R"({"main":{"aqi":6},"dt":)" + std::to_string(now) + "}";
    server().script(testing::historyPath, {.body = R"({"coord":[1,2],"list":[)" + list + "]}"});
    moveTo(51.5, -0.12);

    std::vector<std::string> expected = {"Today", "200", "AQI"};
    const char* shown[] = {"", "400", "0", "9", "50", "100", "500"};
    // Starts at 1 because day 0 has today's weekday and is already in the list as "Today" with
    // 200.
    for (int day = 1; day < 7; ++day) {
        expected.insert(expected.end(), {dayOf(weekAgo + day * 86400), shown[day], "AQI"});
    }
    EXPECT_THAT(texts(), ElementsAreArray(expected));

    // An empty list empties the strip; an undecodable reply keeps what it shows.
    server().script(testing::historyPath, {.body = R"({"list":[]})"});
    moveTo(51.6, -0.12);
    EXPECT_THAT(texts(), IsEmpty());

    server().script(testing::historyPath, {.body = R"({"list":[{"main":{"aqi":2},"dt":)" + std::to_string(now) + "}]}"});
    moveTo(51.7, -0.12);
    EXPECT_THAT(texts(), ElementsAreArray({"Today", "100", "AQI"}));
    server().script(testing::historyPath, {.body = R"({"list":[{"main":{"aqi":2}}]})"});
    moveTo(51.8, -0.12);
    EXPECT_THAT(texts(), ElementsAreArray({"Today", "100", "AQI"}));
    // One line in all: the empty list decoded without complaint, and only the entry lacking its
    // time was refused.
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].rfind("Error decoding JSON: ", 0), 0u) << console()[0];
}

TEST_F(HistoryStripTest, TodayIsTheCurrentWeekdayText) {
    // The comparison is with the weekday text, not with the label the strip shows for it.
    EXPECT_TRUE(AQIView::isToday(foundation::formatDate(foundation::now(), "EEE")));
    EXPECT_FALSE(AQIView::isToday("Today"));
}

} // namespace
} // namespace nimbora
