/*
 * Runs one set of tests over three location providers that behave alike except that one of them,
 * LocationManagerFunHD, writes nothing to the console. Each test builds a provider, changes the
 * simulated device and drains the main queue, because reports arrive there and are not seen
 * before. Results are read from the provider's published status and position, and from the console
 * lines. The logs flag picks the expected console output.
 */
#include "ProviderTestSupport.hpp"

#include "location/LocationManagerFunHD.hpp"
#include "location/LocationManagerFunz.hpp"

#include <gmock/gmock.h>

namespace nimbora {
namespace {

using geo::AuthorizationStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same line is expected for a denied, a restricted and a not yet answered request.
constexpr const char* refusedLine = "Location authorization denied or restricted.";

template <class Provider>
class ReadingsProviderTest : public testing::ProviderTest {
protected:
    // Whether the provider writes its refusals, positions and failures to the console.
    static constexpr bool logs = !std::is_same_v<Provider, LocationManagerFunHD>;

    // After this returns, the provider has handled its first status report, so a logging provider
    // may already have written a refusal.
    std::shared_ptr<Provider> make() {
        auto provider = std::make_shared<Provider>();
        drain(); // the first authorisation report
        return provider;
    }
    // The grant is set before the provider exists, so its first report already starts updates. The
    // console is then cleared, and tests see only what they cause themselves.
    std::shared_ptr<Provider> makeAuthorised() {
        geo::device::setAuthorization(AuthorizationStatus::authorizedWhenInUse);
        auto provider = make();
        console->clear();
        return provider;
    }
};

using Providers = ::testing::Types<LocationManagerFunHD, LocationManagerFunz, LocationManagerFun>;
// Each typed test below runs once per provider. The fixture is a template, so its members have to
// be reached through this->.
TYPED_TEST_SUITE(ReadingsProviderTest, Providers);

TYPED_TEST(ReadingsProviderTest, AsksForBestAccuracyAndTreatsAnUnansweredPromptAsARefusal) {
    // No status has been set, so the device still reports notDetermined.
    auto provider = this->make();
    EXPECT_EQ(provider->locationManager.desiredAccuracy(), geo::accuracyBest);
    EXPECT_EQ(provider->authorizationStatus.get(), AuthorizationStatus::notDetermined);
    EXPECT_FALSE(provider->locationManager.isUpdatingLocation());
    EXPECT_FALSE(provider->currentLocation->has_value());
    if (this->logs) {
        EXPECT_THAT(this->lines(), ElementsAre(refusedLine));
    } else {
        EXPECT_THAT(this->lines(), IsEmpty());
    }
}

TYPED_TEST(ReadingsProviderTest, EachStatusIsPublishedAndOnlyAGrantStartsUpdates) {
    struct Case {
        AuthorizationStatus status;
        bool starts;
    };
    for (Case c : {Case{AuthorizationStatus::restricted, false}, Case{AuthorizationStatus::denied, false},
                   Case{AuthorizationStatus::authorizedAlways, true},
                   Case{AuthorizationStatus::authorizedWhenInUse, true}}) {
        SCOPED_TRACE(int(c.status));
        // Resets the status left by the previous case, so each provider starts from notDetermined.
        geo::device::resetForTests();
        auto provider = this->make();
        // Drops the refusal already logged for notDetermined; otherwise a denied case would show
        // two lines instead of one.
        this->console->clear();
        geo::device::setAuthorization(c.status);
        this->drain();
        EXPECT_EQ(provider->authorizationStatus.get(), c.status);
        EXPECT_EQ(provider->locationManager.isUpdatingLocation(), c.starts);
        // A grant writes nothing, even for the logging providers, because no position has been
        // delivered.
        if (this->logs && !c.starts) {
            EXPECT_THAT(this->lines(), ElementsAre(refusedLine));
        } else {
            EXPECT_THAT(this->lines(), IsEmpty());
        }
    }
}

TYPED_TEST(ReadingsProviderTest, ALaterRefusalIsPublishedButDoesNotStopUpdates) {
    auto provider = this->makeAuthorised();
    geo::device::setAuthorization(AuthorizationStatus::denied);
    this->drain();
    EXPECT_EQ(provider->authorizationStatus.get(), AuthorizationStatus::denied);
    // Updates started by the earlier grant go on, so the published status and the updating state
    // can disagree.
    EXPECT_TRUE(provider->locationManager.isUpdatingLocation());
}

TYPED_TEST(ReadingsProviderTest, PublishesTheLastOfSeveralPositionsAndIgnoresAnEmptyReport) {
    auto provider = this->makeAuthorised();
    // One report with three positions: only the last is published, and a logging provider writes
    // one line, not three.
    geo::device::deliver({geo::Location{10, 20}, geo::Location{11, 21}, geo::Location{51.5, -0.12}});
    this->drain();
    ASSERT_TRUE(provider->currentLocation->has_value());
    EXPECT_EQ((*provider->currentLocation)->coordinate(), (geo::Coordinate{51.5, -0.12}));
    if (this->logs) {
        EXPECT_THAT(this->lines(), ElementsAre("Latitude: 51.5, Longitude: -0.12"));
    }

    this->console->clear();
    // The generation changes when the value is set, so comparing it would also catch the same
    // position being published again, which the coordinate alone cannot show.
    auto sets = provider->currentLocation.generation();
    // An empty report has no last position to take, so the provider must return early and keep the
    // old one.
    geo::device::deliver({});
    this->drain();
    EXPECT_EQ(provider->currentLocation.generation(), sets);
    EXPECT_EQ((*provider->currentLocation)->coordinate(), (geo::Coordinate{51.5, -0.12}));
    EXPECT_THAT(this->lines(), IsEmpty());
}

using LoggingProviderTest = ReadingsProviderTest<LocationManagerFunz>;

TEST_F(LoggingProviderTest, APositionIsLoggedInShortestDecimalText) {
    auto provider = makeAuthorised();
    // The whole number is written as 37.0 and 0.00001 as 1e-05, the shortest text for each.
    geo::device::deliver({geo::Location{37, 0.00001}});
    drain();
    EXPECT_THAT(lines(), ElementsAre("Latitude: 37.0, Longitude: 1e-05"));
}

TYPED_TEST(ReadingsProviderTest, AFailureChangesNothingAndIsLoggedByTheLoggingProvidersOnly) {
    auto provider = this->makeAuthorised();
    geo::device::deliver({geo::Location{1, 2}});
    this->drain();
    this->console->clear();
    auto sets = provider->currentLocation.generation();

    // Kept in a variable because its description is part of the expected line.
    geo::Error error(geo::ErrorCode::locationUnknown);
    geo::device::fail(error);
    this->drain();
    EXPECT_EQ(provider->currentLocation.generation(), sets);
    // A failure is not a stop: the provider goes on listening and keeps its last position.
    EXPECT_TRUE(provider->locationManager.isUpdatingLocation());
    if (this->logs) {
        EXPECT_THAT(this->lines(), ElementsAre("Location error: " + error.localizedDescription()));
    } else {
        EXPECT_THAT(this->lines(), IsEmpty());
    }
}

} // namespace
} // namespace nimbora
