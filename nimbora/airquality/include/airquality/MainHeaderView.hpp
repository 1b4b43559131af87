#pragma once

#include "airquality/Gauges.hpp"
#include "location/LocationManagerFunHD.hpp"
#include "service/Models.hpp"
#include "ui/View.hpp"
#include "ui/State.hpp"
#include "ui/Style.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The dashboard's first card: town and date, the category label, the AQI gauge, the eight
// pollutant gauges and the seven-day history. Every position of its provider asks
// "airquality.php" for the readings there; the first record of each decoded reply is shown.
struct MainHeaderView {
    ui::StateObject<LocationManagerFunHD> locationManager{[] { return std::make_shared<LocationManagerFunHD>(); }};
    ui::State<std::string> searchlat{"0"};
    ui::State<std::string> searchlog{"0"};
    ui::State<std::string> txt_aqi{"0"}; // the category, replaced at once by its display number
    ui::State<std::string> txt_co{"0"};
    ui::State<std::string> txt_no{"0"};
    ui::State<std::string> txt_no2{"0"};
    ui::State<std::string> txt_o3{"0"};
    ui::State<std::string> txt_so2{"0"};
    ui::State<std::string> txt_pm25{"0"};
    ui::State<std::string> txt_pm10{"0"};
    ui::State<std::string> txt_nh3{"0"};
    ui::State<std::string> txt_status{"AQI Status"};
    ui::State<std::string> aqiValue{"0"};
    ui::State<std::string> towndate{"Location"};
    ui::State<ui::Color> statusColor{ui::Color::white()};

    ui::Node body() const;

    void startLocationUpdates() const;
    void onLocationChange(const std::optional<geo::Location>& location) const;
    // Sends the readings request; `completion` runs on the main thread once a reply decodes.
    static void fetchAirQualityData(const std::string& lon, const std::string& lat,
                                    std::function<void(std::vector<AirQualityData>)> completion);
    // The first record's texts, then the label, its colour and the display number of a known
    // category; an unknown category keeps the label and shows the service's text.
    void applyAirQuality(const std::vector<AirQualityData>& list) const;

    ui::Node aqiGauge() const;
    ui::Node pollutantGauges() const;
    static ui::Node gaugeCell(const std::string& label, const ui::Node& content);
    ui::Node coGauge() const;
    ui::Node noGauge() const;
    ui::Node no2Gauge() const;
    ui::Node o3Gauge() const;
    ui::Node so2Gauge() const;
    ui::Node pm25Gauge() const;
    ui::Node pm10Gauge() const;
    ui::Node nh3Gauge() const;

private:
    ui::Node pollutantGauge(Gauge gauge, const std::string& label, const ui::State<std::string>& value) const;
};

} // namespace nimbora
