/*
 * Drives the header card with device positions and scripted replies, and reads the outcome back
 * from its texts, colours, gauge dots and console lines. SetUp shows the card before the test body
 * runs, so a test begins at the start values. The reply has to be scripted before moveTo, because
 * the move is what sends the request. Within one test the last applied record stays on screen
 * until another reply decodes.
 */
#include "ScreenTestSupport.hpp"

#include "airquality/MainHeaderView.hpp"
#include "foundation/Dates.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace nimbora {
namespace {

using ::testing::Contains;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The two records differ in every reading, so a test can tell which one was used: index 3 shows as
// 200, index 1 would show as 50.
constexpr const char* readings =
    R"([{"id":"1","aqi":"3","co":"250.34","no":"0.5","no2":"2.5","o3":"68.66","so2":"1.2","pm25":"5.1","pm10":"7.3","nh3":"0.9"},)"
    R"({"id":"2","aqi":"1","co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])";

class HeaderCardTest : public testing::AirQualityTest {
protected:
    void SetUp() override {
        AirQualityTest::SetUp();
        show(ui::view<MainHeaderView>());
    }

    ui::Color labelColour(const std::string& label) const { return *host->find({.text = label}).foregroundColor(); }
    const ui::Element& dot(const std::string& gauge) const {
        return host->find({.identifier = gauge + " dot"}).element();
    }
    // Counts whole texts only: "AQI\n0" is one text and does not count as a "0".
    long shownTimes(const std::string& text) const {
        auto all = texts();
        return std::count(all.begin(), all.end(), text);
    }
    // The modifier is dereferenced unchecked, so the gauge must have a dot; one whose angle is not
    // finite has none.
    double dotDegrees(const std::string& gauge) const {
        return dot(gauge).modifier<ui::mod::Rotation>()->angle.inDegrees();
    }
};

TEST_F(HeaderCardTest, BeforeAnyPositionShowsTheStartValues) {
    EXPECT_TRUE(shows("Loading.."));
    EXPECT_TRUE(shows(foundation::longDate(foundation::now())));
    EXPECT_EQ(labelColour("AQI Status"), ui::Color::white());
    EXPECT_TRUE(shows("AQI\n0"));
    // One "0" for each of the eight pollutant gauges.
    EXPECT_EQ(shownTimes("0"), 8);
    for (const char* label : {"CO", "NO", "NO2", "O3", "SO2", "PM2.5", "PM10", "NH3"}) {
        EXPECT_TRUE(shows(label)) << label;
    }
    EXPECT_THAT(requestsTo(testing::airQualityPath), IsEmpty());
}

TEST_F(HeaderCardTest, APositionAsksForItsReadingsAndShowsTheFirstRecord) {
    server().script(testing::airQualityPath, {.body = readings});
    moveTo(51.5, -0.12);

    auto sent = requestsTo(testing::airQualityPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].query, "lat=51.5&lon=-0.12");
    EXPECT_EQ(labelColour("Unhealthy for sensitive groups"), ui::Color::orange());
    EXPECT_TRUE(shows("AQI\n200"));
    for (const char* value : {"250.34", "0.5", "2.5", "68.66", "1.2", "5.1", "7.3", "0.9"}) {
        EXPECT_TRUE(shows(value)) << value;
    }
    EXPECT_FALSE(shows("AQI\n50")); // the second record is ignored
}

