#pragma once

#include "location/LocationManagerFunz.hpp"
#include "service/Models.hpp"
#include "ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The "Health Tips" screen: five fixed recommendations, then one card per pollutant with its
// concentration at the device's position, fetched again for every position the provider publishes.
struct TipsView {
    static std::shared_ptr<LocationManagerFun> makeLocationManager();

    ui::State<std::string> txt_co{"0"};
    ui::State<std::string> txt_no{"0"};
    ui::State<std::string> txt_no2{"0"};
    ui::State<std::string> txt_o3{"0"};
    ui::State<std::string> txt_so2{"0"};
    ui::State<std::string> txt_pm25{"0"};
    ui::State<std::string> txt_pm10{"0"};
    ui::State<std::string> txt_nh3{"0"};
    ui::State<std::string> txt_lat{"0"};
    ui::State<std::string> txt_log{"0"};
    ui::StateObject<LocationManagerFun> locationManager{makeLocationManager};

    ui::Node body() const;

    void startLocationUpdates() const;
    void onLocationChange(const std::optional<geo::Location>& location) const;
    // The air-quality request, announced on the console with its URL before it is sent.
    static void fetchAirQualityData(const std::string& lat, const std::string& lon,
                                    std::function<void(std::vector<AirQualityData>)> completion);
    void applyAirQuality(const std::vector<AirQualityData>& list) const;
    void stopLocationUpdates() const;
    // A row of two pollutant cards for the given titles and value texts.
    static ui::Node pollutantCardPair(const char* leftTitle, const std::string& leftValue,
                                      const char* rightTitle, const std::string& rightValue);
};

} // namespace nimbora
