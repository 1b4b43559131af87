#pragma once

#include "support/FixtureServer.hpp"
#include "ui/TestHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nimbora::testing {

inline constexpr const char* historyKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* airQualityPath = "/nimbora/v1/airquality.php";
inline constexpr const char* weatherPath = "/nimbora/v1/weatherapi.php";
inline constexpr const char* historyPath = "/data/2.5/air_pollution/history";

// The process's fixture server for the web service and the history service; the settings point
// at it before anything reads them.
support::FixtureServer& fixture();

// A screen in the test host on an authorised simulated device, with empty replies scripted for
// the three dashboard requests. settle() waits for every dashboard request in flight.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void show(ui::Node screen);
    // Moves the device and waits until the requests this causes are answered and applied.
    void moveTo(double latitude, double longitude);
    // Settles until `done` holds (for work no request counter sees, such as geocoding).
    void settleUntil(std::function<bool()> done);

    // Requests to `path` since the test began.
    std::vector<support::RecordedRequest> requestsTo(const std::string& path) const;
    std::vector<std::string> texts() const; // every text on screen, in tree order
    bool shows(const std::string& text) const { return host->exists({.text = text}); }
    std::vector<std::string> console() const { return host->console(); }

    std::unique_ptr<ui::TestHost> host;

private:
    std::size_t firstRequest = 0;
    std::function<bool()> waitingFor;
};

} // namespace nimbora::testing