TEST_F(HeaderCardTest, RepliesThatDoNotDecodeOrAreEmptyChangeNothing) {
    server().script(testing::airQualityPath,
                              {.body = R"([{"id":"1","aqi":"1","co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])"});
    moveTo(51.5, -0.12);
    ASSERT_EQ(labelColour("Good"), ui::Color::green());
    // Each round below counts its own console lines, so those of the first reply must be gone.
    host->clearConsole();

    struct Case {
        support::Reply reply;
        bool printed;
    };
    // An empty array decodes but holds no record, and a dropped connection brings no data to
    // decode, so both stay silent. The other bodies fail to decode: an object instead of an array,
    // a record with members missing, and HTML.
    for (const Case& c : {Case{{.body = "[]"}, false},
                          Case{{.body = R"({"id":"1","aqi":"4"})"}, true},
                          Case{{.body = R"([{"id":"1","aqi":"4"}])"}, true},
                          Case{{.status = 502, .body = "<html>Bad Gateway</html>", .contentType = "text/html"}, true},
                          Case{{.dropConnection = true}, false}}) {
        SCOPED_TRACE(c.reply.body);
        server().script(testing::airQualityPath, c.reply);
        // The position is the same in every round, yet each undecodable reply must print its own
        // line, so an unchanged position has to fetch again.
        moveTo(51.6, -0.13);
        EXPECT_EQ(labelColour("Good"), ui::Color::green());
        EXPECT_TRUE(shows("AQI\n50"));
        if (c.printed) {
            ASSERT_EQ(console().size(), 1u);
            EXPECT_THAT(console()[0], HasSubstr("Failed to decode data: "));
            // Searching backwards from position 0 can match only at the very start, so this asks
            // for a prefix.
            EXPECT_EQ(console()[0].rfind("Failed to decode data: ", 0), 0u);
        } else {
            EXPECT_THAT(console(), IsEmpty());
        }
        host->clearConsole();
    }
}

// The body alone decides: a 500 reply is applied like a 200 as long as it decodes.
TEST_F(HeaderCardTest, AnErrorStatusWithADecodableBodyIsApplied) {
    server().script(testing::airQualityPath, {.status = 500, .body = readings});
    moveTo(51.5, -0.12);
    EXPECT_TRUE(shows("Unhealthy for sensitive groups"));
}

TEST_F(HeaderCardTest, TheTownOfThePositionHeadsTheCard) {
    moveTo(51.5072, -0.1276);
    // The town name may arrive after moveTo has returned, so the test waits for it.
    settleUntil([this] { return shows("London"); });
    EXPECT_FALSE(shows("Loading.."));
}

TEST_F(HeaderCardTest, GaugesWithoutAFiniteAngleKeepRingAndTextButShowNoDot) {
    // Start values: 0/0 on the NO, O3, SO2, PM2.5, PM10 and NH3 gauges.
    for (const char* gauge : {"NO", "O3", "SO2", "PM2.5", "PM10", "NH3"}) {
        EXPECT_FALSE(host->exists({.identifier = std::string(gauge) + " dot"})) << gauge;
    }
    // Zero is harmless in these three formulas; for CO it is 0 / -100, which still compares equal
    // to 0.
    for (const char* gauge : {"AQI", "CO", "NO2"}) {
        EXPECT_EQ(dotDegrees(gauge), 0) << gauge;
    }
    EXPECT_EQ(shownTimes("0"), 8);

    // Nonzero readings bring back the dots missing above, while CO at exactly 100 now loses its
    // own.
    server().script(testing::airQualityPath,
                              {.body = R"([{"id":"1","aqi":"1","co":"100","no":"0.5","no2":"2.5","o3":"68","so2":"1","pm25":"5","pm10":"7","nh3":"1"}])"});
    moveTo(51.5, -0.12);
    EXPECT_FALSE(host->exists({.identifier = "CO dot"})); // 100 divides by zero
    EXPECT_TRUE(shows("100"));
    EXPECT_DOUBLE_EQ(dotDegrees("NO"), 359);
    EXPECT_DOUBLE_EQ(dotDegrees("NO2"), 90);
    EXPECT_DOUBLE_EQ(dotDegrees("O3"), 260);
}

TEST_F(HeaderCardTest, TheAqiDotRunsTwelveAndAHalfTurnsToItsDisplayNumber) {
    server().script(testing::airQualityPath,
                              {.body = R"([{"id":"1","aqi":"1","co":"1","no":"1","no2":"1","o3":"1","so2":"1","pm25":"1","pm10":"1","nh3":"1"}])"});
    moveTo(51.5, -0.12);
    // The rotation is the whole angle, not its remainder, so the animation runs every turn.
    EXPECT_DOUBLE_EQ(dotDegrees("AQI"), 4500);
    const auto* animation = dot("AQI").modifier<ui::mod::AnimationValue>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->animation.has_value());
    EXPECT_EQ(animation->animation->curve, ui::AnimationCurve::easeInOut);
    EXPECT_TRUE(shows("AQI\n50"));
    EXPECT_THAT(texts(), Not(Contains("AQI\n1")));
}

} // namespace
} // namespace nimbora
