/*
 * Fetches, stores and reports the readings for the town given to the constructor. Air quality is
 * requested first; the changes it makes to the states lead to the weather request and then to the
 * log entry. The searched coordinates are fixed for the life of the view, while the device's own
 * position is kept separately in txt_lat and txt_log and goes only into the log.
 */
#include "airquality/MapSheetView.hpp"

#include "airquality/Celsius.hpp"
#include "airquality/PollutantTexts.hpp"
#include "airquality/ReadingsRequest.hpp"
#include "airquality/WeatherTexts.hpp"
#include "foundation/NumberText.hpp"
#include "service/Endpoints.hpp"

namespace nimbora {

// Longitude precedes latitude here, the reverse of the order readingsURL takes.
MapSheetView::MapSheetView(std::string town, std::string longitude, std::string latitude,
                           std::shared_ptr<SQliteLogin> store, const ProviderFactory& makeProvider)
    : searchTown(std::move(town)), searchlog(std::move(longitude)), searchlat(std::move(latitude)),
      loginProfileTable(std::move(store)), locationManager(makeProvider) {}

void MapSheetView::handleAppear() const {
    locationManager->locationManager.startUpdatingLocation();
    auto self = *this;
    fetchRecords<AirQualityData>(readingsURL(airQualityURL(), searchlat, searchlog),
                                 [self](std::vector<AirQualityData> list) { self.applyAirQuality(list); });
    auto rows = loginProfileTable->read();
    // The last stored row supplies the user id; with no rows, user_id keeps the value it had.
    if (!rows.empty()) {
        user_id = rows.back().userid;
    }
}

void MapSheetView::applyAirQuality(const std::vector<AirQualityData>& list) const {
    if (list.empty()) {
        return;
    }
    const AirQualityData& first = list.front();
    txt_aqi = first.aqi;
    PollutantTexts{txt_co, txt_no, txt_no2, txt_o3, txt_so2, txt_pm25, txt_pm10, txt_nh3}.write(first);
}

void MapSheetView::onAqiChange() const {
    auto self = *this;
    fetchRecords<WeatherData>(readingsURL(weatherURL(), searchlat, searchlog),
                              [self](std::vector<WeatherData> list) { self.applyWeather(list); });
}

void MapSheetView::applyWeather(const std::vector<WeatherData>& list) const {
    WeatherTexts{txt_temp, txt_humid, txt_wind, txt_uv, txt_pollen}.write(list);
}

// The values are matched by position, so their order matters. The temperature goes out through
// celsiusNumberText, and the reply is ignored.
void MapSheetView::onTempChange() const {
    sendLocationLog({*txt_aqi, *txt_co, *txt_no, *txt_no2, *txt_o3, *txt_so2, *txt_pm25, *txt_pm10, *txt_nh3,
                     celsiusNumberText(*txt_temp), *txt_humid, *txt_wind, *txt_uv, *txt_pollen, *txt_lat,
                     *txt_log, searchlat, searchlog, *user_id},
                    [](std::vector<AlertModel>) {});
}

void MapSheetView::onLocationChange(const std::optional<geo::Location>& location) const {
    if (!location) {
        return;
    }
    txt_lat = foundation::numberText(location->coordinate().latitude);
    txt_log = foundation::numberText(location->coordinate().longitude);
}

void MapSheetView::stopLocationUpdates() const {
    locationManager->locationManager.stopUpdatingLocation();
}

} // namespace nimbora
