#include "location/LocationManager.hpp"

#include "foundation/Console.hpp"

namespace nimbora {

LocationManager::LocationManager() {
    locationManager.setDelegate(this);
    locationManager.requestWhenInUseAuthorization();
}

void LocationManager::didUpdateLocations(geo::LocationManager&, const std::vector<geo::Location>& locations) {
    if (locations.empty()) {
        return;
    }
    // The first fix of the report, not the newest: the search screen only needs a starting point.
    geo::Coordinate first = locations.front().coordinate();
    ui::MapCoordinate coordinate{first.latitude, first.longitude};
    userLocation = coordinate;
    ui::MapRegion moved = *region;
    moved.center = coordinate;
    region = moved;
    locationManager.stopUpdatingLocation();
}

void LocationManager::didFailWithError(geo::LocationManager&, const geo::Error& error) {
    foundation::console("Failed to find user's location: " + error.localizedDescription());
}

} // namespace nimbora
