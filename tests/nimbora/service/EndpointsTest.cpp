/*
 * Checks how service addresses are put together from the settings: fixed endpoints from host and
 * file name, readings and history addresses from coordinates and times as well. The settings are
 * overridden during static initialisation, because the base address keeps the host it was first
 * built with. The first test changes the host again at its end, and the second still expects the
 * original one.
 */
#include "service/Endpoints.hpp"

#include <string>

#include <gtest/gtest.h>

#include "settings/Settings.hpp"

namespace nimbora {
namespace {

// Runs before main, so before any address is built; the build's own host is never this one.
const bool hostOverridden = [] {
    settings::overrideForTests({.serviceHost = "endpoints.test:9443",
                                .historyBase = "https://history.test",
                                .historyAppId = "0123abcd"});
    return true;
}();

TEST(EndpointsTest, EveryAddressIsTheBaseOfTheHostSettingPlusItsFileName) {
    // Reading the flag here also confirms that the override ran before the test did.
    ASSERT_TRUE(hostOverridden);
    const std::string base = "https://endpoints.test:9443/nimbora/v1/";
    EXPECT_EQ(baseURL(), base);

    // The functions are stored, not their results, so each address is asked for again in both
    // loops below.
    const struct {
        const std::string& (*constant)();
        const char* fileName;
    } endpoints[] = {
        {registerURL, "register.php"},
        {loginURL, "login.php"},
        {resetPassURL, "resetpass.php"},
        {updateUserURL, "updateuser.php"},
        {saveMedicalURL, "savemedical.php"},
        {checkMedicalDetailsURL, "checkmedicaldetails.php"},
        {checkMedicalURL, "checkmedical.php"},
        {checkSubscriptionURL, "checksubscription.php"},
        {notificationURL, "notification.php"},
        {locationLogsURL, "locationlogs.php"},
        {feedbacksURL, "feedbacks.php"},
        {logoutURL, "logout.php"},
        {airQualityURL, "airquality.php"},
        {weatherURL, "weatherapi.php"},
    };
    for (const auto& endpoint : endpoints) {
        SCOPED_TRACE(endpoint.fileName);
        EXPECT_EQ(endpoint.constant(), base + endpoint.fileName);
        EXPECT_EQ(endpoint.constant().find("//", std::string("https://").size()), std::string::npos);
    }

    // Built once: a later change of the host setting leaves every address as it was first read.
    settings::overrideForTests({.serviceHost = "later.test"});
    EXPECT_EQ(baseURL(), base);
    for (const auto& endpoint : endpoints) {
        EXPECT_EQ(endpoint.constant(), base + endpoint.fileName) << "rebuilt after the setting changed";
    }
}

TEST(EndpointsTest, PositionAddressesCarryTheCoordinateTextsAsGiven) {
    EXPECT_EQ(readingsURL(airQualityURL(), "-1.29", "36.82"),
              "https://endpoints.test:9443/nimbora/v1/airquality.php?lat=-1.29&lon=36.82");
    // The texts go in without percent-encoding: the space and the ampersand come out exactly as
    // passed.
    EXPECT_EQ(readingsURL(weatherURL(), "1 2", "3&4"),
              "https://endpoints.test:9443/nimbora/v1/weatherapi.php?lat=1 2&lon=3&4");
    // The times appear as plain whole seconds. The two here are 604800 apart, which is seven days.
    EXPECT_EQ(historyURL("-1.29", "36.82", 1700000000, 1700604800),
              "https://history.test/data/2.5/air_pollution/history?lat=-1.29&lon=36.82"
              "&start=1700000000&end=1700604800&appid=0123abcd");
}

} // namespace
} // namespace nimbora
