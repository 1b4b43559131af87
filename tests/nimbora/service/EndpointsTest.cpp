#include "service/Endpoints.hpp"

#include <string>

#include <gtest/gtest.h>

#include "settings/Settings.hpp"

namespace nimbora {
namespace {

// Runs before main, so before any address is built; the build's own host is never this one.
const bool hostOverridden = [] {
    settings::overrideForTests({.serviceHost = "endpoints.test:9443"});
    return true;
}();

TEST(EndpointsTest, EveryAddressIsTheBaseOfTheHostSettingPlusItsFileName) {
    ASSERT_TRUE(hostOverridden);
    const std::string base = "https://endpoints.test:9443/nimbora/v1/";
    EXPECT_EQ(baseURL(), base);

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
    };
    for (const auto& endpoint : endpoints) {
        SCOPED_TRACE(endpoint.fileName);
        EXPECT_EQ(endpoint.constant(), base + endpoint.fileName);
        EXPECT_EQ(endpoint.constant().find("//", std::string("https://").size()), std::string::npos);
        EXPECT_EQ(&endpoint.constant(), &endpoint.constant()) << "built once, then read as stored";
    }
}

} // namespace
} // namespace nimbora
