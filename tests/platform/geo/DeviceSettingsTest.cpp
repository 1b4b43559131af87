/*
 * Checks that a simulated device takes its position and its authorization answer from two
 * environment variables. Each test sets the variables, resets the device so that they take effect,
 * and then watches a location manager through a delegate that records what it is told. Callbacks
 * arrive through the main loop, so a test must run that loop before it looks at the records. The
 * position variable may also name a file of positions to replay.
 */
#include "MainLoop.hpp"
#include "geo/LocationManager.hpp"
#include "geo/SimulatedDevice.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

using geo::AuthorizationStatus;

// Records statuses and positions in order of arrival, so tests can compare whole sequences and
// notice an extra or repeated callback. Errors are ignored.
struct Collector : geo::LocationManagerDelegate {
    void didChangeAuthorization(geo::LocationManager&, AuthorizationStatus s) override {
        statuses.push_back(s);
    }
    void didUpdateLocations(geo::LocationManager&, const std::vector<geo::Location>& l) override {
        for (const auto& location : l)
            positions.push_back(location.coordinate());
    }
    void didFailWithError(geo::LocationManager&, const geo::Error&) override {}

    std::vector<AuthorizationStatus> statuses;
    std::vector<geo::Coordinate> positions;
};

class DeviceSettingsTest : public ::testing::Test {
protected:
    // The test's own thread acts as the main thread, so draining the loop here runs the callbacks
    // posted to it.
    void SetUp() override { runloop::main().bindToCurrentThread(); }
    void TearDown() override {
        ::unsetenv("NIMBORA_DEVICE_LOCATION");
        ::unsetenv("NIMBORA_DEVICE_LOCATION_AUTH");
        // The reset follows the removal of both variables, so the next test doesn't start from
        // this one's settings; draining then clears callbacks still queued.
        geo::device::resetForTests();
        drainMain();
    }
    static void configure(const char* location, const char* auth) {
        ::setenv("NIMBORA_DEVICE_LOCATION", location, 1);
        ::setenv("NIMBORA_DEVICE_LOCATION_AUTH", auth, 1);
        // The variables must be in place before the reset, and work left from the earlier state is
        // run off before the test goes on.
        geo::device::resetForTests();
        drainMain();
    }
};

TEST_F(DeviceSettingsTest, TheEnvironmentSetsPositionAndAnswer) {
    struct Case {
        const char* location;
        const char* auth;
        std::optional<geo::Coordinate> position;
        AuthorizationStatus status;
    };
    // The two settings are judged apart: "north,west" gives no position, yet "allow" still
    // authorizes. Spaces around the numbers are accepted, while a latitude of 91 or a lone number
    // is not.
    const Case cases[] = {
        {"51.5,-0.12", "allow", geo::Coordinate{51.5, -0.12}, AuthorizationStatus::authorizedWhenInUse},
        {" -1.2833 , 36.8167 ", "deny", geo::Coordinate{-1.2833, 36.8167}, AuthorizationStatus::denied},
        {"91,0", "maybe", std::nullopt, AuthorizationStatus::notDetermined}, // out of range, unknown answer
        {"51.5", "", std::nullopt, AuthorizationStatus::notDetermined},
        {"north,west", "allow", std::nullopt, AuthorizationStatus::authorizedWhenInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " / " + c.auth);
        configure(c.location, c.auth);
        const auto current = geo::device::currentLocation();
        // Comparing presence first makes it valid to dereference the expected position below.
        ASSERT_EQ(current.has_value(), c.position.has_value());
        if (current) {
            EXPECT_EQ(current->coordinate(), *c.position);
        }
        geo::LocationManager manager;
        EXPECT_EQ(manager.authorizationStatus(), c.status);
    }
}

TEST_F(DeviceSettingsTest, AnAllowedDeviceReportsItsPositionWithoutAPrompt) {
    configure("48.8566,2.3522", "allow");
    int prompts = 0;
    geo::device::setPromptPresenter([&](geo::device::PromptAnswer) { ++prompts; });
    geo::LocationManager manager;
    Collector collector;
    // The delegate is set before the requests, so it sees everything they cause.
    manager.setDelegate(&collector);
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    drainMain();
    EXPECT_EQ(prompts, 0);
    // Exactly one status is expected, although the manager was both given a delegate and asked for
    // authorization.
    EXPECT_EQ(collector.statuses, std::vector{AuthorizationStatus::authorizedWhenInUse});
    EXPECT_EQ(collector.positions, (std::vector<geo::Coordinate>{{48.8566, 2.3522}}));
}

TEST_F(DeviceSettingsTest, AFileOfPositionsIsReplayedInOrder) {
    // The process id keeps test runs that share the temporary directory from using the same file.
    const auto file =
        std::filesystem::temp_directory_path() / ("geo-route-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // device reads it. Of its six lines only three are positions; the comment, the blank line and
    // the plain words are skipped.
    std::ofstream(file) << "# a short walk\n51.5,-0.12\n\nnot a position\n51.51,-0.13\n51.52,-0.14\n";
    configure(file.c_str(), "allow");
    // The first position is current at once, before any manager starts updates.
    EXPECT_EQ(geo::device::currentLocation()->coordinate(), (geo::Coordinate{51.5, -0.12}));

    geo::LocationManager manager;
    Collector collector;
    manager.setDelegate(&collector);
    manager.startUpdatingLocation();
    // The replay posts each later position from its own thread; wait for them as they come.
    ASSERT_TRUE(runMainUntil([&] { return collector.positions.size() == 3; }));
    EXPECT_EQ(collector.positions,
              (std::vector<geo::Coordinate>{{51.5, -0.12}, {51.51, -0.13}, {51.52, -0.14}}));
    std::filesystem::remove(file);
}

} // namespace
