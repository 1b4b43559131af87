/*
 * Follows the map sheet for one place through a chain of requests: air quality, then weather, then
 * a log entry carrying all the values. Each later step starts because a value changed, so a reply
 * that leaves the AQI or the temperature as it was ends the chain. The log combines the device's
 * position, the place's coordinates and the stored user. Replies must be scripted before
 * showRendered, which shows the sheet and settles it, so the chain has run by the time it returns.
 */
#include "PlacesTestSupport.hpp"
#include "airquality/MapSheetView.hpp"
#include "geo/SimulatedDevice.hpp"

namespace nimbora::testing {
namespace {

constexpr const char* logPath = "/nimbora/v1/locationlogs.php";

// The first record gives almost every field a different value, so swapped fields show up in the
// log. The second is filled with values that must never be used.
std::string airQuality(const std::string& aqi, const std::string& co = "1.5",
                       const std::string& so2 = "0.7") {
    return R"([{"id":"1","aqi":")" + aqi + R"(","co":")" + co + R"(","no":"2","no2":"3","o3":"4","so2":")" +
           so2 +
           R"(","pm25":"5","pm10":"6","nh3":"7"},{"id":"2","aqi":"5","co":"9","no":"9","no2":"9","o3":"9","so2":"9","pm25":"9","pm10":"9","nh3":"9"}])";
}

// The temperature is in kelvin, as text: 293.15 appears on the sheet as 20.0°C.
std::string weather(const std::string& temp) {
    return R"([{"id":"1","temp":")" + temp + R"(","humid":"40","wind":"12","uv":"High","pollen":"Medium"}])";
}

// Longitude comes before latitude in these arguments. Both are plain strings, so swapping them
// would compile and only show in the queries.
ui::Node paris() {
    return ui::view<MapSheetView>(
        std::string("Paris"), std::string("2.3488"), std::string("48.85341"), std::make_shared<SQliteLogin>(),
        MapSheetView::ProviderFactory([] { return std::make_shared<LocationManagerFunz>(); }));
}

class MapSheetTest : public PlacesTest {
protected:
    void SetUp() override {
        PlacesTest::SetUp();
        // A decodable default, so that tests not concerned with the log's reply get no failure
        // line from it.
        server().script(logPath, {.body = R"([{"id":"1","message":"Saved"}])"});
    }
    std::vector<std::string> logQueries() const {
        std::vector<std::string> out;
        for (const auto& r : requestsTo(logPath))
            out.push_back(r.query);
        return out;
    }
    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : console())
            if (l.starts_with(prefix))
                out.push_back(l);
        return out;
    }
};

TEST_F(MapSheetTest, StartValuesBeforeAnyReply) {
    // Without reply data nothing overwrites the start values, and the chain does not go past its
    // first request.
    server().script(airQualityPath, {.dropConnection = true});
    showRendered(paris());
    for (const char* shown :
         {"Paris", "AQI", "0", "-251.0°C", "0km/h", "Normal", "0%", "Low", "%HUM", "Pollen", "PM2.5"})
        EXPECT_TRUE(shows(shown)) << shown;
    EXPECT_TRUE(requestsTo(weatherPath).empty());
    EXPECT_TRUE(logQueries().empty());
    snapshot("map-sheet-start");
}

TEST_F(MapSheetTest, ReadingsThenWeatherThenOneLogWithEveryValue) {
    storeUser("7");
    storeUser("42");
    // Delivered before the sheet is shown, so the position is there when the log is put together.
    geo::device::deliver({geo::Location{51.5, -0.12}});
    server().script(airQualityPath, {.body = airQuality("2")});
    server().script(weatherPath, {.body = weather("293.15")});
    showRendered(paris());

    ASSERT_EQ(requestsTo(airQualityPath).size(), 1u);
    EXPECT_EQ(requestsTo(airQualityPath)[0].query, "lat=48.85341&lon=2.3488");
    ASSERT_EQ(requestsTo(weatherPath).size(), 1u);
    EXPECT_EQ(requestsTo(weatherPath)[0].query, "lat=48.85341&lon=2.3488");
    // The whole query is compared, so names, order and number format all count. txt_lat and
    // txt_log are the device's position, searchlat and searchlog the place's. Of the two stored
    // users, the later one is sent.
    const std::string query =
        "txt_aqi=2&txt_co=1.5&txt_no=2&txt_no2=3&txt_o3=4&txt_so2=0.7&txt_pm25=5&txt_pm10=6"
        "&txt_nh3=7&roundedCelsius=20.0&txt_humid=40&txt_wind=12&txt_uv=High&txt_pollen=Medium"
        "&txt_lat=51.5&txt_log=-0.12&searchlat=48.85341&searchlog=2.3488&user_id=42";
    EXPECT_EQ(logQueries(), std::vector<std::string>{query});
    EXPECT_EQ(
        lines("URL PRINT LOGS  "),
        std::vector<std::string>{"URL PRINT LOGS  " + server().url(std::string(logPath) + "?" + query)});
    EXPECT_TRUE(lines("Failed to decode data: ").empty()); // the reply decodes and is dropped

    for (const char* shown : {"2", "1.5", "20.0°C", "12km/h", "High", "40%", "Medium"})
        EXPECT_TRUE(shows(shown)) << shown;
    EXPECT_FALSE(shows("0.7")); // SO2 goes into the log only
    EXPECT_FALSE(shows("9"));   // the second record is ignored
    snapshot("map-sheet");
}

