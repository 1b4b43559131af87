#pragma once

#include "geo/SimulatedDevice.hpp"
#include "support/ScreenTest.hpp"

namespace nimbora::testing {

inline constexpr const char* airQualityPath = "/nimbora/v1/airquality.php";
inline constexpr const char* weatherPath = "/nimbora/v1/weatherapi.php";
inline constexpr const char* historyPath = "/data/2.5/air_pollution/history";

// An air-quality screen on an authorised simulated device, with empty replies scripted for the
// three dashboard requests.
class AirQualityTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        server().script(airQualityPath, {.body = "[]"});
        server().script(weatherPath, {.body = "[]"});
        server().script(historyPath, {.body = R"({"list":[]})"});
        geo::device::resetForTests();
        geo::device::setAuthorization(geo::AuthorizationStatus::authorizedWhenInUse);
    }
};

} // namespace nimbora::testing
