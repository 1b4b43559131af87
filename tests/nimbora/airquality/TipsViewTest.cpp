/*
 * Checks how the tips screen turns positions into air-quality requests and replies into card texts
 * and marker places. A test shows the view, moves the simulated device, then reads three traces:
 * the requests that reached the fixture server, the console lines and the laid-out cards. The
 * marker rule is tested both as a plain function and through the drawn screen, where the marker
 * helper measures it. Tests that read frames use showRendered.
 */
#include "airquality/TipsView.hpp"

#include "PlacesTestSupport.hpp"
#include "airquality/PollutantCard.hpp"
#include "geo/SimulatedDevice.hpp"

#include <cmath>

namespace nimbora::testing {
namespace {

// The tips screen with a way to take it off the screen again.
struct TipsHolder {
    ui::State<bool> shown{true};
    ui::Node body() const {
        // The button writes through its own copy of the State, so hiding the view relies on copies
        // sharing one value. Once shown is false, the tips view is no longer part of the body.
        return ui::VStack(
            {ui::Button("Hide", [s = shown] { s = false; }), ui::when(*shown, ui::view<TipsView>())});
    }
};

class TipsViewTest : public PlacesTest {
protected:
    // Where the marker's centre stands on the named card's scale, in points from its leading edge.
    double marker(const std::string& title) const {
        // The identifier is built from the card's title, so the title must match exactly,
        // including the formula in brackets.
        ui::Found scale = host->find({.identifier = "scale:" + title});
        auto shapes = host->findAll(scale, {.role = ui::Role::shape});
        // The last shape is read as the marker, so a third shape on the scale would make this
        // measure the wrong thing.
        EXPECT_EQ(shapes.size(), 2u);
        // The offset moves the drawn marker, not its laid-out frame.
        const auto* offset = shapes.back().element().modifier<ui::mod::Offset>();
        double dx = offset ? offset->x : 0;
        // The scale's own left edge is subtracted, so the result does not depend on where the card
        // lies. A marker centred at 170 with no offset, on a scale starting at 20, gives 150.
        return shapes.back().frame().midX() + dx - scale.frame().minX();
    }
    std::vector<std::string> urlLines() const {
        std::vector<std::string> out;
        for (const auto& l : console())
            if (l.starts_with("URL PRINT  "))
                out.push_back(l);
        return out;
    }
};

TEST(PollutantCardMarker, ScalesSixHundredToThreeHundredPoints) {
    // The position is half the value, held between 0 and 300: 12.5 gives 6.25, while 900 would
    // give 450 and stops at 300. NaN has no place on the scale and goes to 0; infinity goes to the
    // far end.
    const std::pair<double, double> cases[] = {{600, 300}, {900, 300},   {300, 150},
                                               {1, 0.5},   {12.5, 6.25}, {0, 0},
                                               {-5, 0},    {NAN, 0},     {INFINITY, 300}};
    for (auto [value, x] : cases)
        EXPECT_EQ(PollutantCard::markerPosition(value), x) << value;
}

TEST_F(TipsViewTest, EveryPositionPrintsItsURLAndFetches) {
    showRendered(ui::view<TipsView>());
    moveTo(51.5, -0.12);
    // Picked for its number format: a whole number keeps one decimal, 37.0, and a very small one
    // takes an exponent, 1e-05. The query and the printed URL must agree on both.
    moveTo(37, 1e-05);
    auto requests = requestsTo(airQualityPath);
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query, "lat=51.5&lon=-0.12");
    EXPECT_EQ(requests[1].query, "lat=37.0&lon=1e-05");
    EXPECT_EQ(urlLines(),
              (std::vector<std::string>{
                  "URL PRINT  " + server().url("/nimbora/v1/airquality.php?lat=51.5&lon=-0.12"),
                  "URL PRINT  " + server().url("/nimbora/v1/airquality.php?lat=37.0&lon=1e-05")}));
}

TEST_F(TipsViewTest, ReplyValuesAreShownRawAndPlaceTheMarkers) {
    // The odd values show that the text is passed on as received while the marker needs a number.
    // "abc" and "-5" both end at 0. "1,200" must reach 300, so the comma may not cut it short:
    // reading just the 1 would put the marker at 0.5.
    server().script(airQualityPath,
                     {.body =
                          R"([{"id":"1","aqi":"2","co":"12.5","no":"600","no2":"300","o3":"-5","so2":"abc",)"
                          R"("pm25":"1","pm10":"1,200","nh3":"0.5"}])"});
    showRendered(ui::view<TipsView>());
    moveTo(51.5, -0.12);
    const std::tuple<const char*, const char*, double> cards[] = {
        {"Carbon Monoxide (CO)", "12.5 mg/m3", 6.25},      {"Nitric Oxide (NO)", "600 mg/m3", 300},
        {"Nitrogen Dioxide (NO2)", "300 mg/m3", 150},      {"Ozone Gas (O3)", "-5 mg/m3", 0},
        {"Sulfur Dioxide (SO2)", "abc mg/m3", 0},          {"Particulate Matter (PM2.5)", "1 mg/m3", 0.5},
        {"Particulate Matter (PM10)", "1,200 mg/m3", 300}, {"Ammonia (NH3)", "0.5 mg/m3", 0.25},
    };
    for (auto [title, value, x] : cards) {
        EXPECT_TRUE(shows(value)) << title;
        // A tolerance is used because this position comes out of layout sums, unlike the direct
        // check of markerPosition.
        EXPECT_NEAR(marker(title), x, 1e-9) << title;
    }
    snapshot("tips");
}

TEST_F(TipsViewTest, WithoutAPositionNothingIsFetched) {
    // Set before the view appears, so the position delivered below must not lead to a request.
    geo::device::setAuthorization(geo::AuthorizationStatus::denied);
    showRendered(ui::view<TipsView>());
    moveTo(51.5, -0.12);
    EXPECT_TRUE(requestsTo(airQualityPath).empty());
    // One zero for each of the eight cards: the start values are still in place.
    EXPECT_EQ(host->findAll({.text = "0 mg/m3"}).size(), 8u);
    EXPECT_EQ(marker("Carbon Monoxide (CO)"), 0);
    EXPECT_TRUE(shows("Health Recommendations"));
    EXPECT_TRUE(shows("Monitor your Health"));
}

TEST_F(TipsViewTest, LeavingTheScreenStopsItsUpdates) {
    showRendered(ui::view<TipsHolder>());
    moveTo(51.5, -0.12);
    ASSERT_EQ(requestsTo(airQualityPath).size(), 1u);
    host->tap({.text = "Hide"});
    host->settle();
    // Drops what the first position printed, so the final check sees just what happens after
    // hiding.
    host->clearConsole();
    moveTo(48.85, 2.35);
    // A view still listening would have made this 2.
    EXPECT_EQ(requestsTo(airQualityPath).size(), 1u);
    EXPECT_TRUE(console().empty());
}

TEST_F(TipsViewTest, UndecodableAndEmptyRepliesChangeNothing) {
    struct Case {
        const char* body;
        std::size_t failureLines;
    };
    // An empty array decodes well and merely holds no record, so nothing is logged. An object in
    // place of the array cannot be decoded and logs one line. The cards keep their zeros either
    // way.
    for (const Case& c : {Case{"[]", 0}, Case{R"({"co":"3"})", 1}}) {
        geo::device::resetForTests(); // no position left from the case before
        geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
        server().script(airQualityPath, {.body = c.body});
        // A new view for each case, so the zeros are its own start values.
        showRendered(ui::view<TipsView>());
        moveTo(51.5, -0.12);
        EXPECT_EQ(host->findAll({.text = "0 mg/m3"}).size(), 8u) << c.body;
        std::size_t failures = 0;
        for (const auto& l : console())
            failures += l.starts_with("Failed to decode data: ");
        EXPECT_EQ(failures, c.failureLines) << c.body;
    }
}

} // namespace
} // namespace nimbora::testing
