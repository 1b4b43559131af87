/*
 * Checks the weather card from its start values through good, odd and failed replies. SetUp shows
 * the card and clears the console; each later move triggers a weather request, and the texts on
 * screen show whether its reply was taken up. Temperatures arrive as kelvin in strings and appear
 * as Celsius after subtracting 273.
 */
#include "ScreenTestSupport.hpp"

#include "airquality/MainWeatherView.hpp"

#include <gmock/gmock.h>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class WeatherCardTest : public testing::AirQualityTest {
protected:
    void SetUp() override {
        AirQualityTest::SetUp();
        show(ui::view<MainWeatherView>());
        host->clearConsole();
    }
};

TEST_F(WeatherCardTest, ShowsTheStartValuesUnderTheColumnLabels) {
    // The labels come first, then the values in the same order. The start temperature is what the
    // subtraction gives for 22: 22 - 273 = -251.
    EXPECT_THAT(texts(), ElementsAre("WEATHER UPDATES", "Temp", "Wind", "UV", "Pollen", "%HUM", "-251.0°C", "0km/h",
                                     "Normal", "Low", "0%"));
}

TEST_F(WeatherCardTest, APositionAsksForTheWeatherAndShowsTheFirstRecord) {
    server().script(
        testing::weatherPath,
        {.body = R"([{"id":"1","temp":"290","humid":"40","wind":"12","uv":"High","pollen":"Low"},)"
                 R"({"id":"2","temp":"300","humid":"90","wind":"1","uv":"Low","pollen":"High"}])"});
    // The first record's 290 becomes 290 - 273 = 17.0; the second record must leave no trace.
    moveTo(51.5, -0.12);

    auto sent = requestsTo(testing::weatherPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "lat=51.5&lon=-0.12");
    EXPECT_THAT(console(), ElementsAre("Latitude: 51.5, Longitude: -0.12"));
    EXPECT_THAT(texts(), IsSupersetOf({"17.0°C", "12km/h", "High", "Low", "40%"}));
    EXPECT_FALSE(host->exists({.text = "90%"}));
}

TEST_F(WeatherCardTest, ABadReplyKeepsTheValuesAndATemperatureThatIsNoNumberIsZeroKelvin) {
    server().script(testing::weatherPath,
                              {.body = R"([{"id":"1","temp":"abc","humid":"40","wind":"12","uv":"High","pollen":"Low"}])"});
    moveTo(51.5, -0.12);
    // "abc" counts as 0, hence 0 - 273 = -273.0, while the other fields of the record are still
    // shown.
    EXPECT_THAT(texts(), IsSupersetOf({"-273.0°C", "12km/h", "High", "40%"}));

    host->clearConsole();
    // Here temp is a bare number instead of a string and the other fields are absent, so decoding
    // fails.
    server().script(testing::weatherPath, {.body = R"([{"id":"1","temp":290}])"});
    moveTo(51.6, -0.12);
    ASSERT_EQ(console().size(), 2u);
    // Entry 0 is the position line; rfind from position 0 returning 0 means the line starts with
    // this text.
    EXPECT_EQ(console()[1].rfind("Failed to decode data: ", 0), 0u) << console()[1];
    server().script(testing::weatherPath, {.body = "[]"});
    moveTo(51.7, -0.12);
    EXPECT_THAT(texts(), IsSupersetOf({"-273.0°C", "12km/h", "High", "40%"}));
}

} // namespace
} // namespace nimbora