TEST_F(MapSheetTest, ChainStopsWhereAValueDoesNotChange) {
    struct Case {
        std::string aqi, temp;
        std::size_t weatherRequests, logs;
    };
    // An AQI of 0 equals the start value, so weather is not asked for. An AQI of 3 is a change,
    // but 22 is the temperature the sheet starts with, shown as -251.0°C, so no log follows.
    for (const Case& c : {Case{"0", "300", 0, 0}, Case{"3", "22", 1, 0}}) {
        SCOPED_TRACE(c.aqi + " " + c.temp);
        server().script(airQualityPath, {.body = airQuality(c.aqi)});
        server().script(weatherPath, {.body = weather(c.temp)});
        // Requests of the earlier case may still be recorded, so the counts are compared as
        // differences.
        std::size_t weatherBefore = requestsTo(weatherPath).size(), logsBefore = logQueries().size();
        showRendered(paris());
        EXPECT_TRUE(shows("1.5")); // the pollutants are applied either way
        EXPECT_EQ(requestsTo(weatherPath).size() - weatherBefore, c.weatherRequests);
        EXPECT_EQ(logQueries().size() - logsBefore, c.logs);
    }
}

TEST_F(MapSheetTest, NoUserNoPositionAndATemperatureThatIsNoNumber) {
    geo::device::setAuthorization(geo::AuthorizationStatus::denied);
    server().script(airQualityPath, {.body = airQuality("4")});
    // Text that is no number counts as 0 kelvin, hence -273.0. That still differs from the start
    // temperature, so the log is sent.
    server().script(weatherPath, {.body = weather("abc")});
    showRendered(paris());
    EXPECT_TRUE(shows("-273.0°C"));
    ASSERT_EQ(logQueries().size(), 1u);
    const std::string q = logQueries()[0];
    EXPECT_NE(q.find("roundedCelsius=-273.0&"), std::string::npos) << q;
    EXPECT_NE(q.find("&txt_lat=0&txt_log=0&"), std::string::npos) << q;
    EXPECT_TRUE(q.ends_with("&user_id=Low")) << q;
}

TEST_F(MapSheetTest, APositionAfterTheLogSendsNoOtherLog) {
    // With no decision on permission there is no position yet, and the log goes out with 0 for
    // both coordinates.
    geo::device::setAuthorization(geo::AuthorizationStatus::notDetermined);
    server().script(airQualityPath, {.body = airQuality("1")});
    server().script(weatherPath, {.body = weather("280")});
    showRendered(paris());
    geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
    moveTo(40.4, -3.7);
    // Shows that the position did arrive, so the single log below is not just the result of a
    // missing update.
    EXPECT_EQ(lines("Latitude: "), std::vector<std::string>{"Latitude: 40.4, Longitude: -3.7"});
    ASSERT_EQ(logQueries().size(), 1u);
    EXPECT_NE(logQueries()[0].find("&txt_lat=0&txt_log=0&"), std::string::npos);
}

TEST_F(MapSheetTest, ReplyValuesCannotAddKeysToTheLog) {
    storeUser("42");
    server().script(airQualityPath, {.body = airQuality("2", "1&user_id=99#x")});
    server().script(weatherPath, {.body = weather("290")});
    showRendered(paris());
    ASSERT_EQ(logQueries().size(), 1u);
    const std::string q = logQueries()[0];
    // The characters &, = and # are percent-encoded. Sent raw, & would begin a second user_id and
    // # would cut off the rest of the query.
    EXPECT_NE(q.find("txt_co=1%26user_id%3D99%23x&"), std::string::npos) << q;
    EXPECT_TRUE(q.ends_with("&user_id=42")) << q;
    EXPECT_TRUE(shows("1&user_id=99#x")); // shown as received
}

TEST_F(MapSheetTest, LogRepliesAreDecodedAndDropped) {
    struct Case {
        support::Reply reply;
        std::size_t failureLines;
    };
    const Case cases[] = {
        {{.body = R"([{"id":"1","message":"ok"}])"}, 0},
        {{.body = "Internal error", .contentType = "text/plain"}, 1},
        {{.dropConnection = true}, 0}, // no reply data: silent
    };
    server().script(airQualityPath, {.body = airQuality("2")});
    std::size_t temp = 280;
    for (const Case& c : cases) {
        server().script(logPath, c.reply);
        // Every temperature used here differs from the start value 22, so each round reaches the
        // log.
        server().script(weatherPath, {.body = weather(std::to_string(temp++))});
        showRendered(paris());
        // The last case expects no line although the one before printed one, so this relies on
        // each showing starting with an empty console.
        auto failures = lines("Failed to decode data: ");
        EXPECT_EQ(failures.size(), c.failureLines) << c.reply.body;
    }
}

} // namespace
} // namespace nimbora::testing
