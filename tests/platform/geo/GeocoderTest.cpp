/*
 * Checks forward and reverse geocoding through their asynchronous completions. The test thread is
 * bound as the main thread, and a request's completion runs only when the test pumps the main
 * queue. Most requests go through a helper that starts one, pumps until it has answered and hands
 * back what arrived; the overlapping requests pump the queue themselves. The expected names and
 * codes come from the gazetteer and the phone's error texts.
 */
#include "geo/Geocoder.hpp"

#include "MainLoop.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct Outcome {
    std::optional<std::vector<geo::Placemark>> placemarks;
    std::optional<geo::Error> error;
    bool onMainThread = false;
};

// Starts a request and runs the main queue until its completion has run, once.
template <typename Start> Outcome complete(Start start) {
    // Empty until the completion runs, which tells "not called yet" from an outcome whose members
    // are both empty.
    auto outcome = std::make_shared<std::optional<Outcome>>();
    int calls = 0;
    start([outcome, &calls](auto placemarks, auto error) {
        ++calls;
        *outcome = Outcome{std::move(placemarks), std::move(error), runloop::isMainThread()};
    });
    EXPECT_FALSE(outcome->has_value()) << "completions never run inside the request";
    EXPECT_TRUE(runMainUntil([&] { return outcome->has_value(); }));
    // A second call would be queued behind the first, so the queue is emptied before counting.
    drainMain();
    EXPECT_EQ(calls, 1);
    return outcome->value_or(Outcome{});
}

class GeocoderTest : public ::testing::Test {
protected:
    void SetUp() override { runloop::main().bindToCurrentThread(); }
};

TEST_F(GeocoderTest, ForwardCompletesOnTheMainThreadWithLocatedPlacemarks) {
    const auto result = complete([](auto done) { geo::Geocoder().geocodeAddressString("London", done); });
    EXPECT_TRUE(result.onMainThread);
    EXPECT_FALSE(result.error);
    ASSERT_TRUE(result.placemarks);
    ASSERT_GE(result.placemarks->size(), 2u);
    const auto& london = result.placemarks->front();
    EXPECT_EQ(london.name, "London");
    EXPECT_EQ(london.isoCountryCode, "GB");
    ASSERT_TRUE(london.location);
    EXPECT_NEAR(london.location->coordinate().longitude, -0.1257, 1e-3);
    // An ambiguous name gives several placemarks, best match first: the British city leads and the
    // one in Ontario follows.
    EXPECT_EQ((*result.placemarks)[1].administrativeArea, "Ontario");
}

// The locale changes only names that have a translation here: with "fr_FR" the country reads
// "Royaume-Uni" while the locality stays "London".
TEST_F(GeocoderTest, ReverseGivesTheLocalityInTheRequestedLocale) {
    const geo::Location here{51.5, -0.12};
    const auto result =
        complete([&](auto done) { geo::Geocoder().reverseGeocodeLocation(here, "fr_FR", done); });
    EXPECT_TRUE(result.onMainThread);
    ASSERT_TRUE(result.placemarks);
    ASSERT_EQ(result.placemarks->size(), 1u);
    EXPECT_EQ(result.placemarks->front().locality, "London");
    EXPECT_EQ(result.placemarks->front().country, "Royaume-Uni");
}

// An empty result arrives as code 8 with no placemarks, not as an empty list, for a point in
// mid-ocean and for a meaningless text alike.
TEST_F(GeocoderTest, NothingFoundIsAnErrorWithoutPlacemarks) {
    geo::Geocoder geocoder;
    const auto ocean = complete([&](auto done) {
        geocoder.reverseGeocodeLocation(geo::Location{0, -30}, done);
    });
    const auto nonsense = complete([&](auto done) { geocoder.geocodeAddressString("Qqxzvw Yyzzq", done); });
    for (const auto& result : {ocean, nonsense}) {
        EXPECT_TRUE(result.onMainThread);
        EXPECT_FALSE(result.placemarks);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->description(), "Error Domain=kCLErrorDomain Code=8 \"(null)\"");
        EXPECT_EQ(result.error->localizedDescription(),
                  "The operation couldn\u2019t be completed. (kCLErrorDomain error 8.)");
    }
}

// Each temporary Geocoder is gone before its completion runs, so a request must not depend on the
// object that started it. The completions share one vector without a lock because they run on this
// thread.
TEST_F(GeocoderTest, OverlappingRequestsEachCompleteOnce) {
    const char* texts[] = {"Nairobi", "Zurich", "Lima", "Oslo", "Perth", "Quito"};
    std::vector<std::string> names;
    for (const char* text : texts)
        geo::Geocoder().geocodeAddressString(text, [&names](auto placemarks, auto) {
            names.push_back(placemarks ? *placemarks->front().name : "none");
        });
    ASSERT_TRUE(runMainUntil([&] { return names.size() == std::size(texts); }));
    // Completions may come in any order, so the names are sorted first. "Zurich" is found without
    // its accent and comes back as "Zürich".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Lima", "Nairobi", "Oslo", "Perth", "Quito", "Zürich"}));
}

} // namespace
