/*
 * Tests the endpoints for current readings, the hourly history and the location log through the
 * service fixture. Current readings arrive as records whose numbers are texts, while the history
 * has its own object shape with real JSON numbers and its own error reply. The fixture's clock is
 * adjustable, so tests can move time within an hour or beyond it and compare replies. The history
 * is tied to the current reading by comparing its last entry with it.
 */
#include "ServiceFixture.hpp"

#include <cmath>
#include <limits>

namespace devservice::test {

namespace {

// This endpoint names fine dust pm25, whereas the history calls it pm2_5, so the two key sets
// cannot be shared.
const std::initializer_list<const char*> airKeys = {"id", "aqi", "co", "no", "no2", "o3", "so2", "pm25", "pm10", "nh3"};
const std::initializer_list<const char*> weatherKeys = {"id", "temp", "humid", "wind", "uv", "pollen"};

// The get call throws if the value is a JSON number instead of a string, so a change of type fails
// the test too.
double number(const nlohmann::json& text) { return std::stod(text.get<std::string>()); }

} // namespace

TEST_F(ServiceTest, ReadingsHaveTheRecordShapesWithPlausibleValues) {
    auto air = service("airquality.php", {{"lat", "51.5"}, {"lon", "-0.12"}});
    EXPECT_EQ(air.status, 200);
    expectRecords(air.body, airKeys);
    ASSERT_EQ(air.body.size(), 1u);
    // The category here runs from 1 to 6; the history's aqi is a different scale that ends at 5.
    int category = std::stoi(air.body[0]["aqi"].get<std::string>());
    EXPECT_GE(category, 1);
    EXPECT_LE(category, 6);
    for (const char* key : {"co", "no", "no2", "o3", "so2", "pm25", "pm10", "nh3"}) {
        EXPECT_GE(number(air.body[0][key]), 0) << key;
        EXPECT_LE(number(air.body[0][key]), 10000) << key;
    }

    auto weather = service("weatherapi.php", {{"lat", "51.5"}, {"lon", "-0.12"}});
    expectRecords(weather.body, weatherKeys);
    ASSERT_EQ(weather.body.size(), 1u);
    EXPECT_GT(number(weather.body[0]["temp"]), 220); // kelvin
    EXPECT_LT(number(weather.body[0]["temp"]), 330);
    EXPECT_GE(number(weather.body[0]["humid"]), 0);
    EXPECT_LE(number(weather.body[0]["humid"]), 100);
    EXPECT_GE(number(weather.body[0]["wind"]), 0);
    EXPECT_GE(number(weather.body[0]["uv"]), 0);
    EXPECT_TRUE(weather.body[0]["pollen"] == "Low" || weather.body[0]["pollen"] == "Moderate" ||
                weather.body[0]["pollen"] == "High");
}

TEST_F(ServiceTest, ReadingsAreTheSameForTheSamePlaceAndHour) {
    httplib::Params london{{"lat", "51.5"}, {"lon", "-0.12"}};
    auto first = service("airquality.php", london);
    auto firstWeather = service("weatherapi.php", london);
    now += 59; // same hour
    EXPECT_EQ(service("airquality.php", london).body, first.body);
    EXPECT_EQ(service("weatherapi.php", london).body, firstWeather.body);
    // The coordinate texts the app sends for whole and tiny numbers name the same places.
    EXPECT_EQ(service("airquality.php", {{"lat", "4e-05"}, {"lon", "37.0"}}).body,
              service("airquality.php", {{"lat", "0.00004"}, {"lon", "37"}}).body);
    // Together with the 59 seconds above, the clock is now 21659 seconds past its start, so the
    // reading belongs to a later hour and must differ.
    now += 6 * 3600;
    EXPECT_NE(service("airquality.php", london).body, first.body);
}

TEST_F(ServiceTest, HistoryListsEveryHourOfTheWindow) {
    std::int64_t end = fixedNow;
    // Seven days: 168 hours of 3600 seconds.
    std::int64_t start = end - 604800;
    auto history = get("/data/2.5/air_pollution/history", {{"lat", "51.5"},
                                                           {"lon", "-0.12"},
                                                           {"start", std::to_string(start)},
                                                           {"end", std::to_string(end)},
                                                           {"appid", "0123456789abcdef0123456789abcdef"}});
    ASSERT_EQ(history.status, 200);
    // Coordinates are compared as numbers here, not as texts like in the app's other replies.
    EXPECT_EQ(history.body["coord"]["lat"], 51.5);
    const auto& list = history.body["list"];
    // Both ends of the window count, so one starting exactly on the hour would hold 169 entries.
    // 168 is right because the fixture's time lies between two full hours.
    ASSERT_EQ(list.size(), 168u);
    // Zero marks that there is no earlier entry yet, so the spacing check starts with the second
    // one.
    std::int64_t previous = 0;
    for (const auto& entry : list) {
        std::int64_t dt = entry["dt"];
        EXPECT_EQ(dt % 3600, 0);
        EXPECT_GE(dt, start);
        EXPECT_LE(dt, end);
        if (previous) {
            EXPECT_EQ(dt - previous, 3600);
        }
        previous = dt;
        ASSERT_TRUE(entry["main"]["aqi"].is_number_integer());
        EXPECT_GE(entry["main"]["aqi"].get<int>(), 1);
        EXPECT_LE(entry["main"]["aqi"].get<int>(), 5);
        for (const char* key : {"co", "no", "no2", "o3", "so2", "pm2_5", "pm10", "nh3"})
            EXPECT_TRUE(entry["components"][key].is_number()) << key;
    }
    // The history of the current hour is the reading the service gives now.
    auto current = service("airquality.php", {{"lat", "51.5"}, {"lon", "-0.12"}});
    // Since the window ends now, its last entry is the current hour. One value comes as a number
    // and the other as text, so both are compared as doubles.
    EXPECT_DOUBLE_EQ(list.back()["components"]["pm2_5"].get<double>(), number(current.body[0]["pm25"]));
    // The key never reaches the log.
    for (const auto& line : logLines())
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
}

TEST_F(ServiceTest, HistoryRefusesBadWindowsInItsOwnErrorShape) {
    // The longest window is 31 days, 2678400 seconds. Counting both ends it yields 31 * 24 + 1 =
    // 745 entries; one hour more is refused.
    const std::string longest = std::to_string(31 * 24 * 3600);
    const std::string longer = std::to_string(31 * 24 * 3600 + 3600);
    const std::string int64Max = std::to_string(std::numeric_limits<std::int64_t>::max());
    struct Case {
        std::string lat, start, end;
        bool ok;
        std::size_t entries;
    };
    // A reversed window such as 7200 to 3600 is valid and gives an empty list, and equal ends on a
    // full hour give one entry. Times outside the supported range are refused even when reversed,
    // as with the largest 64-bit value as start and 0 as end. Those extreme values also catch
    // arithmetic that would overflow when computing the window's length.
    for (const auto& [lat, start, end, ok, entries] : {
             Case{"10", "7200", "3600", true, 0},
             Case{"10", "0", "0", true, 1},
             Case{"10", "0", longest, true, 31 * 24 + 1},
             Case{"10", "253402297200", "253402300799", true, 1}, // the last hour of the year 9999
             Case{"91", "0", "3600", false, 0},
             Case{"10", "x", "3600", false, 0},
             Case{"10", "-3600", "0", false, 0},
             Case{"10", "0", "100000000", false, 0},
             Case{"10", "0", longer, false, 0},
             Case{"10", "253402300800", "253402300800", false, 0},
             Case{"10", int64Max, int64Max, false, 0},
             Case{"10", int64Max, "0", false, 0},
             Case{"10", "0", int64Max, false, 0},
             Case{"\xff", "0", "0", false, 0},              // not UTF-8
             Case{std::string(5000, '1'), "0", "0", false, 0}, // overlong
         }) {
        auto reply = get("/data/2.5/air_pollution/history",
                         {{"lat", lat}, {"lon", "20"}, {"start", start}, {"end", end}, {"appid", ""}});
        // Only the first 20 characters of the latitude are printed, so the 5000-digit case does
        // not flood the output.
        EXPECT_EQ(reply.status, ok ? 200 : 400) << lat.substr(0, 20) << " " << start << " " << end;
        if (ok) {
            EXPECT_EQ(reply.body["list"].size(), entries) << start << " " << end;
        } else {
            // The app reads a reply without a list as a decoding failure and keeps what it shows.
            std::string shown = reply.text.substr(0, 200);
            // Asserted before the lookups by key, which throw on a JSON value such as an array or
            // a string.
            ASSERT_TRUE(reply.body.is_object()) << shown;
            // The code inside the body is a text, unlike the numeric HTTP status.
            EXPECT_EQ(reply.body["cod"], "400") << shown;
            EXPECT_TRUE(reply.body["message"].is_string()) << shown;
            EXPECT_FALSE(reply.body.contains("list")) << shown;
        }
    }
}

TEST_F(ServiceTest, LocationLogIsStoredWithAllItsValues) {
    // The complete set of nineteen fields. Here user_id holds "Low", which is no account id, and
    // the entry must be stored all the same, unlike feedback or medical details.
    httplib::Params entry{{"txt_aqi", "3"},        {"txt_co", "201.9"},   {"txt_no", "0"},       {"txt_no2", "3.1"},
                        {"txt_o3", "68"},        {"txt_so2", "1.2"},    {"txt_pm25", "5"},     {"txt_pm10", "7"},
                        {"txt_nh3", "0.5"},      {"roundedCelsius", "20.0"}, {"txt_humid", "40"}, {"txt_wind", "12"},
                        {"txt_uv", "High"},      {"txt_pollen", "Low"}, {"txt_lat", "51.5"},   {"txt_log", "-0.12"},
                        {"searchlat", "48.85"},  {"searchlog", "2.35"}, {"user_id", "Low"}};
    auto stored = service("locationlogs.php", entry);
    expectRecords(stored.body, {"id", "message"});
    EXPECT_EQ(stored.body[0]["id"], "1");
    // Values are kept as the text that was sent: "20.0" must not turn into "20".
    EXPECT_EQ(column("locationlogs", "roundedCelsius"), std::vector<std::string>{"20.0"});
    EXPECT_EQ(column("locationlogs", "searchlog"), std::vector<std::string>{"2.35"});

    // Leaving out a single field must refuse the whole entry with status 400, and the row count
    // below confirms that no partial row was written.
    entry.erase("txt_so2");
    EXPECT_EQ(service("locationlogs.php", entry).status, 400);
    EXPECT_EQ(column("locationlogs", "id").size(), 1u);
}

} // namespace devservice::test
