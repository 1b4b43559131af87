#pragma once

#include "location/LocationManagerFunz.hpp"
#include "service/Models.hpp"
#include "ui/View.hpp"
#include "ui/State.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The dashboard's last card: temperature, wind, UV, pollen and humidity for the device's position,
// from "weatherapi.php" at every position its provider publishes.
struct MainWeatherView {
    static std::shared_ptr<LocationManagerFunz> makeLocationManager();

    ui::StateObject<LocationManagerFunz> locationManager{makeLocationManager};
    ui::State<std::string> txt_temp{"22"}; // kelvin
    ui::State<std::string> txt_humid{"0"};
    ui::State<std::string> txt_wind{"0"};
    ui::State<std::string> txt_uv{"Normal"};
    ui::State<std::string> txt_pollen{"Low"};
    ui::State<std::string> searchlog{"0"};
    ui::State<std::string> searchlat{"0"};

    ui::Node body() const;

    void startLocationUpdates() const;
    void onLocationChange(const std::optional<geo::Location>& location) const;
    // Sends the weather request; `completion` runs on the main thread once a reply decodes.
    static void fetchWeatherData(const std::string& lon, const std::string& lat,
                                 std::function<void(std::vector<WeatherData>)> completion);
    // The first record's five texts; an empty list changes nothing.
    void applyWeather(const std::vector<WeatherData>& list) const;
};

} // namespace nimbora
