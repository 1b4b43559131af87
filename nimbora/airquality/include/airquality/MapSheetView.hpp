#pragma once

#include "location/LocationManagerFunz.hpp"
#include "service/Models.hpp"
#include "store/SQliteLogin.hpp"
#include "ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbora {

// The readings sheet of a searched place. When shown it fetches the place's air quality; a new
// category fetches its weather; a new temperature uploads the location log, which also carries the
// device's own position and the logged-in user's id.
struct MapSheetView {
    using ProviderFactory = std::function<std::shared_ptr<LocationManagerFunz>()>;

    MapSheetView(std::string searchTown, std::string searchlog, std::string searchlat,
                 std::shared_ptr<SQliteLogin> loginProfileTable, const ProviderFactory& locationManager);

    std::string searchTown;
    std::string searchlog; // the place's longitude text
    std::string searchlat; // the place's latitude text
    ui::State<std::string> txt_aqi{"0"};
    ui::State<std::string> txt_co{"0"};
    ui::State<std::string> txt_no{"0"};
    ui::State<std::string> txt_no2{"0"};
    ui::State<std::string> txt_o3{"0"};
    ui::State<std::string> txt_so2{"0"};
    ui::State<std::string> txt_pm25{"0"};
    ui::State<std::string> txt_pm10{"0"};
    ui::State<std::string> txt_nh3{"0"};
    ui::State<std::string> txt_temp{"22"}; // kelvin
    ui::State<std::string> txt_humid{"0"};
    ui::State<std::string> txt_wind{"0"};
    ui::State<std::string> txt_uv{"Normal"};
    ui::State<std::string> txt_pollen{"Low"};
    ui::State<std::string> user_id{"Low"};
    ui::State<std::string> txt_lat{"0"}; // the device's position
    ui::State<std::string> txt_log{"0"};
    std::shared_ptr<SQliteLogin> loginProfileTable;
    ui::StateObject<LocationManagerFunz> locationManager;

    ui::Node body() const;

    void handleAppear() const;
    void applyAirQuality(const std::vector<AirQualityData>& list) const;
    void onLocationChange(const std::optional<geo::Location>& location) const;
    void onAqiChange() const;
    void applyWeather(const std::vector<WeatherData>& list) const;
    void onTempChange() const;
    void stopLocationUpdates() const;

    // The nineteen texts in the order of the log's query keys.
    struct LogValues {
        std::string txt_aqi, txt_co, txt_no, txt_no2, txt_o3, txt_so2, txt_pm25, txt_pm10, txt_nh3;
        std::string roundedCelsius, txt_humid, txt_wind, txt_uv, txt_pollen;
        std::string txt_lat, txt_log, searchlat, searchlog, user_id;
    };
    // GET locationlogs.php with the values; the decoded reply reaches `completion` on the main
    // queue, a body that does not decode prints "Failed to decode data: ", no body passes silently.
    static void sendLocationLog(const LogValues& values,
                                std::function<void(std::vector<AlertModel>)> completion);

    static ui::Node valueCard(const std::string& label, const std::string& value);
};

} // namespace nimbora
