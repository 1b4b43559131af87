/*
 * Turns a device position into the pollutant texts of the screen. A new location is written as
 * latitude and longitude text, those texts go into the readings URL, and the fetched records
 * return through a completion that fills the pollutant state.
 */
#include "airquality/TipsView.hpp"

#include "airquality/PollutantTexts.hpp"
#include "airquality/ReadingsRequest.hpp"
#include "foundation/Console.hpp"
#include "foundation/NumberText.hpp"
#include "net/URL.hpp"
#include "service/Endpoints.hpp"

namespace nimbora {

std::shared_ptr<LocationManagerFun> TipsView::makeLocationManager() {
    return std::make_shared<LocationManagerFun>();
}

void TipsView::startLocationUpdates() const {
    locationManager->locationManager.startUpdatingLocation();
}

void TipsView::stopLocationUpdates() const {
    locationManager->locationManager.stopUpdatingLocation();
}

void TipsView::onLocationChange(const std::optional<geo::Location>& location) const {
    if (!location) {
        return;
    }
    txt_lat = foundation::numberText(location->coordinate().latitude);
    txt_log = foundation::numberText(location->coordinate().longitude);
    // The completion holds a copy of the view, so it needs no pointer to this object when the
    // records arrive.
    auto self = *this;
    fetchAirQualityData(*txt_lat, *txt_log,
                        [self](std::vector<AirQualityData> list) { self.applyAirQuality(list); });
}

void TipsView::fetchAirQualityData(const std::string& lat, const std::string& lon,
                                   std::function<void(std::vector<AirQualityData>)> completion) {
    std::string address = readingsURL(airQualityURL(), lat, lon);
    auto url = net::URL::parse(address);
    // An address that does not parse ends the request here, and completion is not called.
    if (!url) {
        return;
    }
    foundation::console("URL PRINT  " + url->text());
    fetchRecords<AirQualityData>(address, std::move(completion));
}

// Only the first record is shown; an empty list leaves the earlier texts in place.
void TipsView::applyAirQuality(const std::vector<AirQualityData>& list) const {
    if (list.empty()) {
        return;
    }
    PollutantTexts{txt_co, txt_no, txt_no2, txt_o3, txt_so2, txt_pm25, txt_pm10, txt_nh3}.write(list.front());
}

} // namespace nimbora
