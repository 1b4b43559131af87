/*
 * Feeds simulated device events to a location provider and checks what it publishes as region and
 * userLocation, and whether it keeps updating. A test injects events through geo::device and calls
 * drain() before checking, so that queued work has run by then. Updates have to be started by
 * hand, since a provider does not start them itself.
 */
#include "ProviderTestSupport.hpp"

#include "location/LocationManager.hpp"

#include <gmock/gmock.h>

namespace nimbora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SearchProviderTest : public testing::ProviderTest {
protected:
    // Authorises first and then starts updates on the provider's own location manager. The drain()
    // lets work queued by the start run before a test delivers anything.
    std::shared_ptr<LocationManager> makeUpdating() {
        geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
        auto provider = std::make_shared<LocationManager>();
        provider->locationManager.startUpdatingLocation(); // the search screen's part
        drain();
        return provider;
    }
};

// Centre and span a provider holds before any position arrives. A position replaces the centre,
// while the span of 0.05 by 0.05 stays the same.
const ui::MapRegion startRegion{{37.7749, -122.4194}, {0.05, 0.05}};

TEST_F(SearchProviderTest, DoesNotStartOnItsOwnEvenWhenAuthorised) {
    geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
    auto provider = std::make_shared<LocationManager>();
    drain();
    EXPECT_FALSE(provider->locationManager.isUpdatingLocation());
    EXPECT_EQ(provider->region.get(), startRegion);
    EXPECT_FALSE(provider->userLocation->has_value());
}

TEST_F(SearchProviderTest, TakesTheFirstOfSeveralPositionsAndStops) {
    auto provider = makeUpdating();
    // Three positions arrive in one report, so the check tells the first from the last: 4, 5 must
    // not win.
    geo::device::deliver({geo::Location{-1.2864, 36.8172}, geo::Location{2, 3}, geo::Location{4, 5}});
    drain();
    ASSERT_TRUE(provider->userLocation->has_value());
    EXPECT_EQ(*provider->userLocation.get(), (ui::MapCoordinate{-1.2864, 36.8172}));
    EXPECT_EQ(provider->region.get(), (ui::MapRegion{{-1.2864, 36.8172}, {0.05, 0.05}}));
    EXPECT_FALSE(provider->locationManager.isUpdatingLocation());

    // Stopped: later positions pass it by.
    geo::device::deliver({geo::Location{10, 10}});
    drain();
    EXPECT_EQ(*provider->userLocation.get(), (ui::MapCoordinate{-1.2864, 36.8172}));

    // A new provider starts from the default region, whatever an earlier one found.
    auto next = std::make_shared<LocationManager>();
    EXPECT_EQ(next->region.get(), startRegion);
}

TEST_F(SearchProviderTest, AnEmptyReportChangesNothingAndKeepsUpdating) {
    auto provider = makeUpdating();
    geo::device::deliver({});
    drain();
    // Generation 0 checks that the region was not written, not merely that its value looks the
    // same.
    EXPECT_EQ(provider->region.generation(), 0u);
    EXPECT_TRUE(provider->locationManager.isUpdatingLocation());
}

TEST_F(SearchProviderTest, AFailureIsLoggedAndKeepsUpdating) {
    auto provider = makeUpdating();
    // Drops anything printed during set-up, so the exact match below sees only the line for the
    // failure.
    console->clear();
    geo::Error error(geo::ErrorCode::locationUnknown);
    geo::device::fail(error);
    drain();
    EXPECT_THAT(lines(), ElementsAre("Failed to find user's location: " + error.localizedDescription()));
    EXPECT_TRUE(provider->locationManager.isUpdatingLocation());
    EXPECT_EQ(provider->region.get(), startRegion);
}

TEST_F(SearchProviderTest, AuthorisationChangesArePrintedNowhere) {
    auto provider = std::make_shared<LocationManager>();
    geo::device::setAuthorization(geo::AuthorizationStatus::denied);
    drain();
    EXPECT_THAT(lines(), IsEmpty());
}

} // namespace
} // namespace nimbora
