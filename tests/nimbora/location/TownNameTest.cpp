/*
 * Checks the town name a provider derives from positions, and the look-ups of the geocoder itself.
 * Delivered positions go through reverse geocoding, which answers later, so those tests wait with
 * drainUntil() for a visible result. Other tests call reverseGeocodingFinished() directly and can
 * check townName at once, without draining.
 */
#include "ProviderTestSupport.hpp"

#include "geo/Geocoder.hpp"
#include "location/LocationManagerFunHD.hpp"

#include <gmock/gmock.h>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TownNameTest : public testing::ProviderTest {
protected:
    // Nothing here starts updates: the tests rely on an authorised provider receiving positions
    // without further help.
    std::shared_ptr<LocationManagerFunHD> makeAuthorised() {
        geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
        auto provider = std::make_shared<LocationManagerFunHD>();
        drain();
        return provider;
    }

    // Only the locality is set; std::nullopt stands for a place that has no town.
    static geo::Placemark placemark(std::optional<std::string> locality) {
        geo::Placemark p;
        p.locality = std::move(locality);
        return p;
    }
};

TEST_F(TownNameTest, APositionNearATownNamesIt) {
    auto provider = makeAuthorised();
    geo::device::deliver({geo::Location{51.5072, -0.1276}});
    drainUntil([&] { return provider->townName->has_value(); });
    EXPECT_EQ(provider->townName.get(), "London");
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(TownNameTest, AGeocodingErrorIsPrintedInFullAndKeepsTheTown) {
    auto provider = makeAuthorised();
    // Seeds a town through the completion, so there is a value for the later error to keep.
    provider->reverseGeocodingFinished(std::vector{placemark("Nairobi")}, std::nullopt);
    // Open sea: the gazetteer finds nothing there.
    geo::device::deliver({geo::Location{-40, -120}});
    // Waits for the printed line, because on an error townName does not change and gives nothing
    // to wait for.
    drainUntil([&] { return !lines().empty(); });
    EXPECT_THAT(lines(), ElementsAre("Error during reverse geocoding: " +
                                     geo::Error(geo::ErrorCode::geocodeFoundNoResult).description()));
    EXPECT_EQ(provider->townName.get(), "Nairobi");
}

TEST_F(TownNameTest, CompletionsChangeOrKeepTheTown) {
    auto provider = makeAuthorised();
    provider->reverseGeocodingFinished(std::vector{placemark("Paris"), placemark("Lyon")}, std::nullopt);
    EXPECT_EQ(provider->townName.get(), "Paris");

    // Neither an empty list nor an absent one has a first placemark, so Paris stays in both cases.
    provider->reverseGeocodingFinished(std::vector<geo::Placemark>{}, std::nullopt);
    EXPECT_EQ(provider->townName.get(), "Paris");
    provider->reverseGeocodingFinished(std::nullopt, std::nullopt);
    EXPECT_EQ(provider->townName.get(), "Paris");

    // A first placemark without a town makes the town absent again.
    provider->reverseGeocodingFinished(std::vector{placemark(std::nullopt), placemark("Lyon")}, std::nullopt);
    // The first placemark alone decides: Lyon in second place does not stand in for its missing
    // town.
    EXPECT_FALSE(provider->townName->has_value());
    EXPECT_THAT(lines(), IsEmpty());
}

// The offline gazetteer behind the providers' geocoder.
TEST_F(TownNameTest, ForwardLookUpsFindTheCapitalsFirst) {
    struct Case {
        const char* text;
        const char* country;
    };
    for (Case c : {Case{"Nairobi", "KE"}, Case{"London", "GB"}}) {
        SCOPED_TRACE(c.text);
        geo::Geocoder geocoder;
        std::optional<std::vector<geo::Placemark>> found;
        bool done = false;
        // The callback writes to this iteration's locals by reference, so the wait below must see
        // it finish before they go out of scope.
        geocoder.geocodeAddressString(c.text, [&](auto placemarks, auto) {
            found = std::move(placemarks);
            done = true;
        });
        drainUntil([&] { return done; });
        // Leaves the test here when there is no result, because front() on an empty vector is
        // undefined.
        ASSERT_TRUE(found && !found->empty());
        EXPECT_EQ(found->front().locality, c.text);
        EXPECT_EQ(found->front().isoCountryCode, c.country);
    }
}

} // namespace
} // namespace nimbora
