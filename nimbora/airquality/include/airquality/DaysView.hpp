#pragma once

#include "airquality/AQIResponse.hpp"
#include "location/LocationManagerFunHD.hpp"
#include "service/RequestForm.hpp"
#include "ui/View.hpp"
#include "ui/State.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The seven-day history strip: one cell per weekday with the first index the history service
// reported for it. It owns a provider of its own and asks the service anew at every position.
struct AQIView {
    static std::shared_ptr<LocationManagerFunHD> makeLocationManagerFunHD();

    ui::StateObject<LocationManagerFunHD> locationManager{makeLocationManagerFunHD};
    ui::State<std::string> searchlat{"0"};
    ui::State<std::string> searchlog{"0"};
    ui::State<std::vector<DayAQI>> aqiData{};

    ui::Node body() const;

    void startLocationUpdates() const;
    void onLocationChange(const std::optional<geo::Location>& location) const;
    // The readings of the seven days up to now at the given coordinate texts (historyURL); the
    // address holds the history key, so it is never printed.
    void fetchAQIData(const std::string& lat, const std::string& lon) const;
    // Decodes and groups a reply's body; undecodable bodies print "Error decoding JSON: " and the
    // error, and a reply without a body gives nothing.
    static std::optional<std::vector<DayAQI>> handleAQIResponse(const ReplyOutcome& outcome);
    // Whether `day` is today's weekday text in the device's locale and time zone.
    static bool isToday(const std::string& day);
};

// The wrapper the header card puts at its foot; `val_aqi` is kept but never read.
struct DaysView {
    explicit DaysView(std::string value) : val_aqi(std::move(value)) {}

    ui::State<std::string> val_aqi;

    ui::Node body() const { return ui::view<AQIView>(); }
};

} // namespace nimbora
