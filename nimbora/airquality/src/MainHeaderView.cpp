/*
 * Turns a location into the texts and colour of the header card. onLocationChange stores the
 * coordinates as text and requests readings for them; applyAirQuality writes the first record to
 * the states and then replaces the raw AQI by its category's display text.
 */
#include "airquality/MainHeaderView.hpp"

#include "airquality/AirQualityCategory.hpp"
#include "airquality/PollutantTexts.hpp"
#include "airquality/ReadingsRequest.hpp"
#include "foundation/NumberText.hpp"
#include "service/Endpoints.hpp"

namespace nimbora {

void MainHeaderView::startLocationUpdates() const { locationManager->locationManager.startUpdatingLocation(); }

void MainHeaderView::onLocationChange(const std::optional<geo::Location>& location) const {
    if (!location) {
        return;
    }
    searchlat = foundation::numberText(location->coordinate().latitude);
    searchlog = foundation::numberText(location->coordinate().longitude);
    auto self = *this;
    // Longitude goes first here, whereas readingsURL takes latitude first; all are strings, so a
    // swap would still compile.
    fetchAirQualityData(*searchlog, *searchlat,
                        [self](std::vector<AirQualityData> list) { self.applyAirQuality(list); });
}

void MainHeaderView::fetchAirQualityData(const std::string& lon, const std::string& lat,
                                         std::function<void(std::vector<AirQualityData>)> completion) {
    fetchRecords<AirQualityData>(readingsURL(airQualityURL(), lat, lon), std::move(completion));
}

void MainHeaderView::applyAirQuality(const std::vector<AirQualityData>& list) const {
    if (!list.empty()) {
        // Must precede the category look-up, which reads txt_aqi; a match then overwrites this raw
        // value.
        txt_aqi = list.front().aqi;
        PollutantTexts{txt_co, txt_no, txt_no2, txt_o3, txt_so2, txt_pm25, txt_pm10, txt_nh3}.write(list.front());
    }
    // Also after an empty reply: txt_aqi then holds a display number, which is no category.
    if (const AirQualityCategory* category = airQualityCategory(*txt_aqi)) {
        statusColor = category->color;
        txt_status = category->label;
        txt_aqi = category->display;
    }
}

} // namespace nimbora
